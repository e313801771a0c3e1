/*
 * Tests reading and writing a window design file. DecodeWindow parses JSON into a Window with its
 * size, title and screen flags, its screens with their object trees, and a Metadata store of
 * property tables per object. encodeWindowText and EncodeWindow write it back as indented JSON
 * with sorted members and a product block. The local decode and encode helpers wrap the
 * Result-returning calls and record a test failure on error. The tests cover which settings are
 * written, how sizes are read, which shapes are refused, the limits of 200 nested objects and
 * kMaxJsonDepth, and that saving a saved file gives the same bytes.
 */
#include "model/gui_definition.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "guibuilder/objectformat_writer.h"
#include "platform/error_log.h"
#include "test_support.h"
#include "vumo/tree.h"

namespace tarvex::model {
namespace {

using namespace vumo;

// Returns null after flagging the failure, so callers must still assert on the pointer before
// using it.
WindowPtr decode(const QByteArray &text) {
  auto r = DecodeWindow(text);
  EXPECT_TRUE(r.ok()) << r.error().message().toStdString();
  return r.ok() ? r.value() : nullptr;
}

// Returns an empty string on failure, which makes any later comparison of the text fail too.
std::string encode(Window &w) {
  auto r = encodeWindowText(w);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value().toStdString() : std::string();
}

TEST(GuiDefinitionFile, WindowWithoutScreensIsWrittenInFull) {
  Window w;
  w.Width = 640;
  w.Height = 480;
  // With no screens the writer still emits an empty "Screens" array and the product block with
  // Version "1". Members appear in sorted order.
  EXPECT_EQ(encode(w),
            "{\n"
            "  \"Metadata\": {\n"
            "    \"height\": 480,\n"
            "    \"width\": 640\n"
            "  },\n"
            "  \"Screens\": [],\n"
            "  \"Tarvex\": {\n"
            "    \"Version\": \"1\"\n"
            "  }\n"
            "}\n");
}

TEST(GuiDefinitionFile, SettingsAreWrittenOnlyWhenSet) {
  struct Case {
    float width, height;
    QString title;
    bool fixed, full;
    const char *metadata;
  };
  const Case cases[] = {
      {0, 480, {}, false, false, "{\n    \"height\": 480\n  }"},
      {0, 0, {}, false, false, "{}"},
      {300.75f, -20.5f, {}, false, false, "{\n    \"height\": -20,\n    \"width\": 300\n  }"},
      {1, 2, QStringLiteral("A <b> & c"), true, true,
       "{\n    \"fixedsize\": true,\n    \"fullscreen\": true,\n    \"height\": 2,\n    \"title\": \"A \\u003cb\\u003e "
       "\\u0026 c\",\n    \"width\": 1\n  }"},
  };
  for (const Case &c : cases) {
    Window w;
    w.Width = c.width;
    w.Height = c.height;
    w.Title = c.title;
    w.FixedSize = c.fixed;
    w.FullScreen = c.full;
    const std::string text = encode(w);
    // Only the text up to the "Screens" member is compared, which is the whole "Metadata" block.
    EXPECT_EQ(text.substr(0, text.find("\n  \"Screens\"")), std::string("{\n  \"Metadata\": ") + c.metadata + ",")
        << text;
    WindowPtr back = decode(QByteArray::fromStdString(text));
    ASSERT_TRUE(back);
    // Reading back gives the truncated values, not the fractional ones that were set.
    EXPECT_EQ(back->Width, std::trunc(c.width));
    EXPECT_EQ(back->Height, std::trunc(c.height));
    EXPECT_EQ(back->Title, c.title);
    EXPECT_EQ(back->FixedSize, c.fixed);
    EXPECT_EQ(back->FullScreen, c.full);
  }
}

TEST(GuiDefinitionFile, SizesReadFromNumbersAndTexts) {
  struct Case {
    const char *value;
    float want;
  };
  // Numbers are truncated, so 200.9 reads as 200 and -3.7 as -3. A text counts only if it holds a
  // plain integer, so "20x", "1e3", an empty text and an integer past the range all read as 0. A
  // huge bare number is not read as 0 but as the capped value 9.223372e18.
  const Case cases[] = {{"200", 200}, {"\"200\"", 200}, {"200.9", 200}, {"-3.7", -3}, {"\"20x\"", 0},
                        {"\"1e3\"", 0}, {"\"\"", 0}, {"\"99999999999999999999\"", 0}, {"1e300", 9.223372e18f}};
  for (const Case &c : cases) {
    WindowPtr w = decode(QByteArray(R"({"Screens": [], "Metadata": {"width": )") + c.value + "}}");
    ASSERT_TRUE(w) << c.value;
    EXPECT_EQ(w->Width, c.want) << c.value;
  }
}

TEST(GuiDefinitionFile, MissingMetadataAndProductBlockAreAccepted) {
  // "Metadata" may be missing, the "Tarvex" block may be absent or not an object, and unknown
  // metadata members are ignored. Every case reads as an all-default window.
  for (const char *text : {R"({"Screens": []})", R"({"Tarvex": {"Version": "7"}, "Screens": []})",
                           R"({"Tarvex": 5, "Screens": [], "Metadata": {"fixedsize": false, "other": [1]}})"}) {
    WindowPtr w = decode(text);
    ASSERT_TRUE(w) << text;
    EXPECT_EQ(w->Width, 0);
    EXPECT_EQ(w->Height, 0);
    EXPECT_TRUE(w->Title.isEmpty());
    EXPECT_FALSE(w->FixedSize);
    EXPECT_FALSE(w->FullScreen);
    EXPECT_TRUE(w->Screens.empty());
  }
}

TEST(GuiDefinitionFile, ShapesOtherThanAWindowAreRefused) {
  // Refused shapes include the top level not being an object, "Screens" missing or not an array, a
  // screen without an object "Object", metadata of the wrong type, a null title, a boolean size
  // and a number out of range. Each refusal must carry a message.
  const char *cases[] = {
      "",
      "{",
      "null",
      "[]",
      "\"text\"",
      "{}",
      R"({"Screens": {}})",
      R"({"Screens": [5]})",
      R"({"Screens": [{"Name": "x"}]})",
      R"({"Screens": [{"Object": [1]}]})",
      R"({"Screens": [], "Metadata": []})",
      R"({"Screens": [], "Metadata": {"fixedsize": 1}})",
      R"({"Screens": [], "Metadata": {"title": null}})",
      R"({"Screens": [], "Metadata": {"width": true}})",
      R"({"Screens": [], "Metadata": {"height": 1e400}})",
  };
  for (const char *text : cases) {
    auto r = DecodeWindow(QByteArray(text));
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_FALSE(r.error().message().isEmpty()) << text;
  }
  // Putting kMaxJsonDepth arrays inside the screen object's member goes past the reader's nesting
  // limit.
  QByteArray deep = QByteArray(R"({"Screens": [{"Object": {"x": )") + QByteArray(kMaxJsonDepth, '[') +
                    QByteArray(kMaxJsonDepth, ']') + "}}]}";
  EXPECT_FALSE(DecodeWindow(deep).ok());
}

TEST(GuiDefinitionFile, OnlyTheFirstValueIsRead) {
  // Leading spaces are skipped, and anything after the first complete value is ignored. Braces and
  // a quote inside the title text do not end the value early.
  WindowPtr w = decode(R"( {"Screens": [], "Metadata": {"title": "a}\"{"}} trailing {"not": json)");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Title, QStringLiteral("a}\"{"));
}

