/*
 * Tests the form item editor that EditorFor gives for a Form: one row per item, each with a new
 * preview widget and edit and remove buttons, then an unlabelled Add button row. Dialogs go
 * through FakeDialogs, installed with setControlDialogs, which records each request so a test can
 * answer it. A confirmed add, rename or removal updates form->items, reports one change and passes
 * newly built rows to the refresh callback; a cancelled or typeless answer changes nothing.
 * tidyWidget and removeFormItem are then checked directly.
 */
#include "guibuilder/form_item_editor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "fake_dialogs.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/property_controls.h"
#include "property_rows.h"

namespace tarvex::guibuilder {
namespace {

using test::FakeDialogs;

class FormItemEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from the default form, whose items are Username, Password and Remember.
    // The fake dialogs are installed before any button can be pressed.
    InitOnce();
    setControlDialogs(&dialogs);
    form = vumo::objectCast<vumo::Form>(CreateNew("*widget.Form"));
    // Each refreshed row set is appended in order, so current() can return the newest one.
    rows = EditorFor(
        form, props, [this](PropertyRows r) { refreshed.push_back(std::move(r)); }, [this] { ++changes; });
  }
  // Clears the hook so that later tests never reach this fixture's FakeDialogs after it is
  // destroyed.
  void TearDown() override { setControlDialogs(nullptr); }

  // The rows a user would see now: the first set until the first refresh, then the latest one.
  const PropertyRows &current() const { return refreshed.empty() ? rows : refreshed.back(); }
  QStringList itemTexts() const {
    QStringList out;
    for (const vumo::FormItem &item : form->items) out << QString::fromStdString(item.text);
    return out;
  }
  template <class T = QWidget>
  static T *preview(const PropertyRows &r, std::size_t i) {
    // The child widget named "preview" in row i's control, cast to T; null if there is none or it
    // is another type.
    return qobject_cast<T *>(r.at(i).control->findChild<QWidget *>("preview"));
  }
  static void press(const PropertyRows &r, std::size_t i, const char *button) {
    // The Add row's control is itself the button, while item rows hold their buttons as children,
    // so both places are tried.
    QPushButton *b = r.at(i).control->objectName() == button ? qobject_cast<QPushButton *>(r.at(i).control.get())
                                                               : r.at(i).control->findChild<QPushButton *>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
  }
  // Answers the last form dialog.
  void answer(bool confirmed, const QStringList &values) {
    ASSERT_FALSE(dialogs.calls.isEmpty());
    ASSERT_EQ(dialogs.calls.back().kind, FakeDialogs::Kind::Form);
    // The values are given in the dialog's entry order.
    dialogs.calls.back().formAnswered(confirmed, values);
  }

  FakeDialogs dialogs;
  std::shared_ptr<vumo::Form> form;
  vumo::ObjectProperties props;
  PropertyRows rows;
  std::vector<PropertyRows> refreshed;
  int changes = 0;
};

