// The "App Creation" wizard on "Use Template": the two picture lists, when
// "Create" may be used, and what it hands to the project details.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/template_page.h"
#include "app/template_previews.h"
#include "app/templates.h"
#include "fake_dialogs.h"
#include "test_support.h"

using namespace tarvex;

namespace {

class TemplatePage : public testing::Test {
 protected:
  void SetUp() override {
    wizard = app::setupWizard(
        "Use Template",
        [this](studio::Wizard *w) {
          return app::templateContent(w, [this](const platform::Address &a) { opened << a; }, &window);
        },
        &window, &dialogs);
    ASSERT_TRUE(wizard);
    templates = wizard->top()->findChild<QListWidget *>("templates");
    themes = wizard->top()->findChild<QListWidget *>("themes");
    create = wizard->top()->findChild<QPushButton *>("create");
    ASSERT_TRUE(templates && themes && create);
  }
  void TearDown() override { delete wizard.data(); }

  static QString cellLabel(QListWidget *list, int row) {
    QWidget *cell = list->itemWidget(list->item(row));
    auto *label = cell ? cell->findChild<QLabel *>("label") : nullptr;
    return label ? label->text() : QString();
  }
  static QString pageTitle(QWidget *page) {
    auto *label = page ? page->findChild<QLabel *>("pageTitle") : nullptr;
    return label ? label->text() : QString();
  }

  QWidget window;
  test::FakeDialogs dialogs;
  QPointer<studio::Wizard> wizard;
  QListWidget *templates = nullptr, *themes = nullptr;
  QPushButton *create = nullptr;
  QList<platform::Address> opened;
};

}  // namespace

TEST_F(TemplatePage, WizardAndLists) {
  ASSERT_TRUE(wizard->dialog());
  EXPECT_EQ(wizard->dialog()->windowTitle(), "App Creation");
  EXPECT_EQ(wizard->dialog()->size(), QSize(520, 460));
  EXPECT_EQ(wizard->depth(), 2);
  EXPECT_EQ(pageTitle(wizard->top()), "Use Template");

  QStringList headings;
  for (QLabel *l : wizard->top()->findChildren<QLabel *>())
    if (l->font().bold() && l->alignment() == Qt::AlignCenter) headings << l->text();
  EXPECT_TRUE(headings.contains("Application"));
  EXPECT_TRUE(headings.contains("Theme"));

  ASSERT_EQ(templates->count(), 4);
  ASSERT_EQ(themes->count(), 3);
  EXPECT_EQ(QStringList({cellLabel(templates, 0), cellLabel(templates, 1), cellLabel(templates, 2), cellLabel(templates, 3)}),
            QStringList({"BMI Calculator", "Currency Converter", "Tabbed Information", "Markdown Editor"}));
  EXPECT_EQ(QStringList({cellLabel(themes, 0), cellLabel(themes, 1), cellLabel(themes, 2)}),
            QStringList({"default", "matrix", "pastel"}));
  // Every cell gives its picture at least 144 x 96.
  for (QListWidget *list : {templates, themes})
    for (int row = 0; row < list->count(); ++row) {
      QWidget *cell = list->itemWidget(list->item(row));
      ASSERT_TRUE(cell);
      QWidget *picture = cell->findChildren<QWidget *>().value(0);
      ASSERT_TRUE(picture);
      EXPECT_GE(picture->minimumWidth(), 144);
      EXPECT_GE(picture->minimumHeight(), 96);
      EXPECT_GE(list->item(row)->sizeHint().height(), 96);
    }
}

TEST_F(TemplatePage, CreateOnlyWhileBothAreChosen) {
  EXPECT_FALSE(create->isEnabled());
  templates->item(1)->setSelected(true);
  EXPECT_FALSE(create->isEnabled());
  themes->item(0)->setSelected(true);
  EXPECT_TRUE(create->isEnabled());
  templates->clearSelection();
  EXPECT_FALSE(create->isEnabled());
  templates->item(3)->setSelected(true);
  EXPECT_TRUE(create->isEnabled());
  themes->clearSelection();
  EXPECT_FALSE(create->isEnabled());
  create->click();  // disabled: nothing is pushed
  EXPECT_EQ(wizard->depth(), 2);
}

