#pragma once

// What the live preview shows, without widgets: the project's theme in its
// dark colours with every size scaled, the first screen of "main.gui.json"
// (or an "ERROR: " label in its place), and the failures met on the way,
// which the shell reports.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/gui_definition.h"
#include "model/project.h"
#include "platform/error.h"
#include "platform/image_resource.h"
#include "vumo/base_theme.h"

namespace tarvex::app::preview {

// Every size of the preview is scaled by this.
inline constexpr float kPreviewScale = 0.8f;

// A theme that answers every colour with the wrapped theme's dark colour,
// whatever variant is asked for, and every size times the multiplier.
class ScaledTheme final : public vumo::theme::Theme {
 public:
  ScaledTheme(std::shared_ptr<const vumo::theme::Theme> wrapped, float multiplier);

  vumo::Nrgba color(std::string_view name, vumo::theme::Variant variant) const override;
  float size(std::string_view name) const override;

  const vumo::theme::Theme &wrapped() const { return *wrapped_; }
  float multiplier() const { return multiplier_; }

 private:
  std::shared_ptr<const vumo::theme::Theme> wrapped_;
  float multiplier_;
};

std::shared_ptr<const ScaledTheme> scaleTheme(std::shared_ptr<const vumo::theme::Theme> theme, float multiplier);

// A failure to report: the reason and the error.
struct PreviewProblem {
  QString reason;
  platform::Error error;
};

struct PreviewTheme {
  std::shared_ptr<const ScaledTheme> theme;
  std::optional<PreviewProblem> problem;
};

// The default theme, or the folder's "app.theme.json" when it is there and
// reads; both scaled by kPreviewScale. A file that can't be read gives
// "Failed to read theme", one that doesn't parse "Theme parse error"; either
// leaves the default theme.
PreviewTheme loadPreviewTheme(const platform::Address &projectDir);

// The screen in the device frame: the first screen's object tree, or a label
// "ERROR: " and the error's text when the definition can't be read, doesn't
// decode ("failed to read main.gui.json", "failed to decode window") or holds
// no screen.
struct PreviewScreen {
  model::WindowPtr window;  // the decoded definition (property tables), or null
  vumo::ObjectPtr root;     // never null
  std::optional<PreviewProblem> problem;
};

PreviewScreen loadPreviewScreen(const platform::Address &projectDir);

// The app's name and its icon when one loads; an icon that fails gives
// "Failed to load icon for project".
struct PreviewBar {
  QString title;
  std::optional<platform::ImageResource> icon;
  std::optional<PreviewProblem> problem;
};

PreviewBar loadPreviewBar(const model::Project &project);

// Everything the preview shows, loaded in the order of the bar, the theme
// and the screen; `problems` lists their failures in that order.
struct PreviewContent {
  PreviewBar bar;
  PreviewTheme theme;
  PreviewScreen screen;
  std::vector<PreviewProblem> problems;
};

PreviewContent loadPreview(const model::Project &project);

}  // namespace tarvex::app::preview
