// Property rows of the plain widgets and graphics: labels in order, a change
// through each control reaching the live object, and change reports.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/markdown.h"
#include "guibuilder/property_controls.h"
#include "guibuilder/radio_choices.h"
#include "guibuilder/text_grid_text.h"
#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder {
namespace {

using Labels = std::vector<std::string>;

// Builds property rows through EditorFor and counts the callbacks. changes counts change reports,
// refreshes counts requests to swap in rebuilt rows, and props is the ObjectProperties passed to
// every EditorFor call in a test.
class EntryRowsTest : public testing::Test {
 protected:
  // Built once for the suite, because every test creates its objects from catalogue keys and
  // EditorFor finds a kind's rows only once the catalogue is complete.
  static void SetUpTestSuite() { InitOnce(); }

  PropertyRows edit(const vumo::ObjectPtr &obj) {
    // changes is reset before the rows are built, and its value right after building is kept in
    // built. A test can then check that building reported nothing, while changes counts later
    // edits from zero.
    changes = 0;
    PropertyRows rows = EditorFor(obj, props, [this](PropertyRows) { ++refreshes; }, [this] { ++changes; });
    built = changes;
    return rows;
  }
  // Gives the row labels as std::string, in row order, for comparison with a Labels list.
  static Labels labels(const PropertyRows &rows) {
    Labels out;
    for (const PropertyRow &r : rows) out.push_back(r.label.toStdString());
    return out;
  }
  template <class W>
  static W *control(const PropertyRows &rows, const char *label) {
    // Matches the row by exact label, then returns its control if that is a W, or else the first W
    // nested inside it, so composite rows can be reached as well. An unknown label records a
    // failure and gives null.
    for (const PropertyRow &r : rows) {
      if (r.label == QLatin1String(label)) {
        if (auto *w = qobject_cast<W *>(r.control.get())) return w;
        if (auto *w = r.control->findChild<W *>()) return w;
      }
    }
    ADD_FAILURE() << "no control for " << label;
    return nullptr;
  }
  static void chooseIcon(QPushButton *selector, const QString &name) {
    // Fires the action whose text equals name in the selector button's menu, as a user picking
    // from the drop-down would; a missing item records a failure.
    for (QAction *a : selector->findChild<QMenu *>()->actions()) {
      if (a->text() == name) return a->trigger();
    }
    ADD_FAILURE() << "no menu item " << name.toStdString();
  }

