// Go expressions and package lists of the plain widgets and graphics.

#include <gtest/gtest.h>

#include <functional>

#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/markdown.h"
#include "guibuilder/url_convert.h"
#include "test_support.h"

namespace tarvex::guibuilder {
namespace {

using Packages = std::vector<std::string>;

// Looks up the catalogue entry by the object's type string and fails the test when there is none.
// An entry without a Gostring function yields the text "(no template)", so a missing template
// shows up as a mismatched expression rather than a crash. Each call starts with a fresh GoDefs,
// so any named-object definitions it collects are discarded.
std::string goString(const vumo::ObjectPtr &obj, const vumo::ObjectMetadata &meta = {}) {
  GoDefs defs;
  const WidgetInfo *info = Lookup(obj->typeString());
  EXPECT_NE(info, nullptr);
  if (!info || !info->Gostring) return "(no template)";
  return info->Gostring(*obj, meta, defs);
}

// Returns the entry's own package list, or the single marker "(default)" when the type has no
// entry or no Packages function. An expected {"(default)"} in the cases below therefore means the
// widget declares no list of its own.
Packages packagesOf(const vumo::ObjectPtr &obj) {
  const WidgetInfo *info = Lookup(obj->typeString());
  return info && info->Packages ? info->Packages(*obj) : Packages{"(default)"};
}

// Builds a catalogue object from its type key, casts it to T and applies the optional change
// before the test sees it. A failed creation or cast is reported with the key and gives null,
// which the case loop stops on with ASSERT_NE.
template <class T>
std::shared_ptr<T> create(const char *key, std::function<void(T &)> change = {}) {
  auto obj = vumo::objectCast<T>(CreateNew(key));
  EXPECT_NE(obj, nullptr) << key;
  if (obj && change) change(*obj);
  return obj;
}

// One expectation: a label for failure messages, the object, the exact Go expression, and the
// packages in the order Packages returns them.
struct Case {
  const char *what;
  vumo::ObjectPtr obj;
  std::string code;
  Packages packages;
};

// InitOnce runs once for the whole suite, before any test here creates catalogue objects.
class GoStringTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitOnce(); }
};