TEST(GuiDefinitionFile, InvalidUtf8ReadsAsReplacementCharacters) {
  WindowPtr w = decode("{\"Screens\": [], \"Metadata\": {\"title\": \"a\xff\xfe b\"}}");
  ASSERT_TRUE(w);
  // Each of the two invalid bytes becomes its own U+FFFD replacement character.
  EXPECT_EQ(w->Title, QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD b"));
}

TEST(GuiDefinitionFile, ScreenNamesAreNotRead) {
  WindowPtr w = decode(R"({"Screens": [{"Object": {"Type": "*vumo.Container", "Layout": "VBox"}, "Name": "Home"}]})");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Screens.size(), 1u);
  EXPECT_TRUE(w->Screens[0]->Name.isEmpty());
  // The name dropped on read is written back as an empty string, not left out.
  EXPECT_NE(encode(*w).find("\"Name\": \"\"\n"), std::string::npos);
}

TEST(GuiDefinitionFile, ScreensShareOneMetadataAndLaterOnesAreWrittenBackUnchanged) {
  // The test data file holds two screens, and the second holds a card.
  const QByteArray text = tarvex::test::readFile(tarvex::test::dataDir() + "/gui/two_screens.gui.json");
  ASSERT_FALSE(text.isEmpty());
  platform::ErrorLogCapture log;
  WindowPtr w = decode(text);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Screens.size(), 2u);
  for (const ScreenPtr &s : w->Screens) {
    ASSERT_TRUE(s->Object);
    // Every object reached, down to cards but not inside them, must have a property table in the
    // window's one shared Metadata store.
    walkTree(s->Object, [&](const ObjectPtr &o, const Object *) {
      EXPECT_TRUE(w->Metadata.contains(*o)) << o->typeString();
      // A card's content gets no table of its own.
      return o->kind() == Kind::Card ? WalkAction::SkipChildren : WalkAction::Continue;
    });
  }
  // The second screen's card is read (its content can't be), yet the file
  // keeps the screen as it was: content, unknown members, name and order.
  const std::string out = encode(*w);
  // The second screen is written back unchanged: its card content, its unknown "custom" member,
  // its "Name" placed before "Object", and a number in the 1e+21 form.
  EXPECT_NE(out.find("\"Text\": \"inside the card\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"custom\": \"kept\""), std::string::npos);
  EXPECT_NE(out.find("\"Name\": \"Second\",\n      \"Object\""), std::string::npos);
  EXPECT_NE(out.find("1e+21"), std::string::npos);
}

