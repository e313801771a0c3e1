#include "editors/gui_editor.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

#include "editors/gui_code_view.h"
#include "editors/gui_tree.h"
#include "editors/widget_palette.h"
#include "platform/error_log.h"
#include "platform/storage.h"
#include "vumo/tree.h"

namespace tarvex::editors {

namespace storage = platform::storage;

namespace {

// The studio's own variant, from the application palette.
vumo::theme::Variant studioVariant() {
  return QApplication::palette().color(QPalette::Window).lightness() < 128 ? vumo::theme::Variant::Dark
                                                                          : vumo::theme::Variant::Light;
}

// Recolours the backdrop when the studio's palette changes.
class StudioVariantFollower : public QObject {
 public:
  explicit StudioVariantFollower(canvas::DesignView *view) : QObject(view), view_(view) {
    view->installEventFilter(this);
  }
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == view_ && event->type() == QEvent::PaletteChange) view_->setStudioVariant(studioVariant());
    return false;
  }

 private:
  canvas::DesignView *view_;
};

QLabel *wrapped(const QString &text) {
  auto *l = new QLabel(text);
  l->setWordWrap(true);
  return l;
}

}  // namespace

GuiEditor::GuiEditor(platform::Address file, UI &ui, model::WindowPtr window, model::ThemeFile theme)
    : simpleEditor(nullptr),
      file_(std::move(file)),
      ui_(ui),
      doc_(std::make_unique<DesignDocument>(std::move(window), std::move(theme))),
      guiName_(guiStructNameFor(file_.name())) {
  // Every mode shows the desktop frame for now; the theme keeps its desktop
  // size multiplier.
  doc_->themeForDisplay().setMultiplier(1.0f);
  doc_->themeForDisplay().setMobile(false);

  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("guiEditor"));
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new canvas::DesignView;
  view_->setObjectName(QStringLiteral("designView"));
  view_->setStudioVariant(studioVariant());
  new StudioVariantFollower(view_);
  view_->setTheme(&doc_->theme(), doc_->theme().variant());
  view_->setDesign(doc_->root(), &doc_->metadata());
  view_->setDeviceMode(canvas::DeviceMode::Desktop, false);
  showWindowSettings();
  QObject::connect(view_, &canvas::DesignView::objectTapped, view_,
                   [this](const vumo::Object *o) { choose(findLive(o)); });
  QObject::connect(view_, &canvas::DesignView::backdropTapped, view_, [this] { clearSelection(); });
  code_ = new GuiCodeView(*this, content, view_);
  layout->addWidget(code_->area(), 1);
  setContent(content);

  widgets_ = new WidgetPalette(*this);
  palettes = {PaletteTab{QStringLiteral("Theme"), makeThemePalette()},
              PaletteTab{QStringLiteral("Widgets"), widgets_.data()},
              PaletteTab{QStringLiteral("Window"), makeWindowPalette()}};
  followDocument();

  save = [this] {
    GuiSaveTarget target;
    target.definition = file_;
    target.window = &doc_->windowForSave();
    target.theme = &doc_->themeFileForSave();
    target.written = [this] {
      if (code_) code_->rebuild();
    };
    return saveGuiEditor(target);
  };
}

GuiEditor::~GuiEditor() {
  // The widgets go first: their handlers reach the document, which this
  // editor's members hold.
  for (const PaletteTab &tab : palettes) delete tab.content.data();
  delete content.data();
  doc_->disconnect();
}

void GuiEditor::followDocument() {
  DesignDocument *doc = doc_.get();
  // The canvas draws every change; the view is the receiver, so nothing runs
  // once it is gone.
  QObject::connect(doc, &DesignDocument::changed, view_, [this] { view_->refresh(); });
  QObject::connect(doc, &DesignDocument::windowSettingChanged, view_, [this] { showWindowSettings(); });
  QObject::connect(doc, &DesignDocument::themeChanged, view_,
                   [this] { view_->setTheme(&doc_->theme(), doc_->theme().variant()); });
  // The join line's object end follows the object when the design is laid out again.
  QObject::connect(doc, &DesignDocument::changed, code_, [this] { code_->followDesign(); });
  // A removed selection passes to the container it left, as Delete asks.
  QObject::connect(doc, &DesignDocument::objectRemoved, view_,
                   [this](const vumo::ObjectPtr &, const vumo::ObjectPtr &parent, int) {
                     if (current_ && !doc_->contains(*current_)) {
                       choose(parent);
                     } else if (chosen_ && !doc_->contains(*chosen_)) {
                       chosen_.reset();
                       outline(nullptr);
                     }
                   });
}

