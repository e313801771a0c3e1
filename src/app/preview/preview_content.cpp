/*
 * Builds what the preview shows from a project folder without widgets: a theme wrapper that pins
 * colours to the dark variant and scales sizes, the decoded first screen of main.gui.json, and the
 * bar's title and icon. Each loader returns a usable fallback plus an optional problem rather than
 * failing, and loadPreview collects those problems in bar, theme, screen order.
 */
#include "app/preview/preview_content.h"

#include "model/editable_theme.h"
#include "platform/storage.h"
#include "vumo/object.h"

namespace tarvex::app::preview {

using vumo::theme::Variant;

ScaledTheme::ScaledTheme(std::shared_ptr<const vumo::theme::Theme> wrapped, float multiplier)
    : wrapped_(std::move(wrapped)), multiplier_(multiplier) {}

// The requested variant is ignored, so a Light request still gets the wrapped theme's dark colour.
vumo::Nrgba ScaledTheme::color(std::string_view name, Variant) const { return wrapped_->color(name, Variant::Dark); }

// With kPreviewScale, a padding of 10 becomes 8.
float ScaledTheme::size(std::string_view name) const { return wrapped_->size(name) * multiplier_; }

std::shared_ptr<const ScaledTheme> scaleTheme(std::shared_ptr<const vumo::theme::Theme> theme, float multiplier) {
  return std::make_shared<const ScaledTheme>(std::move(theme), multiplier);
}

namespace {

// Aliasing constructor with an empty owner: the pointer has no control block, so releasing the
// last copy deletes nothing.
std::shared_ptr<const vumo::theme::Theme> defaultTheme() {
  // The toolkit's theme lives for the whole run: nothing to own.
  return std::shared_ptr<const vumo::theme::Theme>(std::shared_ptr<const vumo::theme::Theme>{}, &vumo::theme::baseTheme());
}

vumo::ObjectPtr errorLabel(const platform::Error &error) {
  auto label = vumo::make<vumo::Label>();
  label->text = (QStringLiteral("ERROR: ") + error.message()).toStdString();
  label->wrapping = vumo::TextWrap::Word;
  return label;
}

}  // namespace

PreviewTheme loadPreviewTheme(const platform::Address &projectDir) {
  // Every early return keeps this scaled default theme; a failed lookup or an absent file records
  // no problem, and only a read or parse failure does.
  PreviewTheme out{scaleTheme(defaultTheme(), kPreviewScale), std::nullopt};
  auto file = platform::storage::child(projectDir, QStringLiteral("app.theme.json"));
  if (!file.ok()) return out;
  auto present = platform::storage::exists(file.value());
  if (!present.ok() || !present.value()) return out;
  auto bytes = platform::storage::readAll(file.value());
  if (!bytes.ok()) {
    out.problem = PreviewProblem{QStringLiteral("Failed to read theme"), bytes.error()};
    return out;
  }
  // The theme of the dark variant, so its colours are the file's dark ones.
  auto theme = std::make_shared<model::EditableTheme>(Variant::Dark);
  // The theme is decoded in place; on failure the partly filled theme is dropped and the default
  // stays.
  if (platform::Error e = model::decodeTheme(bytes.value(), *theme)) {
    out.problem = PreviewProblem{QStringLiteral("Theme parse error"), e};
    return out;
  }
  out.theme = scaleTheme(std::move(theme), kPreviewScale);
  return out;
}

PreviewScreen loadPreviewScreen(const platform::Address &projectDir) {
  // Every failure pairs a null window with an error label as root, which keeps PreviewScreen::root
  // non-null.
  const auto failed = [](const QString &reason, const platform::Error &error) {
    return PreviewScreen{nullptr, errorLabel(error), PreviewProblem{reason, error}};
  };
  auto file = platform::storage::child(projectDir, QStringLiteral("main.gui.json"));
  if (!file.ok()) return failed(QStringLiteral("failed to read main.gui.json"), file.error());
  auto reader = platform::storage::openReader(file.value());
  if (!reader.ok()) return failed(QStringLiteral("failed to read main.gui.json"), reader.error());
  auto window = model::DecodeWindow(*reader.value());
  if (!window.ok()) return failed(QStringLiteral("failed to decode window"), window.error());
  const model::WindowPtr &w = window.value();
  // A window with no screens, or a null first screen or object, is reported as a decode failure
  // with an error naming the file's path.
  if (w->Screens.empty() || !w->Screens.front() || !w->Screens.front()->Object)
    return failed(QStringLiteral("failed to decode window"),
                  platform::Error(QStringLiteral("%1 holds no screen").arg(file.value().path())));
  return PreviewScreen{w, w->Screens.front()->Object, std::nullopt};
}

PreviewBar loadPreviewBar(const model::Project &project) {
  PreviewBar bar{project.Meta.Details.Name, std::nullopt, std::nullopt};
  model::AppIcon icon = project.Meta.IconResource();
  // An icon error wins; no error and no resource means no icon and no problem.
  if (icon.error)
    bar.problem = PreviewProblem{QStringLiteral("Failed to load icon for project"), icon.error};
  else if (icon.resource)
    bar.icon = std::move(icon.resource);
  return bar;
}

PreviewContent loadPreview(const model::Project &project) {
  PreviewContent c{loadPreviewBar(project), loadPreviewTheme(project.Dir), loadPreviewScreen(project.Dir), {}};
  // Pointers to the three optionals let only the engaged ones be copied, in bar, theme, screen
  // order.
  for (const auto *problem : {&c.bar.problem, &c.theme.problem, &c.screen.problem})
    if (*problem) c.problems.push_back(**problem);
  return c;
}

}  // namespace tarvex::app::preview