TEST_F(FormItemEditorTest, DefaultFormRowsAndPreviews) {
  // The Add row has an empty label.
  EXPECT_EQ(tarvex::test::rowLabels(rows), (QStringList{"Username", "Password", "Remember", ""}));
  auto *username = preview<QLineEdit>(rows, 0);
  ASSERT_NE(username, nullptr);
  EXPECT_EQ(username->placeholderText(), "");
  EXPECT_EQ(username->echoMode(), QLineEdit::Normal);
  auto *password = preview<QLineEdit>(rows, 1);
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->placeholderText(), "");
  auto *remember = preview<QCheckBox>(rows, 2);
  ASSERT_NE(remember, nullptr);
  EXPECT_EQ(remember->text(), "");
  // The previews are new widgets, not the form's own.
  EXPECT_NE(rows[0].control->findChild<QPushButton *>("editFormItem"), nullptr);
  EXPECT_NE(rows[0].control->findChild<QPushButton *>("removeFormItem"), nullptr);
  // The Add row is a bare button with object name "addFormItem".
  EXPECT_EQ(rows[3].control->objectName(), "addFormItem");
  EXPECT_EQ(qobject_cast<QPushButton *>(rows[3].control.get())->text(), "Add...");
  EXPECT_TRUE(refreshed.empty());
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(FormItemEditorTest, AddingAnItem) {
  press(rows, 3, "addFormItem");
  ASSERT_EQ(dialogs.calls.size(), 1);
  const platform::FormDialog &d = dialogs.calls[0].form;
  EXPECT_EQ(d.title, "Add form item");
  EXPECT_EQ(d.confirmText, "Add");
  EXPECT_EQ(d.dismissText, "Cancel");
  ASSERT_EQ(d.entries.size(), 2);
  EXPECT_EQ(d.entries[0].label, "Name");
  EXPECT_EQ(d.entries[0].kind, platform::FormEntry::Kind::Text);
  EXPECT_EQ(d.entries[0].text, "");
  EXPECT_EQ(d.entries[1].label, "Type");
  EXPECT_EQ(d.entries[1].kind, platform::FormEntry::Kind::Select);
  EXPECT_EQ(d.entries[1].placeholder, "(Select one)");
  // The types are offered in alphabetical order.
  EXPECT_EQ(d.entries[1].options, (QStringList{"Check", "DateEntry", "Entry", "MultiLineEntry", "PasswordEntry",
                                               "Select", "Slider"}));

  // Confirming adds the item at the end and builds a widget of the chosen type with its default
  // placeholder cleared.
  answer(true, {"Notes", "MultiLineEntry"});
  EXPECT_EQ(itemTexts(), (QStringList{"Username", "Password", "Remember", "Notes"}));
  auto entry = vumo::objectCast<vumo::Entry>(form->items[3].widget);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->multiLine);
  EXPECT_EQ(entry->placeHolder, "");
  EXPECT_TRUE(form->items[3].hintText.empty());
  // One refresh delivers rows with the new item placed before the Add row.
  ASSERT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(tarvex::test::rowLabels(current()), (QStringList{"Username", "Password", "Remember", "Notes", ""}));
  auto *notes = preview<QPlainTextEdit>(current(), 3);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->placeholderText(), "");
  EXPECT_EQ(changes, 1);

  // An empty name is allowed; a check loses its text.
  press(current(), 4, "addFormItem");
  answer(true, {"", "Check"});
  EXPECT_EQ(itemTexts().size(), 5);
  EXPECT_EQ(form->items[4].text, "");
  EXPECT_EQ(vumo::objectCast<vumo::Check>(form->items[4].widget)->text, "");
  EXPECT_EQ(changes, 2);
}