// Markdown Editor with matrix: the details page reads the label, and
// submitting creates the project from the four overrides and opens it.
TEST_F(TemplatePage, CreatePushesTheDetailsWithTheOverrides) {
  templates->item(3)->setSelected(true);
  themes->item(1)->setSelected(true);
  create->click();
  ASSERT_EQ(wizard->depth(), 3);
  QWidget *details = wizard->top();
  EXPECT_EQ(pageTitle(details), "Project Details");
  // The keyboard goes to the name, not to the page's back button.
  ASSERT_TRUE(wizard->dialog() && wizard->dialog()->isVisible());
  EXPECT_EQ(wizard->dialog()->focusWidget(), details->findChild<QLineEdit *>("name"));
  auto *label = details->findChild<QLabel *>("template");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "markdowneditor and matrix theme");

  QTemporaryDir tmp;
  dialogs.folderAnswers << platform::Address::fromPath(tmp.path());
  details->findChild<QPushButton *>("parentDirectory")->click();
  details->findChild<QLineEdit *>("name")->setText("Notes");
  details->findChild<QPushButton *>("submit")->click();

  ASSERT_EQ(opened.size(), 1);
  const QString dir = tmp.filePath("Notes");
  EXPECT_EQ(opened[0].path(), dir);
  const studio::CreationOverrides files = app::overrides(app::templates().at(3));
  EXPECT_EQ(test::readFile(dir + "/main.gui.json"), studio::formatFileText(files.value("main.gui.json"), {"Notes"}).toUtf8());
  // The window's code as a save writes it: titled by the project, opened by main.go.
  EXPECT_TRUE(test::readFile(dir + "/main.gui.go").contains("w := a.NewWindow(\"Notes\")"));
  EXPECT_TRUE(test::readFile(dir + "/main.go").contains("w := g.makeWindow(a)"));
  EXPECT_EQ(test::readFile(dir + "/app.theme.json"), app::themes().at(1).data.toUtf8());
  EXPECT_EQ(dialogs.count(test::FakeDialogs::Kind::Error), 0);
}

// The pictures come from the canvas: a template's at its window's width (or
// the design's natural width where that is larger), the themes' sample in
// each theme, all different.
TEST(TemplatePreviews, DrawnFromTheDefinitions) {
  const struct {
    const char *name;
    QSize window;
  } cases[] = {{"template-bmicalculator.png", {245, 204}},
               {"template-currencyconverter.png", {252, 408}},
               {"template-infotabs.png", {248, 400}},
               {"template-markdowneditor.png", {252, 408}}};
  QList<QImage> seen;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = app::previewPicture(c.name);
    ASSERT_FALSE(picture.isNull());
    const QSize size = picture.size() / picture.devicePixelRatio();
    EXPECT_GE(size.width(), c.window.width());
    EXPECT_LT(size.width(), 2 * c.window.width());
    EXPECT_LE(size.height(), c.window.height());
    EXPECT_GE(size.height(), size.width() * 2 / 3);
    seen << picture;
  }
  for (const char *name : {"theme-default.png", "theme-matrix.png", "theme-pastel.png"}) {
    SCOPED_TRACE(name);
    const QImage picture = app::previewPicture(name);
    ASSERT_FALSE(picture.isNull());
    // Light on the left, dark on the right.
    EXPECT_GT(qGray(picture.pixel(2, 2)), 128);
    EXPECT_LT(qGray(picture.pixel(picture.width() - 3, 2)), 128);
    seen << picture;
  }
  for (int i = 0; i < seen.size(); ++i)
    for (int j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  EXPECT_TRUE(app::previewPicture("theme-nothing.png").isNull());
  EXPECT_TRUE(app::previewPicture("template-bmicalculator").isNull());
}

// A window much taller than its content is drawn down to the cell's
// proportions; without cropping at its whole height.
TEST(TemplatePreviews, TallWindowsAreCroppedToTheCell) {
  const QByteArray tall = R"({"Metadata": {"width": 240, "height": 600}, "Screens": [{"Object":
    {"Type": "*vumo.Container", "Layout": "VBox", "Objects": [{"Type": "*widget.Label", "Struct": {"Text": "Hi"}}]}}]})";
  const QImage whole = app::renderDefinition(tall, {}, false, false, 1);
  EXPECT_EQ(whole.size(), QSize(240, 600));
  const QImage cropped = app::renderDefinition(tall, {}, false, true, 1);
  EXPECT_EQ(cropped.size(), QSize(240, 160));
  EXPECT_EQ(cropped, whole.copy(0, 0, 240, 160));
  EXPECT_TRUE(app::renderDefinition("not json", {}, false, true).isNull());
}
