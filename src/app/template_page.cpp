/*
 * Builds the template wizard: two lists of picture cells, one of applications and one of themes,
 * and a Create button. Create makes a project from the chosen pair and opens it in the studio.
 * setupWizard creates a self-deleting studio wizard around a page built for it. showCreationWizard
 * adds an open callback that does nothing once the studio is destroyed, and templateContent fills
 * the page. List rows map to templates() and themes() by index, so those lists must keep their
 * order while a page is open.
 */
#include "app/template_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/template_previews.h"
#include "app/templates.h"
#include "studio/create_project.h"
#include "studio/tarvex_gui.h"

namespace tarvex::app {

namespace {

// The theme padding the cells keep around their pictures.
constexpr int kPadding = 4;
// Both sizes have a 3:2 aspect ratio.
constexpr QSize kPictureMin(144, 96);  // kCellAspect
constexpr QSize kPictureHint(198, 132);

// A picture drawn fitted within the widget, its aspect ratio kept.
class FittedPicture : public QWidget {
 public:
  explicit FittedPicture(const QImage &picture, QWidget *parent = nullptr) : QWidget(parent), picture_(picture) {
    setMinimumSize(kPictureMin);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  QSize sizeHint() const override { return kPictureHint; }

 protected:
  void paintEvent(QPaintEvent *) override {
    if (picture_.isNull()) return;
    // Dividing by the device pixel ratio gives the size in logical pixels: a 396×264 image at
    // ratio 2 is 198×132.
    const QSizeF natural = QSizeF(picture_.size()) / picture_.devicePixelRatio();
    const QSizeF fitted = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    // The fitted picture is centred: in a 300×132 widget, that 198×132 picture fills the height
    // and starts at x = 51.
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture_);
    p.setPen(palette().color(QPalette::Mid));
    // Shrinking by one pixel keeps the right and bottom border lines inside the picture's
    // rectangle.
    p.drawRect(target.adjusted(0, 0, -1, -1));
  }

 private:
  QImage picture_;
};

QLabel *heading(const QString &text) {
  auto *label = new QLabel(text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// A list of picture cells, one per (label, picture name).
QListWidget *pictureList(const QString &objectName, const QList<std::pair<QString, QString>> &rows) {
  auto *list = new QListWidget;
  list->setObjectName(objectName);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // With kPadding 4, this is 144 + 16 + 24 = 184 pixels.
  list->setMinimumWidth(kPictureMin.width() + 4 * kPadding + 24);
  for (const auto &[label, picture] : rows) {
    auto *item = new QListWidgetItem(list);
    // The item has no text of its own, because the cell widget shows the label, so the label is
    // given as its accessible text.
    item->setData(Qt::AccessibleTextRole, label);
    QWidget *cell = newTemplateItem(label, previewPicture(picture));
    // The item takes the cell's size hint, so each row is sized to hold its picture and label.
    item->setSizeHint(cell->sizeHint());
    list->setItemWidget(item, cell);
  }
  return list;
}

// The selected row, or -1.
int selectedRow(const QListWidget *list) {
  const QList<QListWidgetItem *> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

studio::Wizard *setupWizard(const QString &title, const PageBuilder &page, QWidget *window,
                            platform::Dialogs *dialogs) {
  auto *wizard = new studio::Wizard(QStringLiteral("App Creation"), new QLabel, dialogs, window);
  // The wizard is deleted once hidden, so each call makes a fresh wizard.
  QObject::connect(wizard, &studio::Wizard::hidden, wizard, &QObject::deleteLater);
  // The page is built after the wizard exists because the page needs the wizard to push the
  // creation step.
  wizard->SetRoot(title, page(wizard));
  wizard->Resize(QSize(520, 460));
  wizard->Show(window);
  return wizard;
}

QWidget *newTemplateItem(const QString &label, const QImage &picture) {
  auto *cell = new QWidget;
  auto *layout = new QVBoxLayout(cell);
  // Margins are left and right 4, top 8 and bottom 0 pixels; the picture gets stretch 1, so the
  // label keeps its natural height.
  layout->setContentsMargins(kPadding, 2 * kPadding, kPadding, 0);
  layout->setSpacing(kPadding);
  layout->addWidget(new FittedPicture(picture, cell), 1);
  auto *text = new QLabel(label, cell);
  text->setObjectName(QStringLiteral("label"));
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);
  return cell;
}

QWidget *templateContent(studio::Wizard *wizard, studio::OpenCallback open, QWidget *window) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  QList<std::pair<QString, QString>> templateRows, themeRows;
  for (const Template &t : templates()) templateRows.append({t.title, QStringLiteral("template-%1.png").arg(t.name)});
  for (const Style &s : themes()) themeRows.append({s.name, QStringLiteral("theme-%1.png").arg(s.name)});
  QListWidget *templateList = pictureList(QStringLiteral("templates"), templateRows);
  QListWidget *themeList = pictureList(QStringLiteral("themes"), themeRows);

  auto *grid = new QGridLayout;
  grid->addWidget(heading(QStringLiteral("Application")), 0, 0);
  grid->addWidget(heading(QStringLiteral("Theme")), 0, 1);
  grid->addWidget(templateList, 1, 0);
  grid->addWidget(themeList, 1, 1);
  grid->setRowStretch(1, 1);
  layout->addLayout(grid, 1);

  auto *create = new QPushButton(QStringLiteral("Create"));
  create->setObjectName(QStringLiteral("create"));
  create->setDefault(true);  // high importance
  // Create starts disabled; update below enables it only while both lists have a selection.
  create->setEnabled(false);
  auto *bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(create);
  layout->addLayout(bottom);

  auto update = [templateList, themeList, create] {
    create->setEnabled(selectedRow(templateList) >= 0 && selectedRow(themeList) >= 0);
  };
  QObject::connect(templateList, &QListWidget::itemSelectionChanged, create, update);
  QObject::connect(themeList, &QListWidget::itemSelectionChanged, create, update);

  QPointer<studio::Wizard> owner(wizard);
  QPointer<QWidget> parentWindow(window);
  QObject::connect(create, &QPushButton::clicked, page, [=] {
    const int t = selectedRow(templateList), s = selectedRow(themeList);
    // Rechecks the selection and that the wizard still exists, since either may have changed by
    // the time of the click.
    if (!owner || t < 0 || s < 0) return;
    // The row numbers index templates() and themes() in the order the lists were filled above.
    const Template &chosen = templates().at(t);
    const Style &theme = themes().at(s);
    owner->PushCreate(templateLabel(chosen, theme), creationOverrides(chosen, theme), parentWindow,
                      [](const QString &name, const platform::Address &parent, const studio::CreationOverrides &files) {
                        return studio::CreateProject(name, parent, files);
                      },
                      open);
  });
  return page;
}

void showCreationWizard(studio::TarvexGUI &gui, const QString &title, const CreationPage &page) {
  QPointer<studio::TarvexGUI> studio(&gui);
  studio::OpenCallback open = [studio](const platform::Address &folder) {
    // Does nothing if the studio was destroyed while the wizard was open.
    if (studio) studio->OpenProject(folder);
  };
  QWidget *window = gui.window();
  setupWizard(
      title, [open, window, page](studio::Wizard *wizard) { return page(wizard, open, window); }, window,
      gui.gui().studioServices().dialogs);
}

void showTemplateWizard(studio::TarvexGUI &gui) {
  showCreationWizard(gui, QStringLiteral("Use Template"),
                     [](studio::Wizard *wizard, studio::OpenCallback open, QWidget *window) {
                       return templateContent(wizard, std::move(open), window);
                     });
}

}  // namespace tarvex::app
