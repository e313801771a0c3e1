#include "editors/gui_editor.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "editors/device_modes.h"
#include "editors/gui_code_view.h"
#include "editors/gui_tree.h"
#include "editors/theme_palette.h"
#include "editors/widget_palette.h"
#include "editors/window_palette.h"
#include "platform/error_log.h"
#include "platform/preferences.h"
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

}  // namespace

GuiEditor::GuiEditor(platform::Address file, UI &ui, model::WindowPtr window, model::ThemeFile theme)
    : simpleEditor(nullptr),
      file_(std::move(file)),
      ui_(ui),
      doc_(std::make_unique<DesignDocument>(std::move(window), std::move(theme))),
      guiName_(guiStructNameFor(file_.name())) {
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("guiEditor"));
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new canvas::DesignView;
  view_->setObjectName(QStringLiteral("designView"));
  // A tap on the design takes the keyboard there (keys then do nothing),
  // rather than leaving it on a control elsewhere in the studio.
  view_->setFocusPolicy(Qt::ClickFocus);
  view_->setStudioVariant(studioVariant());
  new StudioVariantFollower(view_);
  view_->setTheme(&doc_->theme(), doc_->theme().variant());
  view_->setDesign(doc_->root(), &doc_->metadata());
  // The desktop frame: the window's title, or the file's stem; "main" shows
  // the app's name and follows it.
  const model::Window &w = doc_->window();
  const QString title = w.Title.isEmpty() ? guiStem(file_.name()) : w.Title;
  desktopTitle_ = title == QLatin1String("main") ? appName() : title;
  showWindowSettings();
  if (title == QLatin1String("main"))
    titleListener_ = ui_.Project().AddListener([this](const model::ProjectPtr &) { setDesktopTitle(appName()); });
  QObject::connect(view_, &canvas::DesignView::objectTapped, view_,
                   [this](const vumo::Object *o) { choose(findLive(o)); });
  QObject::connect(view_, &canvas::DesignView::backdropTapped, view_, [this] { clearSelection(); });
  // The device modes above the design, centred; building the selector
  // applies the stored mode. The code view splits beside this column.
  // The stored mode from the start, so the design is laid out in it alone.
  setMode(storedGuiMode(ui_.Preferences()));
  auto *device = new QWidget;
  device->setObjectName(QStringLiteral("deviceColumn"));
  auto *deviceLayout = new QVBoxLayout(device);
  deviceLayout->setContentsMargins(0, 0, 0, 0);
  auto *top = new QHBoxLayout;
  top->setContentsMargins(0, 4, 0, 0);
  top->addStretch(1);
  modes_ = new ModeSelector(storedGuiMode(ui_.Preferences()), [this](const QString &m) { setMode(m); });
  top->addWidget(modes_);
  top->addStretch(1);
  deviceLayout->addLayout(top);
  // The frame keeps its size: where the editor is smaller (a small window, the
  // compact layout, the code beside it) the design scrolls.
  auto *scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("designScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(view_);
  deviceLayout->addWidget(scroll, 1);
  code_ = new GuiCodeView(*this, content, device);
  for (QScrollBar *bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
    QObject::connect(bar, &QScrollBar::valueChanged, code_, [this] { code_->followDesign(); });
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

GuiEditorHost::~GuiEditorHost() = default;

GuiEditor::~GuiEditor() {
  if (titleListener_) ui_.Project().RemoveListener(titleListener_);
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
  // The code view shows the code of every change but the theme's.
  QObject::connect(doc, &DesignDocument::changed, code_, [this](const Change &change) {
    if (change.what != Change::What::SetThemeColor && change.what != Change::What::SetThemeSize) code_->followCode();
  });
  QObject::connect(doc, &DesignDocument::changed, view_, [this](const Change &change) {
    using What = Change::What;
    switch (change.what) {
      case What::Insert: view_->objectChanged(*change.to.parent); break;
      case What::Remove: view_->objectChanged(*change.from.parent); break;
      case What::Move:
        view_->objectChanged(*change.from.parent);
        if (change.to.parent != change.from.parent) view_->objectChanged(*change.to.parent);
        break;
      case What::SetField:
      case What::SetProperty:
      case What::Rename:
      case What::SetLayout: view_->objectChanged(*change.object); break;
      case What::SetWindowSetting: break;  // the frame follows windowSettingChanged
      case What::SetThemeColor:
        // Colours don't move anything: a repaint, and the join line takes the new primary colour.
        view_->themeColoursChanged();
        if (code_) code_->followDesign();
        break;
      case What::SetThemeSize: view_->setTheme(&doc_->theme(), doc_->theme().variant()); break;
    }
  });
  // A typed title shows as it is, an empty one too.
  QObject::connect(doc, &DesignDocument::windowSettingChanged, view_, [this](WindowSetting setting) {
    if (setting == WindowSetting::Title) desktopTitle_ = doc_->window().Title;
    showWindowSettings();
  });
  // The join line's object end follows the object whenever the design or its
  // frame is laid out again (a change, a mode switch, a drag of the window).
  QObject::connect(view_, &canvas::DesignView::laidOut, code_, [this] { code_->followDesign(); });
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
  std::optional<QSizeF> size;
  if (w.Width != 0 && w.Height != 0) size = QSizeF(w.Width, w.Height);
  view_->setDesktopWindow(desktopTitle_, size);
}

WidgetPalette *GuiEditor::widgetPalette() const { return widgets_.data(); }

GuiCodeView *GuiEditor::codeView() const { return code_.data(); }

ThemePalette *GuiEditor::themePalette() const { return themePalette_.data(); }
WindowPalette *GuiEditor::windowPalette() const { return windowPalette_.data(); }
ModeSelector *GuiEditor::modeSelector() const { return modes_.data(); }

QString GuiEditor::appName() const {
  const model::ProjectPtr p = ui_.Project().GetProject();
  return p ? p->Meta.Details.Name : QString();
}

void GuiEditor::setMode(const QString &mode) {
  mode_ = mode;
  const canvas::DeviceSettings d = canvas::deviceSettings(mode.toStdString());
  doc_->themeForDisplay().setMultiplier(d.multiplier);
  doc_->themeForDisplay().setMobile(d.mobile);
  if (view_) view_->setDeviceMode(d.mode, d.mobile);
  if (platform::Preferences *prefs = ui_.Preferences()) prefs->setString(QLatin1String(kGuiModePreference), mode);
}

void GuiEditor::setDesktopTitle(const QString &title) {
  desktopTitle_ = title;
  if (view_) showWindowSettings();
}

QWidget *GuiEditor::makeThemePalette() {
  ThemePaletteHooks hooks;
  // Colours and sizes are changes of the design; the preview follows the
  // document, and a refused one is shown. The variant shown is not saved: it
  // changes the display only.
  hooks.setColor = [this](const std::string &name, vumo::theme::Variant v, vumo::Nrgba c) {
    showFailure(ui_, doc_->setThemeColor(name, v, c));
  };
  hooks.setSize = [this](const std::string &name, float value) { showFailure(ui_, doc_->setThemeSize(name, value)); };
  hooks.setVariant = [this](vumo::theme::Variant v) {
    doc_->themeForDisplay().setVariant(v);
    // Colours only, as a colour change: a repaint, and the join line takes the variant's primary colour.
    view_->setVariant(v);
    if (code_) code_->followDesign();
  };
  hooks.dialogs = ui_.Dialogs();
  hooks.dialogParent = [this] { return ui_.Window(); };
  themePalette_ = new ThemePalette(doc_->themeForDisplay(), std::move(hooks));
  return themePalette_;
}

QWidget *GuiEditor::makeWindowPalette() {
  WindowPaletteHooks hooks;
  hooks.setTitle = [this](const QString &title) {
    showFailure(ui_, doc_->setWindowSetting(WindowSetting::Title, vumo::Value(title.toStdString())));
  };
  hooks.setFixedSize = [this](bool on) {
    showFailure(ui_, doc_->setWindowSetting(WindowSetting::FixedSize, vumo::Value(on)));
  };
  hooks.setFullScreen = [this](bool on) {
    showFailure(ui_, doc_->setWindowSetting(WindowSetting::FullScreen, vumo::Value(on)));
  };
  // An empty title gives the file's stem in makeWindow.
  windowPalette_ = new WindowPalette(doc_->window(), guiStem(file_.name()), std::move(hooks));
  return windowPalette_;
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