  vumo::ObjectProperties props;
  // built holds the value of changes taken just after the last edit() built its rows.
  int changes = 0, built = 0, refreshes = 0;
};

// For each key the labels must come in this order, building must report no change, and every row
// must have a control. Keys with an empty list, such as Spacer, DateEntry and Separator, get no
// rows.
TEST_F(EntryRowsTest, RowsInDisplayOrder) {
  struct {
    const char *key;
    Labels labels;
  } cases[] = {
      {"*widget.Button", {"Text", "Icon", "Importance", "Alignment"}},
      {"*widget.Hyperlink", {"Text", "URL"}},
      {"*widget.Card", {"Title", "Subtitle"}},
      {"*widget.Entry", {"Text", "PlaceHolder"}},
      {"*widget.MultiLineEntry", {"Text", "PlaceHolder"}},
      {"*widget.PasswordEntry", {"Text", "PlaceHolder"}},
      {"*widget.Icon", {"Icon"}},
      {"*widget.Label", {"Text", "Word Wrap", "Bold", "Italic", "Monospace", "Alignment"}},
      {"*widget.RichText", {"Text", "Wrapping"}},
      {"*widget.Check", {"Title", "isChecked"}},
      {"*widget.RadioGroup", {"Options", "Initial Option"}},
      {"*widget.Select", {"Options", "Initial Option"}},
      {"*layout.Spacer", {}},
      {"*widget.DateEntry", {}},
      {"*widget.ProgressBar", {"Value"}},
      {"*widget.Separator", {}},
      {"*widget.Slider", {"Value", "Vertical"}},
      {"*widget.TextGrid", {"Text"}},
      {"*canvas.LinearGradient", {"Start", "End", "Angle"}},
      {"*canvas.RadialGradient", {"Start", "End"}},
      {"*canvas.Rectangle", {"Fill", "Corner", "Stroke", "Color"}},
  };
  for (const auto &c : cases) {
    auto rows = edit(CreateNew(c.key));
    EXPECT_EQ(labels(rows), c.labels) << c.key;
    // A non-zero value means that setting up the controls fired the change callback.
    EXPECT_EQ(built, 0) << c.key << ": building the rows reported a change";
    for (const PropertyRow &r : rows) EXPECT_NE(r.control, nullptr) << c.key;
  }
  // Building rows never asks for a refresh in any of these cases.
  EXPECT_EQ(refreshes, 0);
}

TEST_F(EntryRowsTest, UnknownKindGivesNoRows) {
  // Every kind has an entry once the catalogue is complete; the toolbar's has no rows.
  auto obj = vumo::make<vumo::Toolbar>();
  // An empty refresh callback is accepted. The toolbar gets no rows, and with nothing to edit it
  // reports nothing.
  EXPECT_TRUE(EditorFor(obj, props, {}, [this] { ++changes; }).empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(EntryRowsTest, WithoutOnchangedTheRowsStillWork) {
  auto label = vumo::objectCast<vumo::Label>(CreateNew("*widget.Label"));
  // No change callback at all is also accepted, and edits still reach the object.
  auto rows = EditorFor(label, props, {});
  control<QLineEdit>(rows, "Text")->setText("quiet");
  EXPECT_EQ(label->text, "quiet");
}

// Each case pairs a key and a row label with a getter for the field that row edits. The line edit
// must start out showing the field, write each setText into it, and report exactly one change.
TEST_F(EntryRowsTest, TextEntriesWriteTheirField) {
  struct {
    const char *key, *label;
    std::function<std::string(const vumo::Object &)> field;
  } cases[] = {
      {"*widget.Button", "Text", [](auto &o) { return static_cast<const vumo::Button &>(o).text; }},
      {"*widget.Hyperlink", "Text", [](auto &o) { return static_cast<const vumo::Hyperlink &>(o).text; }},
      {"*widget.Card", "Title", [](auto &o) { return static_cast<const vumo::Card &>(o).title; }},
      {"*widget.Card", "Subtitle", [](auto &o) { return static_cast<const vumo::Card &>(o).subtitle; }},
      {"*widget.Entry", "Text", [](auto &o) { return static_cast<const vumo::Entry &>(o).text; }},
      {"*widget.Entry", "PlaceHolder", [](auto &o) { return static_cast<const vumo::Entry &>(o).placeHolder; }},
      {"*widget.Label", "Text", [](auto &o) { return static_cast<const vumo::Label &>(o).text; }},
      {"*widget.Check", "Title", [](auto &o) { return static_cast<const vumo::Check &>(o).text; }},
  };
  for (const auto &c : cases) {
    auto obj = CreateNew(c.key);
    auto rows = edit(obj);
    auto *entry = control<QLineEdit>(rows, c.label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), c.field(*obj)) << c.key << " " << c.label;
    // The quotes in the text would show up as a mismatch if anything escaped the text between the
    // control and the field.
    entry->setText("changed \"text\"");
    EXPECT_EQ(c.field(*obj), "changed \"text\"") << c.key << " " << c.label;
    EXPECT_EQ(changes, 1) << c.key << " " << c.label;
  }
}

TEST_F(EntryRowsTest, ButtonIconImportanceAndAlignment) {
  auto b = vumo::objectCast<vumo::Button>(CreateNew("*widget.Button"));
  auto rows = edit(b);
  // Picking a name stores the registry's resource for it, and "(No Icon)" clears the icon; each
  // pick is one change.
  chooseIcon(control<QPushButton>(rows, "Icon"), "HomeIcon");
  EXPECT_EQ(b->icon, iconResource("HomeIcon"));
  EXPECT_EQ(changes, 1);
  chooseIcon(control<QPushButton>(rows, "Icon"), "(No Icon)");
  EXPECT_FALSE(b->icon);
  EXPECT_EQ(changes, 2);

  auto *importance = control<QComboBox>(rows, "Importance");
  EXPECT_EQ(importance->currentText(), "Medium");
  EXPECT_EQ(importance->placeholderText(), "(Select one)");
  // Index 3 of the importance combo maps to Importance::Danger. The placeholder text is what the
  // combo shows when no index is current.
  importance->setCurrentIndex(3);
  EXPECT_EQ(b->importance, vumo::Importance::Danger);
  EXPECT_EQ(changes, 3);

  // Rows are taken by position here. The alignment row is the fourth, as RowsInDisplayOrder fixes,
  // and holds three checkable tool buttons found by object name.
  auto *alignment = rows[3].control.get();
  auto *left = alignment->findChild<QToolButton *>("alignLeft");
  auto *centre = alignment->findChild<QToolButton *>("alignCenter");
  auto *right = alignment->findChild<QToolButton *>("alignRight");
  EXPECT_TRUE(centre->isChecked());  // centre is 0 for buttons
  EXPECT_FALSE(left->isChecked());
  left->click();
  EXPECT_EQ(b->alignment, vumo::ButtonAlign::Leading);
  EXPECT_TRUE(left->isChecked());
  EXPECT_FALSE(centre->isChecked());
  EXPECT_EQ(changes, 4);
  left->click();  // tapping the current one keeps it high
  EXPECT_TRUE(left->isChecked());
  right->click();
  EXPECT_EQ(b->alignment, vumo::ButtonAlign::Trailing);
  // The count is 6, not 5: clicking the left button again while it was already checked still
  // reported a change, and the click on the right button added one more.
  EXPECT_EQ(changes, 6);
}

TEST_F(EntryRowsTest, ImportanceOutsideTheListShowsNothing) {
  auto b = vumo::objectCast<vumo::Button>(CreateNew("*widget.Button"));
  // A value cast from 9 is outside the combo's list, so the combo is left with no current item.
  b->importance = static_cast<vumo::Importance>(9);
  auto rows = edit(b);
  EXPECT_EQ(control<QComboBox>(rows, "Importance")->currentIndex(), -1);
}

TEST_F(EntryRowsTest, HyperlinkUrlRow) {
  auto h = vumo::objectCast<vumo::Hyperlink>(CreateNew("*widget.Hyperlink"));
  auto rows = edit(h);
  auto *url = control<QLineEdit>(rows, "URL");
  EXPECT_EQ(url->text(), "https://example.com/");
  // A long address shows from its start, where the scheme and host are.
  EXPECT_EQ(url->cursorPosition(), 0);
  // A parsable address is stored split into its parts, the host and the raw query among them.
  url->setText("https://tarvex.test/a?b=c");
  ASSERT_TRUE(h->url);
  EXPECT_EQ(h->url->host, "tarvex.test");
  EXPECT_EQ(h->url->rawQuery, "b=c");
  url->setText("http://[::1");  // does not parse: no address
  EXPECT_FALSE(h->url);
  // Both edits are reported, the one that left no address included.
  EXPECT_EQ(changes, 2);
  // Rows rebuilt for a hyperlink with no address show an empty URL field.
  auto again = edit(h);
  EXPECT_EQ(control<QLineEdit>(again, "URL")->text(), "");
}

TEST_F(EntryRowsTest, IconWidgetRow) {
  auto i = vumo::objectCast<vumo::Icon>(CreateNew("*widget.Icon"));
  auto rows = edit(i);
  // The selector button's text is the registry name of the current resource.
  EXPECT_EQ(control<QPushButton>(rows, "Icon")->text(), "HelpIcon");
  chooseIcon(control<QPushButton>(rows, "Icon"), "MailSendIcon");
  EXPECT_EQ(i->resource, iconResource("MailSendIcon"));
  EXPECT_EQ(changes, 1);
}

TEST_F(EntryRowsTest, LabelChecksAndAlignment) {
  auto l = vumo::objectCast<vumo::Label>(CreateNew("*widget.Label"));
  auto rows = edit(l);
  // Word Wrap switches between TextWrap::Word and Off; each style box sets one flag of textStyle.
  control<QCheckBox>(rows, "Word Wrap")->setChecked(true);
  EXPECT_EQ(l->wrapping, vumo::TextWrap::Word);
  control<QCheckBox>(rows, "Bold")->setChecked(true);
  control<QCheckBox>(rows, "Italic")->setChecked(true);
  control<QCheckBox>(rows, "Monospace")->setChecked(true);
  EXPECT_TRUE(l->textStyle.bold && l->textStyle.italic && l->textStyle.monospace);
  control<QCheckBox>(rows, "Word Wrap")->setChecked(false);
  EXPECT_EQ(l->wrapping, vumo::TextWrap::Off);
  // Five setChecked calls, each one flipping a box, give five reports.
  EXPECT_EQ(changes, 5);
  // The alignment row is the sixth row for labels.
  auto *alignment = rows[5].control.get();
  EXPECT_TRUE(alignment->findChild<QToolButton *>("alignLeft")->isChecked());  // leading is 0 for labels
  alignment->findChild<QToolButton *>("alignCenter")->click();
  EXPECT_EQ(l->alignment, vumo::TextAlign::Center);
  EXPECT_EQ(changes, 6);
  // Rows built again show the state.
  auto again = edit(l);
  EXPECT_TRUE(control<QCheckBox>(again, "Bold")->isChecked());
  EXPECT_TRUE(again[5].control->findChild<QToolButton *>("alignCenter")->isChecked());
  // Rebuilding the rows for the changed label reports nothing.
  EXPECT_EQ(built, 0);
}

TEST_F(EntryRowsTest, RichTextRows) {
  auto r = vumo::objectCast<vumo::RichText>(CreateNew("*widget.RichText"));
  auto rows = edit(r);
  auto *text = control<QPlainTextEdit>(rows, "Text");
  EXPECT_EQ(text->toPlainText(), "Rich Text");
  // The box takes markdown. A heading and a paragraph become segments whose joined text drops the
  // markup and the blank line, giving "Titlebody".
  text->setPlainText("# Title\n\nbody");
  EXPECT_EQ(richTextString(r->segments), "Titlebody");
  EXPECT_EQ(changes, 1);
  auto *wrapping = control<QComboBox>(rows, "Wrapping");
  EXPECT_EQ(wrapping->currentText(), "Off");
  // Index 2 of the wrapping combo maps to TextWrap::Break.
  wrapping->setCurrentIndex(2);
  EXPECT_EQ(r->wrapping, vumo::TextWrap::Break);
  EXPECT_EQ(changes, 2);
  r->wrapping = vumo::TextWrap::Word;
  EXPECT_EQ(control<QComboBox>(edit(r), "Wrapping")->currentText(), "Word");
  // Truncate is not in the combo's list, so rows rebuilt for it show Off.
  r->wrapping = vumo::TextWrap::Truncate;
  EXPECT_EQ(control<QComboBox>(edit(r), "Wrapping")->currentText(), "Off");
}

TEST_F(EntryRowsTest, CheckTicks) {
  auto c = vumo::objectCast<vumo::Check>(CreateNew("*widget.Check"));
  auto rows = edit(c);
  // Ticking the box sets checked and reports once; rows built again show the tick without
  // reporting.
  control<QCheckBox>(rows, "isChecked")->setChecked(true);
  EXPECT_TRUE(c->checked);
  EXPECT_EQ(changes, 1);
  auto again = edit(c);
  EXPECT_TRUE(control<QCheckBox>(again, "isChecked")->isChecked());
  EXPECT_EQ(built, 0);
}

TEST_F(EntryRowsTest, RadioGroupOptionsAndSelection) {
  auto r = vumo::objectCast<vumo::RadioGroup>(CreateNew("*widget.RadioGroup"));
  r->selected = "Option 1";
  auto rows = edit(r);
  EXPECT_EQ(built, 0);  // applying the current selection is not a change
  // The selection row is a RadioChoices with one button per option, in option order.
  auto *selector = dynamic_cast<RadioChoices *>(rows[1].control.get());
  ASSERT_NE(selector, nullptr);
  EXPECT_TRUE(selector->buttons()[0]->isChecked());

  selector->buttons()[1]->click();
  EXPECT_EQ(r->selected, "Option 2");
  EXPECT_EQ(changes, 1);
  selector->buttons()[1]->click();  // tapping the choice again clears it
  EXPECT_EQ(r->selected, "");
  EXPECT_EQ(changes, 2);

  // Options are one per line, and a trailing newline gives an empty last option: "a\nb\n" makes
  // three. The choice buttons follow the new list at once.
  control<QPlainTextEdit>(rows, "Options")->setPlainText("a\nb\n");
  EXPECT_EQ(r->options, (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(selector->buttons().size(), 3u);
  EXPECT_EQ(changes, 3);
  // Empty text still gives one empty option, not an empty list.
  control<QPlainTextEdit>(rows, "Options")->setPlainText("");
  EXPECT_EQ(r->options, (std::vector<std::string>{""}));
}

TEST_F(EntryRowsTest, SelectOptionsAndSelection) {
  auto s = vumo::objectCast<vumo::Select>(CreateNew("*widget.Select"));
  auto rows = edit(s);
  auto *choice = control<QComboBox>(rows, "Initial Option");
  // The combo holds the "(Select one)" placeholder at index 0 followed by the two options, so
  // option N is at index N. With nothing selected the index is -1.
  EXPECT_EQ(choice->count(), 3);
  EXPECT_EQ(choice->itemText(0), "(Select one)");
  EXPECT_EQ(choice->currentIndex(), -1);  // the placeholder shows
  choice->setCurrentIndex(2);
  EXPECT_EQ(s->selected, "Option 2");
  EXPECT_EQ(changes, 1);

  // New options rebuild the combo's items but keep the placeholder first, and keep the current
  // selection, which is also in the new list.
  control<QPlainTextEdit>(rows, "Options")->setPlainText("Option 2\nOther");
  EXPECT_EQ(s->options, (std::vector<std::string>{"Option 2", "Other"}));
  EXPECT_EQ(s->selected, "Option 2");  // the selection is not touched
  EXPECT_EQ(choice->itemText(0), "(Select one)");
  EXPECT_EQ(choice->count(), 3);
  EXPECT_EQ(choice->currentText(), "Option 2");
  EXPECT_EQ(changes, 2);

  choice->setCurrentIndex(0);  // "(Select one)" clears the selection
  EXPECT_EQ(s->selected, "");
  EXPECT_EQ(changes, 3);

  // A selection set directly on the object is shown by rows built afterwards, without a report.
  s->selected = "Other";
  auto again = edit(s);
  EXPECT_EQ(control<QComboBox>(again, "Initial Option")->currentText(), "Other");
  EXPECT_EQ(built, 0);
}

TEST_F(EntryRowsTest, ProgressBarValue) {
  auto p = vumo::objectCast<vumo::ProgressBar>(CreateNew("*widget.ProgressBar"));
  auto rows = edit(p);
  auto *value = control<QLineEdit>(rows, "Value");
  // The starting 0.1 is shown with six decimal places.
  EXPECT_EQ(value->text(), "0.100000");
  value->setText("0.5");
  EXPECT_EQ(p->value, 0.5);
  // None of these parse to a finite number, so the value stays 0.5: letters, NaN, negative
  // infinity, and 1e400, which overflows a double.
  for (const char *bad : {"abc", "NaN", "-Inf", "1e400"}) value->setText(bad);
  EXPECT_EQ(p->value, 0.5);
  EXPECT_EQ(changes, 5);  // unparsable text is still reported
  // The field keeps the typed text; it is not rewritten to the stored value.
  EXPECT_EQ(value->text(), "1e400");
}

TEST_F(EntryRowsTest, SliderValueAndOrientation) {
  auto s = vumo::objectCast<vumo::Slider>(CreateNew("*widget.Slider"));
  auto rows = edit(s);
  auto *value = control<QLineEdit>(rows, "Value");
  // 150 is clamped to the slider's max of 100, while the field keeps showing 150.
  value->setText("150");
  EXPECT_EQ(s->value, 100);
  EXPECT_EQ(value->text(), "150");
  value->setText("42.4");
  // 42.4 is stored as 42, a whole step.
  EXPECT_EQ(s->value, 42);
  value->setText("abc");
  EXPECT_EQ(s->value, 42);
  // Three setText calls, the clamped one and the unparsable one included, give three reports.
  EXPECT_EQ(changes, 3);
  control<QCheckBox>(rows, "Vertical")->setChecked(true);
  EXPECT_EQ(s->orientation, vumo::Orientation::Vertical);
  EXPECT_EQ(changes, 4);
}

TEST_F(EntryRowsTest, TextGridText) {
  auto g = vumo::objectCast<vumo::TextGrid>(CreateNew("*widget.TextGrid"));
  auto rows = edit(g);
  auto *text = control<QPlainTextEdit>(rows, "Text");
  EXPECT_EQ(text->toPlainText(), "ABCD \nEFGH");
  // Each line of the text becomes one grid row, so three lines give three rows that print back
  // unchanged.
  text->setPlainText("x\ny\nz");
  EXPECT_EQ(g->rows.size(), 3u);
  EXPECT_EQ(textGridText(g->rows), "x\ny\nz");
  EXPECT_EQ(changes, 1);
}

TEST_F(EntryRowsTest, RectangleRows) {
  auto r = vumo::objectCast<vumo::Rectangle>(CreateNew("*canvas.Rectangle"));
  r->cornerRadius = 7.6f;
  auto rows = edit(r);
  // Rectangle rows are Fill, Corner, Stroke and Color by position. The corner's number field shows
  // only the whole part, 7, while the slider beside it keeps 7.6.
  auto *corner = rows[1].control->findChild<QLineEdit *>("numberEntry");
  EXPECT_EQ(corner->text(), "7");
  EXPECT_NEAR(rows[1].control->findChild<ValueSlider *>()->currentValue(), 7.6, 1e-6);
  // The third row's number field sets the stroke width.
  rows[2].control->findChild<QLineEdit *>("numberEntry")->setText("40");
  EXPECT_EQ(r->strokeWidth, 40);
  EXPECT_EQ(changes, 1);
  // Colour fields take hex text. Six digits give an opaque colour; eight add the alpha as the last
  // pair, so "#00ff0080" gives alpha 0x80.
  rows[0].control->findChild<QLineEdit *>("colorEntry")->setText("#ff0000");
  EXPECT_EQ(r->fillColor, vumo::Color::nrgba(0xff, 0, 0, 0xff));
  rows[3].control->findChild<QLineEdit *>("colorEntry")->setText("#00ff0080");
  EXPECT_EQ(r->strokeColor, vumo::Color::nrgba(0, 0xff, 0, 0x80));
  EXPECT_EQ(changes, 3);
  // The fill field keeps the six-digit form it was given.
  EXPECT_EQ(rows[0].control->findChild<QLineEdit *>("colorEntry")->text(), "#ff0000");
}

TEST_F(EntryRowsTest, GradientRows) {
  auto g = vumo::objectCast<vumo::LinearGradient>(CreateNew("*canvas.LinearGradient"));
  auto rows = edit(g);
  EXPECT_EQ(rows[0].control->findChild<QLineEdit *>("colorEntry")->text(), "#ffffff");
  EXPECT_EQ(rows[1].control->findChild<QLineEdit *>("colorEntry")->text(), "#000000");  // no end colour
  // The angle row is itself the ValueSlider, not a container around it.
  auto *angle = dynamic_cast<ValueSlider *>(rows[2].control.get());
  ASSERT_NE(angle, nullptr);
  EXPECT_EQ(angle->currentValue(), 0);
  angle->userMoveTo(100);  // snaps to the step of 90
  EXPECT_EQ(g->angle, 90);
  EXPECT_EQ(changes, 1);
  rows[1].control->findChild<QLineEdit *>("colorEntry")->setText("#0000ff");
  EXPECT_EQ(g->endColor, vumo::Color::nrgba(0, 0, 0xff, 0xff));
  auto again = edit(g);
  // Rebuilt rows show the stored angle of 90.
  EXPECT_EQ(dynamic_cast<ValueSlider *>(again[2].control.get())->currentValue(), 90);

  auto radial = vumo::objectCast<vumo::RadialGradient>(CreateNew("*canvas.RadialGradient"));
  auto radialRows = edit(radial);
  radialRows[0].control->findChild<QLineEdit *>("colorEntry")->setText("#102030");
  EXPECT_EQ(radial->startColor, vumo::Color::nrgba(0x10, 0x20, 0x30, 0xff));
  // The count is 1 again because edit() reset it when the radial rows were built.
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tarvex::guibuilder
