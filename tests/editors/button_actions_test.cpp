// The "OnTapped" row: which methods of main.go it lists, the "Create Action"
// dialog and where a created action's method goes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "../support/test_support.h"
#include "editors/button_actions.h"
#include "editors/registry.h"
#include "gui_fixture.h"
#include "model/project.h"
#include "platform/select_box.h"
#include "text_ink.h"

namespace tarvex::editors {
namespace {

using tarvex::test::FakeDialogs;

// actionMethods keeps only parameterless methods whose receiver is exactly "g *<struct>" and whose
// names pass the identifier check. Names with an underscore or a leading digit are dropped.
TEST(ActionMethods, ListsParameterlessMethodsOfTheStructInFileOrder) {
  const QByteArray mainGo =
      "package main\n\n"
      "func (g *gui) main() {}\n"
      "func (g *gui) setupActions() {\n}\n"
      "func (g *gui) save() {\n}\n"
      "func (g *gui) quit() {\n}\n"
      "func (g *gui) open(name string) {}\n"       // parameters
      "func (g *gui) save_all() {}\n"              // an underscore
      "func (g *gui) 9lives() {}\n"                // no letter first
      "func (g *settingsGui) apply() {}\n"         // another struct
      "func (w *gui) other() {}\n"                 // another receiver name
      "// func (g *gui) commented() { is matched anywhere in a line }\n"
      "func (g *gui) quit() {\n}\r\n";             // twice, with CRLF
  // main and setupActions are left out though they take no parameters. The commented line counts
  // because the match is not tied to the line start, and quit appears twice because duplicates are
  // kept in file order.
  EXPECT_EQ(actionMethods(mainGo, QStringLiteral("gui")),
            (QStringList{"save", "quit", "commented", "quit"}));
  EXPECT_EQ(actionMethods(mainGo, QStringLiteral("settingsGui")), QStringList{"apply"});
  EXPECT_TRUE(actionMethods("", QStringLiteral("gui")).isEmpty());
}

TEST(ActionMethods, TheStructNameIsTextNotAPattern) {
  const QByteArray mainGo = "func (g *gXi) found() {}\nfunc (g *g.i) dotted() {}\n";
  // The dot in "g.i" is matched literally, so gXi is not found. "g(" simply yields nothing instead
  // of failing as a pattern.
  EXPECT_EQ(actionMethods(mainGo, QStringLiteral("g.i")), QStringList{"dotted"});
  EXPECT_TRUE(actionMethods(mainGo, QStringLiteral("g(")).isEmpty());  // no broken pattern, no match
}

TEST(ActionMethods, ALineLongerThan64KiBEndsTheReading) {
  QByteArray mainGo = "func (g *gui) before() {}\n";
  mainGo += "// " + QByteArray(64 * 1024, 'x') + "\n";
  mainGo += "func (g *gui) after() {}\n";
  // Reading stops at the overlong line: methods before it are listed, and those after it are lost.
  EXPECT_EQ(actionMethods(mainGo, QStringLiteral("gui")), QStringList{"before"});
}

TEST(ActionMethods, StructMethodsFindsEveryMethodOfTheStruct) {
  const QByteArray mainGo =
      "func (g *gui) save() {}\nfunc (x *gui) open(name string) {}\nfunc (gui) plain() {}\n"
      "func ( g  * gui ) save_all() {}\nfunc (g *settingsGui) apply() {}\nfunc free() {}\n";
  // structMethods is looser than actionMethods. It takes any receiver name or none, extra spaces,
  // parameters and underscores, and still skips free functions and other structs.
  EXPECT_EQ(structMethods(mainGo, QStringLiteral("gui")), (QStringList{"save", "open", "plain", "save_all"}));
}

TEST(ActionIds, Problems) {
  const QStringList existing{"save", "quit"};
  struct Case {
    const char *id;
    bool ok;
  };
  // An empty ID is fine because it means no action. Otherwise the ID must be an ASCII identifier
  // that is not a Go keyword, a lone underscore, an existing method, or makeUI or makeWindow.
  const Case cases[] = {
      {"", true},          {"buttonTap", true},  {"save_all", true}, {"_private", true}, {"Ünïcode", false},
      {"9lives", false},   {"has space", false}, {"a-b", false},     {"func", false},    {"type", false},
      {"_", false},        {"save", false},      {"quit", false},    {"makeUI", false},  {"makeWindow", false},
  };
  for (const Case &c : cases) EXPECT_EQ(actionIdProblem(QString::fromUtf8(c.id), existing).isEmpty(), c.ok) << c.id;
  EXPECT_EQ(actionIdProblem(QStringLiteral("9lives"), existing), QStringLiteral("Invalid action ID"));
  // A duplicate's message names the clashing method, unlike the fixed "Invalid action ID" text.
  EXPECT_TRUE(actionIdProblem(QStringLiteral("save"), existing).contains("save"));
}

TEST(ActionIds, StubAndCurrentAction) {
  EXPECT_EQ(actionStub(QStringLiteral("gui"), QStringLiteral("buttonTap")),
            QStringLiteral("\nfunc (g *gui) buttonTap() {\n}\n"));
  EXPECT_EQ(currentAction(QStringLiteral("g.save")), QStringLiteral("save"));
  EXPECT_EQ(currentAction(QString()), localisedNone());
  EXPECT_EQ(currentAction(QStringLiteral("g.")), localisedNone());
  // Values the code generator writes no action for show as none.
  for (const char *refused : {"x.save", "gsave", "g.func", "g._", "g.makeUI", "g.has space", "g.9lives"})
    EXPECT_EQ(currentAction(QString::fromUtf8(refused)), localisedNone()) << refused;
}

class ButtonActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.go"), kMainGo));
    ui.binding.SetProject(model::NewProject(platform::Address::fromPath(dir.path())));
  }
  QComboBox *row(const QString &onTapped) {
    // Building a new row destroys the previous combo. Every value the row reports is collected in
    // stored, in order.
    list.reset(makeButtonActions(ui, QStringLiteral("gui"), onTapped, [this](const QString &t) { stored << t; }));
    return list.get();
  }
  QStringList options() const {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }
  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to act like a
  // user's pick.
  void choose(const QString &text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
    emit list->activated(i);
  }
  QByteArray mainGo() const { return tarvex::test::readFile(dir.filePath("main.go")); }
  // Only valid after a dialog has been shown; otherwise calls is empty.
  FakeDialogs::Call &lastForm() { return ui.dialogs.calls.last(); }