TEST_F(GoStringTest, EveryPlainWidgetByteForByte) {
  using namespace vumo;
  // The default icon of a new widget.Icon, kept apart so it can be concatenated into the expected
  // text.
  const std::string helpIcon = "theme.HelpIcon()";
  const Case cases[] = {
      {"new button", create<Button>("*widget.Button"), R"(widget.NewButton("Button", func() {}))", {"widget"}},
      {"button with icon",
       create<Button>("*widget.Button", [](Button &b) { b.icon = iconResource("HelpIcon"); }),
       R"(widget.NewButtonWithIcon("Button", theme.HelpIcon(), func() {}))",
       {"widget", "theme"}},
      {"button with icon, high importance",
       create<Button>("*widget.Button",
                      [](Button &b) {
                        // A non-default importance moves the output from the NewButtonWithIcon
                        // call to a struct literal, where High prints as Importance: 1.
                        b.icon = iconResource("HelpIcon");
                        b.importance = Importance::High;
                      }),
       R"(&widget.Button{Text: "Button", Importance: 1, Icon: theme.HelpIcon(), Alignment: 0, OnTapped: func() {}})",
       {"widget", "theme"}},
      {"button, leading, no icon",
       create<Button>("*widget.Button", [](Button &b) { b.alignment = ButtonAlign::Leading; }),
       R"(&widget.Button{Text: "Button", Importance: 0, Alignment: 1, OnTapped: func() {}})",
       {"widget"}},
      {"button with a picture outside the registry",
       create<Button>("*widget.Button", [](Button &b) { b.icon = IconResource{"Icon.png"}; }),
       R"(widget.NewButtonWithIcon("Button", theme.BrokenImageIcon(), func() {}))",
       {"widget", "theme"}},
      {"new hyperlink", create<Hyperlink>("*widget.Hyperlink"),
       R"(widget.NewHyperlink("Link Text", &url.URL{Scheme:"https", Opaque:"", User:(*url.Userinfo)(nil), Host:"example.com", Path:"/", RawPath:"", OmitHost:false, ForceQuery:false, RawQuery:"", Fragment:"", RawFragment:""}))",
       {"widget", "net/url"}},
      {"hyperlink without address", create<Hyperlink>("*widget.Hyperlink", [](Hyperlink &h) { h.url.reset(); }),
       R"(widget.NewHyperlink("Link Text", (*url.URL)(nil)))", {"widget", "net/url"}},
      {"hyperlink with user information",
       create<Hyperlink>("*widget.Hyperlink", [](Hyperlink &h) { h.url = parseAddress("https://ann:pw@host/x"); }),
       R"(widget.NewHyperlink("Link Text", &url.URL{Scheme:"https", Opaque:"", User:url.UserPassword("ann", "pw"), Host:"host", Path:"/x", RawPath:"", OmitHost:false, ForceQuery:false, RawQuery:"", Fragment:"", RawFragment:""}))",
       {"widget", "net/url"}},
      {"new card", create<Card>("*widget.Card"),
       R"(widget.NewCard("Title", "Subtitle", widget.NewLabel("Content here")))", {"(default)"}},
      {"new entry", create<Entry>("*widget.Entry"),
       R"(&widget.Entry{Text: "", PlaceHolder: "Entry", MultiLine: false, Password: false})", {"(default)"}},
      {"multi-line preset", CreateNew("*widget.MultiLineEntry"),
       R"(&widget.Entry{Text: "", PlaceHolder: "Enter Some \nLong text \nHere", MultiLine: true, Password: false})",
       {"(default)"}},
      {"password preset", CreateNew("*widget.PasswordEntry"),
       R"(&widget.Entry{Text: "", PlaceHolder: "Password Entry", MultiLine: false, Password: true})", {"(default)"}},
      {"new icon", create<Icon>("*widget.Icon"), "widget.NewIcon(" + helpIcon + ")", {"widget", "theme"}},
      {"icon cleared", create<Icon>("*widget.Icon", [](Icon &i) { i.resource.reset(); }), "widget.NewIcon(nil)",
       {"widget"}},
      {"new label", create<Label>("*widget.Label"), R"(widget.NewLabel("Label"))", {"(default)"}},
      {"label, centred", create<Label>("*widget.Label", [](Label &l) { l.alignment = TextAlign::Center; }),
       R"(&widget.Label{Text: "Label", Alignment: 1, Wrapping: 0})", {"(default)"}},
      {"label, word wrap and bold",
       create<Label>("*widget.Label",
                     [](Label &l) {
                       // Word wrapping prints as Wrapping: 3, and bold adds a TextStyle field to
                       // the struct literal. The italic-only case below keeps the
                       // NewLabelWithStyle constructor instead.
                       l.wrapping = TextWrap::Word;
                       l.textStyle.bold = true;
                     }),
       R"(&widget.Label{Text: "Label", TextStyle: vumo.TextStyle{Bold:true, Italic:false, Monospace:false, Symbol:false, TabWidth:0, Underline:false}, Alignment: 0, Wrapping: 3})",
       {"(default)"}},
      {"label, italic only", create<Label>("*widget.Label", [](Label &l) { l.textStyle.italic = true; }),
       R"(widget.NewLabelWithStyle("Label", 0, vumo.TextStyle{Bold:false, Italic:true, Monospace:false, Symbol:false, TabWidth:0, Underline:false}))",
       {"(default)"}},
      {"new rich text", create<RichText>("*widget.RichText"), "widget.NewRichTextFromMarkdown(`Rich Text`)",
       {"(default)"}},
      {"rich text holding a back quote",
       create<RichText>("*widget.RichText", [](RichText &r) { r.segments = parseMarkdown("say `hi`"); }),
       R"(widget.NewRichTextFromMarkdown("say `hi`"))", {"(default)"}},
      {"new check", create<Check>("*widget.Check"), R"(widget.NewCheck("Tick it or don't", func(b bool) {}))",
       {"(default)"}},
      {"ticked check", create<Check>("*widget.Check", [](Check &c) { c.checked = true; }),
       R"(widget.NewCheck("Tick it or don't", func(b bool) {}))", {"(default)"}},
      {"new radio group", create<RadioGroup>("*widget.RadioGroup"),
       R"(widget.NewRadioGroup([]string{"Option 1", "Option 2"}, func(s string) {}))", {"(default)"}},
      {"radio group with selection and escaped options",
       create<RadioGroup>("*widget.RadioGroup",
                          [](RadioGroup &r) {
                            // The option holding a quote comes out escaped in the slice literal.
                            // The selection "c" does not appear in the output, whereas a Select
                            // with a selection switches to a struct literal with a Selected field.
                            r.options = std::vector<std::string>{"a\"b", "c"};
                            r.selected = "c";
                          }),
       R"(widget.NewRadioGroup([]string{"a\"b", "c"}, func(s string) {}))", {"(default)"}},
      {"radio group without options", create<RadioGroup>("*widget.RadioGroup", [](RadioGroup &r) { r.options.reset(); }),
       R"(widget.NewRadioGroup([]string{}, func(s string) {}))", {"(default)"}},
      {"new select", create<Select>("*widget.Select"),
       R"(widget.NewSelect([]string{"Option 1", "Option 2"}, func(s string) {}))", {"(default)"}},
      {"select with selection", create<Select>("*widget.Select", [](Select &s) { s.selected = "Option 2"; }),
       R"(&widget.Select{Options: []string{"Option 1", "Option 2"}, Selected: "Option 2", OnChanged: func(s string) {}})",
       {"(default)"}},
      {"spacer", CreateNew("*layout.Spacer"), "layout.NewSpacer()", {"layout"}},
      {"date entry", CreateNew("*widget.DateEntry"), "widget.NewDateEntry()", {"(default)"}},
      {"progress bar", CreateNew("*widget.ProgressBar"), "&widget.ProgressBar{Value: 0.100000}", {"(default)"}},
      {"separator", CreateNew("*widget.Separator"), "widget.NewSeparator()", {"(default)"}},
      {"new slider", CreateNew("*widget.Slider"),
       "&widget.Slider{Min:0, Max:100, Value:0.000000, Orientation: widget.Horizontal}", {"(default)"}},
      {"vertical slider at 42",
       create<Slider>("*widget.Slider",
                      [](Slider &s) {
                        // The value prints with six decimals (42.000000) and the orientation as
                        // widget.Vertical.
                        s.value = 42;
                        s.orientation = Orientation::Vertical;
                      }),
       "&widget.Slider{Min:0, Max:100, Value:42.000000, Orientation: widget.Vertical}", {"(default)"}},
      {"text grid", CreateNew("*widget.TextGrid"), R"(widget.NewTextGridFromString("ABCD \nEFGH"))", {"(default)"}},
  };
  // Each case checks both the expression and the packages. ASSERT_NE ends the loop on a null
  // object because the calls after it dereference the object.
  for (const Case &c : cases) {
    ASSERT_NE(c.obj, nullptr) << c.what;
    EXPECT_EQ(goString(c.obj), c.code) << c.what;
    EXPECT_EQ(packagesOf(c.obj), c.packages) << c.what;
  }
}