TEST(GuiDefinitionFile, GreyColoursAndTheTreeSurviveAReload) {
  Window w;
  auto root = make<Container>();
  root->layout = Layout::of(LayoutKind::VBox);
  auto rect = make<Rectangle>();
  rect->fillColor = Color::white();
  rect->strokeColor = Color::black();
  root->objects.push_back(rect);
  w.Metadata.set(*rect, {{"name", "bg"}});
  // One rectangle inside a vertical box, with a "name" property, so both the colours and the
  // Metadata table must survive a reload.
  w.Screens.push_back(std::make_shared<Screen>(Screen{root, {}, std::nullopt}));
  const std::string first = encode(w);

  WindowPtr back = decode(QByteArray::fromStdString(first));
  ASSERT_TRUE(back);
  auto c = objectCast<Container>(back->Screens.at(0)->Object);
  ASSERT_TRUE(c);
  auto r = objectCast<Rectangle>(c->objects.at(0));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->fillColor, Color::white());
  EXPECT_EQ(r->strokeColor, Color::black());
  EXPECT_EQ(property(*back->Metadata.find(*r), "name"), "bg");
  const std::string second = encode(*back);
  WindowPtr again = decode(QByteArray::fromStdString(second));
  ASSERT_TRUE(again);
  // Only the second and third saves are compared: from the second save on, the bytes must not
  // change.
  EXPECT_EQ(encode(*again), second);
  // A grey colour is written in the grey form with a 16-bit "Y" component, here 65535 for white.
  EXPECT_NE(second.find("\"FillColor\": {\n                \"Y\": 65535\n"), std::string::npos) << second;
}

TEST(GuiDefinitionFile, WriteErrorsAreReturned) {
  Window w;
  QBuffer readOnly;
  readOnly.open(QIODevice::ReadOnly);
  // A device opened only for reading makes the write fail.
  EXPECT_TRUE(EncodeWindow(w, readOnly).failed());

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_FALSE(EncodeWindow(w, buffer).failed());
  // Writing to a device gives the same bytes as encodeWindowText.
  EXPECT_EQ(buffer.data().toStdString(), encode(w));
}

TEST(GuiDefinitionFile, ReaderFromADevice) {
  QBuffer buffer;
  buffer.setData(R"({"Screens": [], "Metadata": {"title": "dev"}})");
  // A device that has not been opened is refused even though it holds valid data.
  EXPECT_FALSE(DecodeWindow(buffer).ok());  // not open
  buffer.open(QIODevice::ReadOnly);
  auto r = DecodeWindow(buffer);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value()->Title, QStringLiteral("dev"));
}

}  // namespace
}  // namespace tarvex::model