  // main.go has g.main and g.setupActions, which are never listed, and load, which takes a
  // parameter. load is not offered but still counts as an existing method when validating.
  static constexpr const char *kMainGo =
      "package main\n\nfunc main() {}\n\nfunc (g *gui) main() {}\nfunc (g *gui) setupActions() {\n}\n"
      "func (g *gui) save() {\n}\nfunc (g *gui) quit() {\n}\nfunc (g *gui) load(path string) {\n}\n";
  QTemporaryDir dir;
  test::FakeUI ui;
  std::unique_ptr<QComboBox> list;
  QStringList stored;
};

TEST_F(ButtonActionsTest, OptionsAndTheCurrentAction) {
  ASSERT_TRUE(row(QStringLiteral("g.save")));
  // "(No action)" comes first, then the listed methods in file order, and "(Create action)" comes
  // last.
  EXPECT_EQ(options(), (QStringList{"(No action)", "save", "quit", "(Create action)"}));
  EXPECT_EQ(list->placeholderText(), QStringLiteral("(Select one)"));
  EXPECT_EQ(list->currentText(), QStringLiteral("save"));
  row(QString());
  EXPECT_EQ(list->currentText(), QStringLiteral("(No action)"));
  row(QStringLiteral("x.save"));  // not written by the generator: no action
  EXPECT_EQ(list->currentText(), QStringLiteral("(No action)"));
  // An action that is no longer in the file selects no item, so the placeholder shows instead of
  // "(No action)".
  row(QStringLiteral("g.gone"));  // no longer in main.go: the placeholder shows
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_TRUE(stored.isEmpty());  // showing is no change
}

TEST_F(ButtonActionsTest, NoRowWithoutAReadableMainGo) {
  ASSERT_TRUE(QFile::remove(dir.filePath("main.go")));
  // A missing main.go, or no project, gives a null row, which callers must check.
  EXPECT_EQ(row(QString()), nullptr);
  ui.binding.SetProject(nullptr);
  EXPECT_EQ(row(QString()), nullptr);
}

TEST_F(ButtonActionsTest, ChoosingSetsTheAction) {
  row(QString());
  choose(QStringLiteral("quit"));
  choose(QStringLiteral("(No action)"));
  // Choosing "(No action)" reports an empty string, and plain choices open no dialog.
  EXPECT_EQ(stored, (QStringList{"g.quit", ""}));
  EXPECT_TRUE(ui.dialogs.calls.isEmpty());
}