TEST_F(GoStringTest, TextsAreEscapedAsGoQuotesThem) {
  // One label is reused, and each case overwrites its text before printing.
  auto label = create<vumo::Label>("*widget.Label");
  struct {
    std::string text, code;
  } cases[] = {
      {"say \"hi\"", R"(widget.NewLabel("say \"hi\""))"},
      {"two\nlines", R"(widget.NewLabel("two\nlines"))"},
      {"back\\slash", R"(widget.NewLabel("back\\slash"))"},
      {"tab\there\r", R"(widget.NewLabel("tab\there\r"))"},
      {"caf\xc3\xa9 \xe2\x82\xac", "widget.NewLabel(\"caf\xc3\xa9 \xe2\x82\xac\")"},
      {"bad \xff byte", R"(widget.NewLabel("bad \xff byte"))"},
  };
  // Valid UTF-8 such as the accented letter and the euro sign passes through unchanged. The
  // invalid byte 0xff is written as the four characters \xff.
  for (const auto &c : cases) {
    label->text = c.text;
    EXPECT_EQ(goString(label), c.code);
  }
  // The subtitle goes through the same escaping: the quote becomes \" and the line break becomes
  // \n.
  auto card = create<vumo::Card>("*widget.Card", [](vumo::Card &c) { c.subtitle = "a\"\nb"; });
  EXPECT_EQ(goString(card), R"(widget.NewCard("Title", "a\"\nb", widget.NewLabel("Content here")))");
}

TEST_F(GoStringTest, ButtonActionComesFromTheProperties) {
  auto button = CreateNew("*widget.Button");
  vumo::ObjectMetadata meta;
  // A non-empty OnTapped value in the object's metadata is used verbatim as the callback. An empty
  // value falls back to the empty func literal.
  meta.ensure(*button)["OnTapped"] = "g.tapped";
  EXPECT_EQ(goString(button, meta), R"(widget.NewButton("Button", g.tapped))");
  meta.ensure(*button)["OnTapped"] = "";
  EXPECT_EQ(goString(button, meta), R"(widget.NewButton("Button", func() {}))");
}

TEST_F(GoStringTest, NamedObjectsAreDefinedAndReferred) {
  auto entry = CreateNew("*widget.Entry");
  vumo::ObjectMetadata meta;
  meta.ensure(*entry)["name"] = "weight";
  GoDefs defs;
  // A name in the metadata makes Gostring return the reference g.<name> and record the full
  // expression once in defs under that name, so the definition can be emitted separately.
  EXPECT_EQ(Lookup("*widget.Entry")->Gostring(*entry, meta, defs), "g.weight");
  ASSERT_EQ(defs.size(), 1u);
  EXPECT_EQ(defs.entries()[0].first, "weight");
  EXPECT_EQ(defs.entries()[0].second, R"(&widget.Entry{Text: "", PlaceHolder: "Entry", MultiLine: false, Password: false})");
}