namespace tarvex::model {
namespace {

// Containers nested `depth` deep with a named label in the innermost.
QByteArray nested(int depth) {
  // nested(depth) builds depth objects: the innermost label and depth - 1 containers around it.
  // For example, nested(3) gives a container holding a container holding the label.
  QByteArray obj = R"({"Type":"*widget.Label","Name":"deepest","Struct":{"Text":"inside"}})";
  for (int i = 1; i < depth; ++i) obj = R"({"Type":"*vumo.Container","Layout":"VBox","Objects":[)" + obj + "]}";
  return R"({"Screens":[{"Object":)" + obj + "}]}";
}

// Counts depth in objects with the root as 1, going down only through Container children. Any
// other kind counts at its own level but its insides are not visited.
int depthOf(const ObjectPtr &root) {
  int deepest = 0;
  std::function<void(const ObjectPtr &, int)> walk = [&](const ObjectPtr &o, int d) {
    deepest = std::max(deepest, d);
    if (auto *c = objectCast<Container>(o.get()))
      for (const ObjectPtr &child : c->objects) walk(child, d + 1);
  };
  walk(root, 1);
  return deepest;
}

// A design is either kept whole through a save or refused when read: never cut.
TEST(GuiDefinitionLimits, DeepDesignsAreKeptWholeOrRefused) {
  platform::ErrorLogCapture log;
  // Exactly 200 levels is accepted, and after a save and a reload the tree is still 200 deep,
  // label included.
  WindowPtr deepest = decode(nested(200));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(depthOf(deepest->Screens.front()->Object), 200);
  const std::string saved = encode(*deepest);
  EXPECT_NE(saved.find("\"deepest\""), std::string::npos);
  WindowPtr again = decode(QByteArray::fromStdString(saved));
  ASSERT_TRUE(again);
  EXPECT_EQ(depthOf(again->Screens.front()->Object), 200);

  // One level more than 200 is refused outright rather than cut short, with a message naming the
  // limit.
  for (int depth : {201, 250}) {
    auto r = DecodeWindow(nested(depth));
    ASSERT_FALSE(r.ok()) << depth;
    EXPECT_TRUE(r.error().message().contains("nested more than 200")) << r.error().message().toStdString();
  }
  // Tabs inside tabs take the most JSON levels per object: the deepest such
  // design that opens still reads back after a save.
  QByteArray tabs = R"({"Type":"*widget.Label"})";
  // 199 tab wrappers around the label make 200 objects. Each wrapper adds four JSON levels: the
  // object, "Struct", the "Items" array and the item.
  for (int i = 1; i < 200; ++i)
    tabs = R"({"Type":"*container.AppTabs","Struct":{"Items":[{"Text":"t","Content":)" + tabs + "}]}}";
  WindowPtr tabbed = decode(R"({"Screens":[{"Object":)" + tabs + "}]}");
  ASSERT_TRUE(tabbed);
  const std::string tabbedText = encode(*tabbed);
  WindowPtr tabbedAgain = decode(QByteArray::fromStdString(tabbedText));
  ASSERT_TRUE(tabbedAgain);
  EXPECT_EQ(encode(*tabbedAgain), tabbedText);

  // Past the JSON depth limit the file is refused too, with the reader's words.
  auto tooDeep = DecodeWindow(nested(400));
  // Only a non-empty message is required here, not the "nested more than 200" wording.
  ASSERT_FALSE(tooDeep.ok());
  EXPECT_FALSE(tooDeep.error().message().isEmpty());
}

// A save followed by a save gives the same bytes, and what a save writes reads.
TEST(GuiDefinitionResave, SecondSaveEqualsTheFirst) {
  // The cases cover containers with no layout, with an unknown layout and with conflicting layout
  // properties, rich text with and without segments including a null URL and a bare number, and a
  // screen whose root has no type.
  const char *cases[] = {
      // a container without a layout, and with one outside the table
      R"({"Screens":[{"Object":{"Type":"*vumo.Container","Objects":[{"Type":"*widget.Label","Struct":{}}]}}]})",
      R"({"Screens":[{"Object":{"Type":"*vumo.Container","Layout":"Bogus","Objects":null}}]})",
      R"({"Screens":[{"Object":{"Type":"*vumo.Container","Layout":"Bogus","Properties":{"layout":"Bogus"}}}]})",
      R"({"Screens":[{"Object":{"Type":"*vumo.Container","Layout":7,"Properties":{"dir":"horizontal"}}}]})",
      R"({"Screens":[{"Object":{"Type":"*vumo.Container","Layout":"HBox","Properties":{"layout":"VBox","dir":"x"}}}]})",
      // rich text: the default's styled segment, and segments with their styles
      R"({"Screens":[{"Object":{"Type":"*widget.RichText","Struct":{}}}]})",
      R"({"Screens":[{"Object":{"Type":"*widget.RichText","Struct":{"Segments":[{"Style":{"Alignment":9,"ColorName":"primary","Inline":true,"SizeName":"headingText"},"Text":"a"},{"URL":null},7]}}}]})",
      // a screen whose root has no type is written back as it was read
      R"({"Screens":[{"Object":{"Name":"x","Objects":[]},"Name":"first"},{"Object":{"Type":"*widget.Label"}}]})",
  };
  // Each case decodes, encodes, decodes and encodes again. The second text must equal the first,
  // and both log captures are set up fresh for each case.
  for (const char *text : cases) {
    platform::ErrorLogCapture log;
    platform::StandardLogCapture standard;
    WindowPtr first = decode(text);
    ASSERT_TRUE(first) << text;
    const std::string once = encode(*first);
    WindowPtr second = decode(QByteArray::fromStdString(once));
    ASSERT_TRUE(second) << once;
    EXPECT_EQ(encode(*second), once) << text;
  }
}

TEST(GuiDefinitionResave, RichTextKeepsItsSegmentStyles) {
  platform::ErrorLogCapture log;
  WindowPtr w = decode(
      R"({"Screens":[{"Object":{"Type":"*widget.RichText","Struct":{"Segments":[{"Style":{"Alignment":1,"ColorName":"primary","Inline":true,"SizeName":"headingText","TextStyle":{"Bold":true}},"Text":"a"}]}}}]})");
  ASSERT_TRUE(w);
  auto *rich = objectCast<RichText>(w->Screens.front()->Object.get());
  ASSERT_TRUE(rich);
  ASSERT_EQ(rich->segments.size(), 1u);
  const RichTextStyle &style = rich->segments.front().style;
  // An "Alignment" of 1 reads as TextAlign::Center, and "Inline" lands in inlineStyle.
  EXPECT_EQ(style.alignment, TextAlign::Center);
  EXPECT_EQ(style.colorName, "primary");
  EXPECT_TRUE(style.inlineStyle);
  EXPECT_EQ(style.sizeName, "headingText");
  EXPECT_TRUE(style.textStyle.bold);
}

TEST(GuiDefinitionResave, ContainersWithoutAKnownLayoutReadAsVBox) {
  platform::ErrorLogCapture log;
  // Each record is paired with the property table expected after reading. A missing or unknown
  // layout gives "dir" vertical, with "layout" as VBox or as the unknown name. HBox gives
  // horizontal. An existing "layout" property wins over the "Layout" member, and no "dir" is added
  // then.
  const std::pair<const char *, ObjectProperties> cases[] = {
      {R"({"Type":"*vumo.Container"})", {{"dir", "vertical"}, {"layout", "VBox"}}},
      {R"({"Type":"*vumo.Container","Layout":"Bogus"})", {{"dir", "vertical"}, {"layout", "Bogus"}}},
      {R"({"Type":"*vumo.Container","Layout":"HBox"})", {{"dir", "horizontal"}, {"layout", "HBox"}}},
      {R"({"Type":"*vumo.Container","Layout":"Stack","Properties":{"layout":"Max"}})", {{"layout", "Max"}}},
  };
  for (const auto &[record, table] : cases) {
    WindowPtr w = decode(QByteArray(R"({"Screens":[{"Object":)") + record + "}]}");
    ASSERT_TRUE(w) << record;
    const ObjectPtr &root = w->Screens.front()->Object;
    ASSERT_TRUE(root) << record;
    const ObjectProperties *props = w->Metadata.find(*root);
    ASSERT_TRUE(props) << record;
    EXPECT_EQ(*props, table) << record;
  }
}

}  // namespace
}  // namespace tarvex::model