void GuiEditor::showWindowSettings() {
  const model::Window &w = doc_->window();
  const QString title = w.Title.isEmpty() ? guiStem(file_.name()) : w.Title;
  std::optional<QSizeF> size;
  if (w.Width != 0 && w.Height != 0) size = QSizeF(w.Width, w.Height);
  view_->setDesktopWindow(title, size);
}

WidgetPalette *GuiEditor::widgetPalette() const { return widgets_.data(); }

GuiCodeView *GuiEditor::codeView() const { return code_.data(); }

QWidget *GuiEditor::makeThemePalette() {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("themePalette"));
  auto *col = new QVBoxLayout(w);
  col->addWidget(wrapped(QStringLiteral("The design is shown with the project's theme (app.theme.json), which is "
                                        "saved with the window. Its colours and sizes can't be edited here yet.")));
  col->addStretch(1);
  return w;
}

QWidget *GuiEditor::makeWindowPalette() {
  auto *w = new QWidget;
  w->setObjectName(QStringLiteral("windowPalette"));
  auto *form = new QFormLayout(w);
  const model::Window &win = doc_->window();
  const auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
  form->addRow(QStringLiteral("Title"), new QLabel(win.Title.isEmpty() ? guiStem(file_.name()) : win.Title));
  form->addRow(QStringLiteral("Width"), new QLabel(QString::number(static_cast<double>(win.Width))));
  form->addRow(QStringLiteral("Height"), new QLabel(QString::number(static_cast<double>(win.Height))));
  form->addRow(QStringLiteral("Fixed size"), new QLabel(yesNo(win.FixedSize)));
  form->addRow(QStringLiteral("Full screen"), new QLabel(yesNo(win.FullScreen)));
  form->addRow(wrapped(QStringLiteral("The window settings are shown as saved; they can't be edited here yet.")));
  return w;
}

vumo::ObjectPtr GuiEditor::findLive(const vumo::Object *obj) const {
  if (!obj) return nullptr;
  const vumo::ObjectPtr &root = doc_->root();
  if (obj == root.get()) return root;
  return vumo::findById(root, obj->id());
}

void GuiEditor::choose(const vumo::ObjectPtr &obj) {
  chosen_ = obj;
  outline(obj.get());
  selected(obj);
}

void GuiEditor::selected(const vumo::ObjectPtr &obj) {
  current_ = obj;
  if (obj) {
    if (widgets_) widgets_->showObject(obj);
    if (refresh_) refresh_(obj);
  } else {
    if (refresh_) refresh_(nullptr);
    if (widgets_) widgets_->showNone();
  }
  if (code_) code_->linkPath(obj);
}

void GuiEditor::SelectWidget(const vumo::ObjectPtr &obj) { choose(obj); }

void GuiEditor::clearSelection() {
  chosen_.reset();
  outline(nullptr);
  selected(nullptr);
}

void GuiEditor::outline(const vumo::Object *obj) {
  if (view_) view_->setSelected(obj);
}

platform::Error GuiEditor::insertWidget(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index) {
  if (platform::Error err = doc_->insert(obj, parent, index)) return err;
  if (refresh_) refresh_(chosen_);
  choose(obj);
  return {};
}

platform::Result<std::shared_ptr<GuiEditor>> makeGuiEditor(const platform::Address &u, UI &ui) {
  auto data = storage::readAll(u);
  if (!data.ok()) return data.error();
  auto decoded = model::DecodeWindow(data.value());
  if (!decoded.ok()) return decoded.error();
  model::WindowPtr window = decoded.value();
  if (!window || window->Screens.empty() || !window->Screens.front() || !window->Screens.front()->Object)
    return platform::Error(QStringLiteral("The window file ") + u.name() + QStringLiteral(" holds no screen to edit"));

  auto folder = storage::parent(u);
  if (!folder.ok()) return folder.error();
  auto themeFile = storage::child(folder.value(), QStringLiteral("app.theme.json"));
  if (!themeFile.ok()) return themeFile.error();
  model::ThemeFile theme = model::ThemeFile::open(themeFile.value(), studioVariant());
  return std::make_shared<GuiEditor>(u, ui, std::move(window), std::move(theme));
}

platform::Result<EditorPtr> makeGUIEditor(const platform::Address &u, UI &ui) {
  auto made = makeGuiEditor(u, ui);
  if (!made.ok()) return made.error();
  return EditorPtr(made.value());
}

void registerGuiEditor() { SetGuiEditorFactory(makeGUIEditor); }

}  // namespace tarvex::editors