// Canvas graphics have no Gostring template, so their text comes from fallbackPrint. It lists
// every field, prints colours as color.Gray16 or color.NRGBA literals with hex components, and
// prints an unset colour as nil.
TEST_F(GoStringTest, GraphicsPrintByReflection) {
  auto rect = CreateNew("*canvas.Rectangle");
  EXPECT_FALSE(Lookup("*canvas.Rectangle")->Gostring);
  EXPECT_EQ(fallbackPrint(*rect),
            "&canvas.Rectangle{FillColor:color.Gray16{Y:0x0}, StrokeColor:color.Gray16{Y:0x0}, StrokeWidth:0, "
            "CornerRadius:0}");
  auto gradient = vumo::objectCast<vumo::LinearGradient>(CreateNew("*canvas.LinearGradient"));
  // NRGBA components print in hex (0xff, 0x0, 0x10, 0x80), while the angle prints as the plain
  // number 90.
  gradient->endColor = vumo::Color::nrgba(0xff, 0, 0x10, 0x80);
  gradient->angle = 90;
  EXPECT_EQ(fallbackPrint(*gradient),
            "&canvas.LinearGradient{StartColor:color.Gray16{Y:0xffff}, EndColor:color.NRGBA{R:0xff, G:0x0, B:0x10, "
            "A:0x80}, Angle:90}");
  auto radial = vumo::objectCast<vumo::RadialGradient>(CreateNew("*canvas.RadialGradient"));
  // 0.25 prints without trailing zeros, unlike the six-decimal slider values. The radial
  // gradient's end colour is unset, so it prints as nil.
  radial->centerOffsetX = 0.25;
  EXPECT_EQ(fallbackPrint(*radial),
            "&canvas.RadialGradient{StartColor:color.Gray16{Y:0xffff}, EndColor:nil, CenterOffsetX:0.25, "
            "CenterOffsetY:0}");
  // All three graphic types need the canvas and image/color packages, in that order.
  for (const char *key : {"*canvas.Rectangle", "*canvas.LinearGradient", "*canvas.RadialGradient"}) {
    EXPECT_EQ(packagesOf(CreateNew(key)), (Packages{"canvas", "image/color"})) << key;
  }
}

TEST(EscapeLabel, PlainTextsOnlyGetQuotesAndLineBreaksEscaped) {
  // The two quotes become \" and the newline becomes \n; an empty text stays empty.
  EXPECT_EQ(escapeLabel("a \"b\"\nc"), "a \\\"b\\\"\\nc");
  EXPECT_EQ(escapeLabel(""), "");
  // Printable and invisible runes stay as typed.
  EXPECT_EQ(escapeLabel("zero\u200bwidth soft\u00adhyphen \u00e9 \U0001F600"),
            "zero\u200bwidth soft\u00adhyphen \u00e9 \U0001F600");
}

// Go reads every escaped text back as the original bytes.
TEST(EscapeLabel, GoReadsTheLiteralBack) {
  // The texts cover quotes and backslashes, CR LF, an embedded NUL (the explicit length 8 keeps it
  // in the string), control bytes, invalid UTF-8 and multi-byte sequences.
  const std::string texts[] = {
      "plain", "quote \" and \\ backslash", "line\nbreak\r\n", std::string("nul\0byte", 8), "tab\tbell\a\x7f",
      "bad \xff\xfe utf8 \xc3", "bom \xef\xbb\xbf inside", "c1 \xc2\x85 control", "emoji \xf0\x9f\x98\x80",
  };
  // The generated Go program prints each escaped literal as hex with %x, and the expected output
  // is the hex of the original bytes. Any escape that Go reads back differently therefore shows up
  // as a differing line.
  std::string program = "package main\n\nimport \"fmt\"\n\nfunc main() {\n";
  std::string expected;
  for (const std::string &t : texts) {
    program += "\tfmt.Printf(\"%x\\n\", \"" + escapeLabel(t) + "\")\n";
    expected += QByteArray::fromStdString(t).toHex().toStdString() + "\n";
  }
  program += "}\n";
  // A failed run reports its error output together with the generated program.
  const test::GoRun run = test::runGo(QByteArray::fromStdString(program));
  ASSERT_TRUE(run.ok) << run.err.toStdString() << program;
  EXPECT_EQ(run.out.toStdString(), expected);
}

}  // namespace
}  // namespace tarvex::guibuilder