TEST_F(FormItemEditorTest, AddWithoutTypeOrCancelledChangesNothing) {
  press(rows, 3, "addFormItem");
  // A confirmed answer with an empty type adds nothing, just as a dismissed one does; neither
  // refreshes nor reports.
  answer(true, {"Nothing", ""});
  press(rows, 3, "addFormItem");
  answer(false, {"Nothing", "Entry"});
  EXPECT_EQ(form->items.size(), 3u);
  EXPECT_TRUE(refreshed.empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(FormItemEditorTest, RenamingTheSecondItem) {
  press(rows, 1, "editFormItem");
  ASSERT_EQ(dialogs.calls.size(), 1);
  const platform::FormDialog &d = dialogs.calls[0].form;
  EXPECT_EQ(d.title, "Edit form item");
  EXPECT_EQ(d.confirmText, "Save");
  EXPECT_EQ(d.dismissText, "Cancel");
  // Editing asks only for the name, filled in with the item's current text.
  ASSERT_EQ(d.entries.size(), 1);
  EXPECT_EQ(d.entries[0].label, "Name");
  EXPECT_EQ(d.entries[0].text, "Password");

  answer(false, {"Ignored"});
  EXPECT_EQ(itemTexts(), (QStringList{"Username", "Password", "Remember"}));
  EXPECT_EQ(changes, 0);

  press(rows, 1, "editFormItem");
  answer(true, {"Secret"});
  EXPECT_EQ(itemTexts(), (QStringList{"Username", "Secret", "Remember"}));
  EXPECT_EQ(tarvex::test::rowLabels(current()), (QStringList{"Username", "Secret", "Remember", ""}));
  // Renaming keeps the item's widget, which is still a password entry.
  EXPECT_EQ(NameOf(*form->items[1].widget), "PasswordEntry");
  EXPECT_EQ(changes, 1);
}

TEST_F(FormItemEditorTest, RemovingFindsTheRowsPresentPlace) {
  press(rows, 0, "removeFormItem");
  EXPECT_EQ(itemTexts(), (QStringList{"Password", "Remember"}));
  EXPECT_EQ(tarvex::test::rowLabels(current()), (QStringList{"Password", "Remember", ""}));
  EXPECT_EQ(changes, 1);

  // The row that was second now edits the first item, the one it shows.
  press(rows, 1, "editFormItem");
  EXPECT_EQ(dialogs.calls.back().form.entries[0].text, "Password");
  answer(true, {"Key"});
  EXPECT_EQ(itemTexts(), (QStringList{"Key", "Remember"}));

  // A removed row does nothing.
  press(rows, 0, "removeFormItem");
  press(rows, 0, "editFormItem");
  EXPECT_EQ(itemTexts(), (QStringList{"Key", "Remember"}));
  // The pressed row's item is already gone, so no second dialog opens, and the count stays at 2
  // from the removal and the rename.
  EXPECT_EQ(dialogs.calls.size(), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(FormItemEditorTest, RemovingTheOnlyItemLeavesAdd) {
  form->items.resize(1);
  // Rows are built anew after the form is cut to one item.
  PropertyRows one = EditorFor(form, props, [this](PropertyRows r) { refreshed.push_back(std::move(r)); },
                               [this] { ++changes; });
  EXPECT_EQ(tarvex::test::rowLabels(one), (QStringList{"Username", ""}));
  press(one, 0, "removeFormItem");
  EXPECT_TRUE(form->items.empty());
  EXPECT_EQ(tarvex::test::rowLabels(current()), QStringList{""});
  EXPECT_EQ(changes, 1);
}

TEST_F(FormItemEditorTest, ItemWithoutWidgetStillGetsARow) {
  form->items[0].widget = nullptr;
  // Both callbacks are left empty, and a widgetless item still builds.
  PropertyRows r = EditorFor(form, props, {}, {});
  auto *none = preview<QLabel>(r, 0);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), "(no widget)");
}

TEST(TidyWidget, EntriesAndChecks) {
  InitOnce();
  auto entry = vumo::objectCast<vumo::Entry>(CreateNew("*widget.Entry"));
  auto source = vumo::objectCast<vumo::Entry>(CreateNew("*widget.PasswordEntry"));
  source->multiLine = true;
  // tidyWidget clears the target entry's placeholder and copies the source's password and
  // multi-line flags onto it.
  tidyWidget(*entry, *source);
  EXPECT_EQ(entry->placeHolder, "");
  EXPECT_TRUE(entry->password);
  EXPECT_TRUE(entry->multiLine);

  auto check = vumo::objectCast<vumo::Check>(CreateNew("*widget.Check"));
  // A check used as a form item keeps no text of its own.
  tidyWidget(*check, *check);
  EXPECT_EQ(check->text, "");

  auto select = vumo::objectCast<vumo::Select>(CreateNew("*widget.Select"));
  tidyWidget(*select, *select);
  // A select keeps its placeholder.
  EXPECT_EQ(select->placeHolder, "(Select one)");

  // removeFormItem returns the list without the element at the index; removing the only element
  // gives an empty list.
  EXPECT_EQ(removeFormItem(1, std::vector<int>{1, 2, 3}), (std::vector<int>{1, 3}));
  EXPECT_EQ(removeFormItem(0, std::vector<int>{1}), std::vector<int>{});
}

}  // namespace
}  // namespace tarvex::guibuilder