TEST_F(ButtonActionsTest, CreatingAnActionAppendsItsMethod) {
  row(QString());
  choose(QStringLiteral("(Create action)"));
  ASSERT_EQ(ui.dialogs.count(FakeDialogs::Kind::Form), 1);
  const platform::FormDialog &form = lastForm().form;
  EXPECT_EQ(form.title, QStringLiteral("Create Action"));
  EXPECT_EQ(form.confirmText, QStringLiteral("Create"));
  EXPECT_EQ(form.dismissText, QStringLiteral("Cancel"));
  EXPECT_EQ(form.focusDelayMs, 100);
  ASSERT_EQ(form.entries.size(), 1);
  EXPECT_EQ(form.entries[0].label, QStringLiteral("Action ID"));
  EXPECT_EQ(form.entries[0].placeholder, QStringLiteral("buttonTap"));
  EXPECT_EQ(form.entries[0].pattern, QStringLiteral("^$|^[a-zA-Z_][a-zA-Z0-9_]*$"));
  EXPECT_EQ(form.entries[0].invalidMessage, QStringLiteral("Invalid action ID"));
  // A method the struct has already can't be created twice.
  ASSERT_TRUE(form.entries[0].validate);
  // Validation checks against every method of the struct, not just the listed ones, so load is
  // refused.
  EXPECT_FALSE(form.entries[0].validate(QStringLiteral("load")).isEmpty());
  EXPECT_TRUE(form.entries[0].validate(QStringLiteral("buttonTap")).isEmpty());
  EXPECT_TRUE(stored.isEmpty());

  // Confirming reports the new action as "g.buttonTap" and appends its stub to main.go.
  lastForm().formAnswered(true, {QStringLiteral("buttonTap")});
  EXPECT_EQ(stored, QStringList{"g.buttonTap"});
  EXPECT_EQ(mainGo(), QByteArray(kMainGo) + "\nfunc (g *gui) buttonTap() {\n}\n");
  // The created name is shown through SelectBox's shownText with no item selected, not added as an
  // option.
  EXPECT_EQ(list->currentIndex(), -1);  // the new name shows without being an option
  auto *select = qobject_cast<platform::SelectBox *>(list.get());
  ASSERT_TRUE(select);
  EXPECT_EQ(select->shownText(), QStringLiteral("buttonTap"));
  EXPECT_EQ(list->placeholderText(), QStringLiteral("(Select one)"));
  EXPECT_EQ(list->findText(QStringLiteral("buttonTap")), -1);

  // The next selection of a button lists it.
  row(QStringLiteral("g.buttonTap"));
  EXPECT_EQ(list->currentText(), QStringLiteral("buttonTap"));
}

// What the list shows is painted: "(Select one)" for an action that is gone,
// the name of an action just created, and the current action; a blank
// placeholder paints nothing.
TEST_F(ButtonActionsTest, TheListPaintsThePlaceholderAndACreatedName) {
  row(QStringLiteral("g.gone"));
  ASSERT_EQ(list->currentIndex(), -1);
  // Over 20 pixels of ink show that the placeholder text is painted. The blank placeholder then
  // painting nothing shows the ink comes from that text.
  EXPECT_GT(tarvex::test::labelInk(*list), 20);
  list->setPlaceholderText(" ");
  EXPECT_EQ(tarvex::test::labelInk(*list), 0);

  row(QString());
  EXPECT_GT(tarvex::test::labelInk(*list), 20);  // "(No action)"
  choose(QStringLiteral("(Create action)"));
  lastForm().formAnswered(true, {QStringLiteral("buttonTap")});
  ASSERT_EQ(list->currentIndex(), -1);
  EXPECT_GT(tarvex::test::labelInk(*list), 20);
}

