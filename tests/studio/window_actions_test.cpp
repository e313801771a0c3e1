// The Windows tree's "Add Window": the exact text of a new window file, its
// row and tab, and the names and files it refuses.
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "editors/gui_editor.h"
#include "studio_window.h"
#include "vumo/object.h"

using namespace tarvex;
using test::FakeDialogs;

namespace {

// Registers the GUI editor, builds the window and opens a fresh "demo" project, so each test
// begins with no window files of its own.
class AddWindow : public testing::Test {
 protected:
  void SetUp() override {
    editors::registerGuiEditor();
    w.build();
    folder = w.project("demo", "Demo");
    w.gui->OpenProject(folder);
  }

  QString windowId(const QString &file) { return platform::Address::fromPath(folder.path() + "/" + file).toString(); }

  // Taps "Add Window" and answers its form.
  void add(const QString &name, bool ok = true) {
    // The button sits among the tree's siblings, under the tree's parent, and is found there by
    // its name "addWindow".
    auto *button = w.g().explorer().screens()->parentWidget()->findChild<QPushButton *>("addWindow");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isEnabled());
    // The calls are cleared and the form is taken off the list, so any error the answer brings is
    // calls[0] and the only call counted.
    w.dialogs.calls.clear();
    button->click();
    ASSERT_EQ(w.dialogs.calls.size(), 1);
    const FakeDialogs::Call form = w.dialogs.calls.takeFirst();
    ASSERT_EQ(form.kind, FakeDialogs::Kind::Form);
    EXPECT_EQ(form.title, "Add new screen");
    EXPECT_EQ(form.form.confirmText, "Add");
    EXPECT_EQ(form.form.dismissText, "Cancel");
    ASSERT_EQ(form.form.entries.size(), 1);
    EXPECT_EQ(form.form.entries[0].label, "Name");
    // Answers the form's single Name entry, confirming when ok is true and cancelling otherwise.
    form.formAnswered(ok, {name});
  }

  test::StudioWindow w;
  platform::Address folder;
};

}  // namespace

TEST_F(AddWindow, WritesTheSkeletonListsAndOpensIt) {
  add("Settings");
  EXPECT_EQ(w.dialogs.count(FakeDialogs::Kind::Error), 0) << w.dialogs.calls.value(0).title.toStdString();
  const QByteArray text = test::readFile(folder.path() + "/settings.gui.json");
  // 252 is also the size of newWindowText(), which ties the file on disk to the text the name
  // function's test checks.
  EXPECT_EQ(text.size(), 252);
  EXPECT_EQ(text,
            "{\n"
            "  \"Tarvex\": {\n"
            "    \"Version\": \"1\"\n"
            "  },\n"
            "  \"Metadata\": {\n"
            "    \"height\": \"140\",\n"
            "    \"width\": \"200\"\n"
            "  },\n"
            "  \"Screens\": [\n"
            "    {\n"
            "      \"Object\": {\n"
            "        \"Type\": \"*vumo.Container\",\n"
            "        \"Layout\": \"VBox\",\n"
            "        \"Objects\": [\n"
            "        ]\n"
            "      }\n"
            "    }\n"
            "  ]\n"
            "}\n");

  const QString id = windowId("settings.gui.json");
  ASSERT_TRUE(w.g().explorer().screenTree().Contains(id));
  // An empty ID asks for the top level, where the new window is listed.
  EXPECT_TRUE(w.g().explorer().screenTree().ChildIDs(QString()).contains(id));

  // Opened: a tab "settings.gui" whose window is an empty vertical box of 200 x 140.
  ASSERT_TRUE(w.g().editorArea().openTabs().contains(id));
  auto *editor = dynamic_cast<editors::GuiEditor *>(w.g().editorArea().openTabs().value(id).editor.get());
  ASSERT_TRUE(editor);
  EXPECT_EQ(w.g().editorArea().content()->tabText(w.g().editorArea().content()->currentIndex()), "settings.gui");
  // The editor's size comes from the skeleton's Metadata: width 200 and height 140.
  EXPECT_EQ(editor->window().Width, 200);
  EXPECT_EQ(editor->window().Height, 140);
  auto *root = vumo::objectCast<vumo::Container>(editor->RootObject().get());
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->objects.empty());
  EXPECT_EQ(root->layout.kind, vumo::LayoutKind::VBox);
  // The row shows the name as typed, while the file name is lowered.
  EXPECT_EQ(w.g().explorer().screens()->row(id)->text(0), "Settings");
}

TEST_F(AddWindow, AnExistingWindowIsNeverOverwritten) {
  ASSERT_TRUE(test::writeFile(folder.path() + "/settings.gui.json", "mine\n"));
  // "SETTINGS" is lowered to settings.gui.json, which already exists, so the form is refused.
  add("SETTINGS");
  ASSERT_EQ(w.dialogs.count(FakeDialogs::Kind::Error), 1);
  EXPECT_TRUE(w.dialogs.calls[0].title.contains("exists")) << w.dialogs.calls[0].title.toStdString();
  EXPECT_EQ(test::readFile(folder.path() + "/settings.gui.json"), "mine\n");
  EXPECT_FALSE(w.g().editorArea().openTabs().contains(windowId("settings.gui.json")));
}

TEST_F(AddWindow, RefusedNamesAndCancel) {
  // Hidden is included so a stray dot-file would also show up in the comparison.
  const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  // Refused names are the empty name, a slash, "..", a name containing "..", a NUL character and a
  // tab.
  for (const QString &name : {QString(), QString("a/b"), QString(".."), QString("x..y"), QString("nul") + QChar(0),
                              QString("tab\there")}) {
    SCOPED_TRACE(name.toStdString());
    add(name);
    // Exactly one error per name, since add clears the calls before each tap.
    EXPECT_EQ(w.dialogs.count(FakeDialogs::Kind::Error), 1);
  }
  // Cancelling shows nothing and writes nothing, and no tab opens.
  add("Later", false);
  EXPECT_TRUE(w.dialogs.calls.isEmpty());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
  EXPECT_TRUE(w.g().editorArea().openTabs().isEmpty());
}

// Blanks and other characters stay; only letters are lowered.
TEST(NewWindowFileName, LowerCaseAndEnding) {
  EXPECT_EQ(studio::newWindowFileName("Settings"), "settings.gui.json");
  // "My Screen-2" becomes "my screen-2.gui.json": the blank and the hyphen stay.
  EXPECT_EQ(studio::newWindowFileName("My Screen-2"), "my screen-2.gui.json");
  EXPECT_EQ(studio::newWindowText().size(), 252);
}
