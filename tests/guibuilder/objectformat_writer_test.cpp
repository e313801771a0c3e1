/*
 * Tests of EncodeMap, which turns a vumo object tree and its ObjectMetadata property tables into a
 * JSON value. The sample tree of every kind is checked byte for byte against a golden file via
 * expectGolden; single objects are checked as compact text for how names, actions, container
 * properties, icons, colours and entry presets are written. The last cases check that encoding
 * leaves the tree unchanged, adds an empty table only for objects it reaches and turns a null root
 * into JSON null.
 */
#include "guibuilder/objectformat_writer.h"

#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"
#include "sample_trees.h"
#include "test_support.h"
#include "vumo/tree.h"

namespace tarvex::guibuilder {
namespace {

using gocompat::JsonValue;
using namespace vumo;

// The newline matches the golden file's final line end.
std::string indented(const JsonValue &v) { return gocompat::marshalJsonIndent(v).text + "\n"; }
std::string compact(const JsonValue &v) { return gocompat::marshalJson(v).text; }

std::string golden(const char *name) {
  return tarvex::test::readFile(tarvex::test::dataDir() + "/gui/golden/" + name).toStdString();
}

// Compares with a golden file; on a difference the actual bytes go beside the
// build's binaries as <name>.actual for review.
void expectGolden(const std::string &actual, const char *name) {
  const std::string want = golden(name);
  EXPECT_EQ(actual, want) << "golden file " << name;
  // The .actual file is written only on a difference, so a passing run leaves none behind.
  if (actual != want) {
    tarvex::test::writeFile(qEnvironmentVariable("TARVEX_BINARY_DIR") + "/golden/" + name + ".actual",
                            QByteArray::fromStdString(actual));
  }
}

// Every kind, every field away from its default, byte for byte.
TEST(ObjectFormatWriter, AllKindsMatchTheGoldenBytes) {
  ObjectMetadata meta;
  ObjectPtr root = test::allKindsTree(meta);
  expectGolden(indented(EncodeMap(root, meta)), "writer_all_kinds.json");
}

TEST(ObjectFormatWriter, NameAndActionsFollowThePropertyTable) {
  struct Case {
    ObjectProperties props;
    const char *want;
  };
  // An empty name is not written, a bare "On" and "layout" are left out while "Onx" is an action,
  // and actions come out sorted by key.
  const Case cases[] = {
      {{}, R"({"Type":"*widget.Separator","Struct":{"Hidden":false}})"},
      {{{"name", ""}}, R"({"Type":"*widget.Separator","Struct":{"Hidden":false}})"},
      {{{"name", "sep"}, {"On", "x"}, {"Onx", "y"}, {"layout", "HBox"}},
       R"({"Type":"*widget.Separator","Name":"sep","Actions":{"Onx":"y"},"Struct":{"Hidden":false}})"},
      {{{"OnTapped", "b()"}, {"OnChanged", "a()"}},
       R"j({"Type":"*widget.Separator","Actions":{"OnChanged":"a()","OnTapped":"b()"},"Struct":{"Hidden":false}})j"},
  };
  for (const Case &c : cases) {
    ObjectMetadata meta;
    auto sep = make<Separator>();
    meta.set(*sep, c.props);
    EXPECT_EQ(compact(EncodeMap(sep, meta)), c.want);
  }
}

TEST(ObjectFormatWriter, ObjectsThatAreNotWidgetsNeverHaveActions) {
  ObjectMetadata meta;
  auto rect = make<Rectangle>();
  auto spacer = make<Spacer>();
  meta.set(*rect, {{"name", "bg"}, {"OnTapped", "x()"}});
  meta.set(*spacer, {{"OnTapped", "x()"}});
  // The rectangle's name is written but its OnTapped action is not.
  EXPECT_EQ(compact(EncodeMap(rect, meta)),
            R"j({"Type":"*canvas.Rectangle","Name":"bg","Struct":{"Hidden":false,"FillColor":null,)j"
            R"j("StrokeColor":null,"StrokeWidth":0,"CornerRadius":0}})j");
  // The spacer has no action written and no Hidden field.
  EXPECT_EQ(compact(EncodeMap(spacer, meta)),
            R"j({"Type":"*layout.Spacer","Struct":{"FixHorizontal":false,"FixVertical":false}})j");
}

TEST(ObjectFormatWriter, ContainerRecordEdges) {
  ObjectMetadata meta;
  auto empty = make<Container>();
  // An empty container writes "Objects" as null and no Layout member.
  EXPECT_EQ(compact(EncodeMap(empty, meta)), R"j({"Type":"*vumo.Container","Objects":null})j");

  auto grid = make<Container>();
  grid->layout = Layout::of(LayoutKind::Grid);
  grid->layout.gridByRows = true;
  meta.set(*grid, {{"layout", "Grid"}, {"grid_type", "Rows"}, {"name", "g"}});
  grid->objects.push_back(make<Separator>());
  // The table's properties are written sorted by key, with the name also given as Name.
  EXPECT_EQ(compact(EncodeMap(grid, meta)),
            R"j({"Type":"*vumo.Container","Layout":"Grid","Name":"g","Objects":[{"Type":"*widget.Separator",)j"
            R"j("Struct":{"Hidden":false}}],"Properties":{"grid_type":"Rows","layout":"Grid","name":"g"}})j");
}

TEST(ObjectFormatWriter, IconsAreWrittenByRegistryName) {
  InitOnce();
  ObjectMetadata meta;
  auto button = make<Button>();
  // A button with no icon writes null.
  EXPECT_EQ(compact(EncodeMap(button, meta)).find(R"j("Icon":null)j") != std::string::npos, true);
  button->icon = IconResource{"12" + Icons().at("HomeIcon").name};
  // An icon from the registry is written by its registry key; one not in the registry is written
  // as "BrokenImageIcon".
  EXPECT_NE(compact(EncodeMap(button, meta)).find(R"j("Icon":"HomeIcon")j"), std::string::npos);
  button->icon = IconResource{"project-picture.png"};
  EXPECT_NE(compact(EncodeMap(button, meta)).find(R"j("Icon":"BrokenImageIcon")j"), std::string::npos);
}

TEST(ObjectFormatWriter, EntryPresetsAreWrittenAsEntries) {
  InitOnce();
  const WidgetInfo *preset = Lookup("*widget.MultiLineEntry");
  ASSERT_NE(preset, nullptr);
  ObjectMetadata meta;
  const std::string text = compact(EncodeMap(preset->Create(), meta));
  // rfind at position 0 checks that the text starts with the Entry type: the preset is saved as a
  // plain entry with MultiLine set.
  EXPECT_EQ(text.rfind(R"j({"Type":"*widget.Entry",)j", 0), 0u) << text;
  EXPECT_NE(text.find(R"j("MultiLine":true)j"), std::string::npos) << text;
}

TEST(ObjectFormatWriter, ColoursKeepTheirForm) {
  ObjectMetadata meta;
  auto rect = make<Rectangle>();
  rect->fillColor = Color::black();
  rect->strokeColor = Color::white();
  // Black and white are greys and are written in the Y form; an NRGBA colour keeps its four
  // components.
  EXPECT_NE(compact(EncodeMap(rect, meta)).find(R"j("FillColor":{"Y":0},"StrokeColor":{"Y":65535})j"),
            std::string::npos);
  rect->fillColor = Color::nrgba(255, 128, 0, 255);
  EXPECT_NE(compact(EncodeMap(rect, meta)).find(R"j("FillColor":{"R":255,"G":128,"B":0,"A":255})j"),
            std::string::npos);
}

// The writer only reads the tree: toolbar placeholders and icons stay live.
TEST(ObjectFormatWriter, TreeIsLeftUnchanged) {
  ObjectMetadata meta;
  ObjectPtr root = test::allKindsTree(meta);
  ObjectMetadata copyMeta;
  // A deep copy taken before encoding gives bytes to compare with afterwards.
  ObjectPtr before = deepCopy(root, meta, copyMeta);
  EncodeMap(root, meta);
  // Index 15 is the sample tree's toolbar; its separator and spacer must still be in place.
  auto *toolbar = objectCast<Toolbar>(objectCast<Container>(root)->objects[15].get());
  ASSERT_NE(toolbar, nullptr);
  ASSERT_EQ(toolbar->items.size(), 4u);
  EXPECT_EQ(toolbar->items[1].kind, ToolbarItem::Kind::Separator);
  EXPECT_EQ(toolbar->items[2].kind, ToolbarItem::Kind::Spacer);
  // Same bytes from the untouched copy: nothing the writer reads was changed.
  EXPECT_EQ(indented(EncodeMap(root, meta)), indented(EncodeMap(before, copyMeta)));
}

TEST(ObjectFormatWriter, TablesAreAddedOnceForReachedObjectsOnly) {
  ObjectMetadata meta;
  auto root = make<Container>();
  auto form = make<Form>();
  auto rowWidget = make<Entry>();
  form->items.push_back(FormItem{"Name", "", rowWidget});
  auto card = make<Card>();
  card->content = make<Label>();
  auto accordion = make<Accordion>();
  auto detail = make<Label>();
  accordion->items.push_back(AccordionItem{"A", detail, false});
  root->objects = {form, card, accordion};

  const JsonValue first = EncodeMap(root, meta);
  // Objects the writer reaches, including the accordion's detail, get an empty table.
  for (const ObjectPtr &o : {ObjectPtr(root), ObjectPtr(form), ObjectPtr(card), ObjectPtr(accordion), ObjectPtr(detail)}) {
    ASSERT_NE(meta.find(*o), nullptr) << o->typeString();
    EXPECT_TRUE(meta.find(*o)->empty());
  }
  // A form row's widget and a card's content get no table.
  EXPECT_EQ(meta.find(*rowWidget), nullptr);
  EXPECT_EQ(meta.find(*card->content), nullptr);
  const std::size_t tables = meta.size();
  // A second encode gives the same value and adds no tables.
  EXPECT_EQ(EncodeMap(root, meta), first);
  EXPECT_EQ(meta.size(), tables);
}

TEST(ObjectFormatWriter, NoObjectIsNull) {
  ObjectMetadata meta;
  // A null root gives JSON null and adds no table.
  EXPECT_TRUE(EncodeMap(nullptr, meta).isNull());
  EXPECT_TRUE(meta.empty());
}

}  // namespace
}  // namespace tarvex::guibuilder