// The action just created is the button's action: it shows as strongly as a
// chosen action, not faint like the placeholder, and choosing another drops it.
TEST_F(ButtonActionsTest, ACreatedActionShowsAsTheChoiceNotAsAHint) {
  row(QStringLiteral("g.save"));
  const int chosen = tarvex::test::labelContrast(*list);
  row(QStringLiteral("g.gone"));
  const int placeholder = tarvex::test::labelContrast(*list);
  // This guard checks that the contrast measure really separates a chosen action from the faint
  // placeholder before it is used on the created name.
  ASSERT_LT(placeholder, chosen * 3 / 4);  // the measure tells the two apart

  row(QString());
  choose(QStringLiteral("(Create action)"));
  lastForm().formAnswered(true, {QStringLiteral("buttonTap")});
  ASSERT_EQ(list->currentIndex(), -1);
  EXPECT_GE(tarvex::test::labelContrast(*list), chosen * 9 / 10);

  choose(QStringLiteral("quit"));
  // Picking a listed action clears the shown created name, so the combo's own text shows again.
  EXPECT_EQ(qobject_cast<platform::SelectBox *>(list.get())->shownText(), QString());
  EXPECT_EQ(list->currentText(), QStringLiteral("quit"));
}

TEST_F(ButtonActionsTest, CancelOrAnEmptyIdClearsTheActionAndAppendsNothing) {
  for (const bool confirmed : {false, true}) {
    stored.clear();
    row(QStringLiteral("g.save"));
    choose(QStringLiteral("(Create action)"));
    // Both Cancel and a confirmed empty ID clear the action, even though it was g.save. The combo
    // stays on "(Create action)", and nothing is appended.
    lastForm().formAnswered(confirmed, {QString()});
    EXPECT_EQ(stored, QStringList{""});
    EXPECT_EQ(list->currentText(), QStringLiteral("(Create action)"));
    EXPECT_EQ(mainGo(), QByteArray(kMainGo));
  }
}

TEST_F(ButtonActionsTest, ADuplicateThatSlipsThroughIsNotAppended) {
  row(QString());
  choose(QStringLiteral("(Create action)"));
  // The answer skips the form's validator, so this checks that the handler itself refuses an
  // existing method. It reports an empty action and leaves the file alone.
  lastForm().formAnswered(true, {QStringLiteral("save")});
  EXPECT_EQ(stored, QStringList{""});
  EXPECT_EQ(mainGo(), QByteArray(kMainGo));
}

TEST_F(ButtonActionsTest, AnOpenMainGoTabGetsTheMethodInsteadOfTheFile) {
  auto made = makeGo(platform::Address::fromPath(dir.filePath("main.go")), ui);
  ASSERT_TRUE(made.ok());
  EditorPtr tab = made.value();
  // The open tab is registered under the address string of main.go. From then on, listing and
  // appending use the tab's text instead of the file.
  ui.open.insert(platform::Address::fromPath(dir.filePath("main.go")).toString(), tab.get());
  // An unsaved method in the tab counts: it is listed and can't be created again.
  ASSERT_TRUE(tab->AppendText(QStringLiteral("func (g *gui) typed() {\n}\n")));
  EXPECT_TRUE(tab->Edited().get());
  // Clearing the edited flag lets the check below show that appending the stub marks the tab as
  // edited again.
  tab->Edited().set(false);
  row(QString());
  EXPECT_TRUE(options().contains(QStringLiteral("typed")));
  choose(QStringLiteral("(Create action)"));
  EXPECT_FALSE(lastForm().form.entries[0].validate(QStringLiteral("typed")).isEmpty());

  lastForm().formAnswered(true, {QStringLiteral("buttonTap")});
  EXPECT_EQ(mainGo(), QByteArray(kMainGo));  // the file is untouched
  EXPECT_TRUE(tab->Text()->endsWith(QStringLiteral("\nfunc (g *gui) buttonTap() {\n}\n")));
  EXPECT_TRUE(tab->Edited().get());
  // Saving the tab keeps both methods.
  ASSERT_FALSE(tab->Save());
  EXPECT_TRUE(mainGo().endsWith("func (g *gui) typed() {\n}\n\nfunc (g *gui) buttonTap() {\n}\n"));
}

TEST_F(ButtonActionsTest, AnAppendFailureIsShownAndTheActionStaysSet) {
  row(QString());
  choose(QStringLiteral("(Create action)"));
  // main.go is removed after the form opens, so appending fails. The action is still reported, one
  // error dialog is shown, and the file is not created again.
  ASSERT_TRUE(QFile::remove(dir.filePath("main.go")));
  lastForm().formAnswered(true, {QStringLiteral("buttonTap")});
  EXPECT_EQ(stored, QStringList{"g.buttonTap"});
  EXPECT_EQ(ui.dialogs.count(FakeDialogs::Kind::Error), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("main.go")));
}

}  // namespace
}  // namespace tarvex::editors
