/*
 * Tests the editable theme model, which stores colours as hex text per light or dark variant and
 * sizes unscaled, along with the JSON and file code around it. An EditableTheme holds a dark and a
 * light colour table and a size table. Each lookup answers for the theme's own variant, falls back
 * to the base theme, and scales sizes by a multiplier. encodeTheme writes compact JSON with sorted
 * names, and decodeTheme fills a theme only when the whole text has the right shape. loadTheme,
 * saveTheme and ThemeFile add the file. ThemeFile keeps a file that failed to load as it is until
 * the theme is edited, and a save refuses a link that leads out of the folder.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/editable_theme.h"
#include "platform/error_log.h"
#include "test_support.h"

using namespace tarvex::model;
using tarvex::platform::Address;
using tarvex::platform::ErrorLogCapture;
using tarvex::test::readFile;
using tarvex::test::writeFile;
using tarvex::vumo::Nrgba;
namespace base = tarvex::vumo::theme;

TEST(EditableTheme, ColorAnswersForItsOwnVariant) {
  EditableTheme t(Variant::Light);
  t.setColor("primary", Variant::Light, {0xff, 0, 0, 0xff});
  t.setColor("primary", Variant::Dark, {0, 0xff, 0, 0xff});
  // The variant argument does not pick the table. This theme is Light, so asking for Dark still
  // returns the light table's red. After setVariant(Dark) the roles swap and the dark table's
  // green comes back.
  EXPECT_EQ(t.color("primary", Variant::Dark), (Nrgba{0xff, 0, 0, 0xff}));
  // A name that neither table holds falls back to the base theme, again for the theme's own
  // variant rather than the one asked for.
  EXPECT_EQ(t.color("background", Variant::Dark), base::baseTheme().color("background", Variant::Light));
  t.setVariant(Variant::Dark);
  EXPECT_EQ(t.color("primary", Variant::Light), (Nrgba{0, 0xff, 0, 0xff}));
  EXPECT_EQ(t.color("background", Variant::Light), base::baseTheme().color("background", Variant::Dark));
}

TEST(EditableTheme, SemiTransparentColourKeepsStraightComponents) {
  EditableTheme t(Variant::Dark);
  t.setColor("shadow", Variant::Dark, {0xe6, 0xb0, 0xaa, 0x99});
  // An alpha below 0xff is stored as eight hex digits with the colour components unchanged, not
  // multiplied by alpha. An opaque colour gets six digits, as the encoding test shows.
  EXPECT_EQ(t.dark().at("shadow"), "#e6b0aa99");
  EXPECT_EQ(t.color("shadow", Variant::Dark), (Nrgba{0xe6, 0xb0, 0xaa, 0x99}));
}

TEST(EditableTheme, StoredTextThatDoesNotReadIsTransparent) {
  EditableTheme t(Variant::Dark);
  // The decode succeeds because each value is still a string. The stored texts are kept, but "a"
  // has no '#', "b" is too short and "c" holds non-hex digits, so each reads as the all-zero
  // transparent colour.
  ASSERT_FALSE(decodeTheme(R"({"Colors-dark":{"a":"112233","b":"#1","c":"#zz0000"}})", t));
  for (const char *name : {"a", "b", "c"}) EXPECT_EQ(t.color(name, Variant::Dark), Nrgba{}) << name;
}

TEST(EditableTheme, SizesAreScaledByTheMultiplier) {
  EditableTheme t(Variant::Dark);
  ASSERT_EQ(base::baseTheme().size("text"), 14.0f);
  t.setMultiplier(0.6f);
  // Sizes are scaled on read: the base 14 gives 14 × 0.6 = 8.4, and after setting 16 the result is
  // 16 × 0.6 = 9.6.
  EXPECT_FLOAT_EQ(t.size("text"), 8.4f);
  t.setSize("text", 16);
  EXPECT_FLOAT_EQ(t.size("text"), 9.6f);
  EXPECT_FLOAT_EQ(t.sizes().at("text"), 16.0f);  // stored unscaled
  EXPECT_EQ(t.size("no such size"), 0.0f);
}

TEST(ThemeFileBytes, Encoding) {
  EditableTheme empty(Variant::Dark);
  // Empty tables are left out entirely, so a fresh theme encodes as an empty object followed by a
  // newline.
  EXPECT_EQ(encodeTheme(empty), "{}\n");

  EditableTheme t(Variant::Dark);
  t.setColor("primary", Variant::Dark, {0xff, 0, 0, 0xff});
  t.setSize("text", 16);
  EXPECT_EQ(encodeTheme(t), "{\"Colors-dark\":{\"primary\":\"#ff0000\"},\"Sizes\":{\"text\":16}}\n");

  // Member order is fixed, names sorted by bytes, sizes in 32-bit shortest form, <>& escaped.
  t.setColor("background", Variant::Light, {1, 2, 3, 4});
  // Names are compared by bytes, so "Zed" (Z is 0x5A) sorts before "primary" (p is 0x70).
  t.setColor("Zed", Variant::Dark, {0, 0, 0, 0xff});
  t.setSize("padding", 12.5f);
  t.setSize("a<b>&c", 0.1f);
  EXPECT_EQ(encodeTheme(t),
            "{\"Colors-dark\":{\"Zed\":\"#000000\",\"primary\":\"#ff0000\"},"
            "\"Colors-light\":{\"background\":\"#01020304\"},"
            "\"Sizes\":{\"a\\u003cb\\u003e\\u0026c\":0.1,\"padding\":12.5,\"text\":16}}\n");
}

TEST(ThemeFileBytes, DecodingRejectsWrongShapesWithoutChangingTheTheme) {
  const char *bad[] = {
      "",
      "not json",
      "[1,2]",
      R"({"Colors-dark":{"primary":1}})",
      R"({"Colors-light":"#ffffff"})",
      R"({"Sizes":{"text":"14"}})",
      R"({"Colors-dark":{"primary":"#ff0000"},"Sizes":{"text":1e40}})",
      R"({"Sizes":{"text":14})",
  };
  // Each bad text must fail and leave the tables empty. The case with a valid colour and a size of
  // 1e40, which is too big for a float, shows that nothing is applied unless the whole text
  // decodes.
  for (const char *text : bad) {
    SCOPED_TRACE(text);
    EditableTheme t(Variant::Dark);
    EXPECT_TRUE(decodeTheme(text, t).failed());
    EXPECT_TRUE(t.dark().empty());
    EXPECT_TRUE(t.sizes().empty());
  }
  EditableTheme deep(Variant::Dark);
  // Twenty thousand nested arrays must come back as a failure from decodeTheme.
  EXPECT_TRUE(decodeTheme(QByteArray(20000, '[') + QByteArray(20000, ']'), deep).failed());
}

TEST(ThemeFileBytes, NullMembersAreEmptyTablesAndTheThemeStaysWritable) {
  EditableTheme t(Variant::Light);
  // A null table reads as an empty one. A later edit still lands in a usable table, and only the
  // non-empty table is encoded.
  ASSERT_FALSE(decodeTheme(R"({"Colors-dark":null,"Colors-light":null,"Sizes":null})", t));
  t.setColor("primary", Variant::Light, {0, 0, 0xff, 0xff});
  EXPECT_EQ(encodeTheme(t), "{\"Colors-light\":{\"primary\":\"#0000ff\"}}\n");
}

// Each test gets its own temporary folder. All helpers point at one file, app.theme.json, inside
// it.
class ThemeFileTest : public testing::Test {
 protected:
  Address file() const { return Address::fromPath(dir.filePath("app.theme.json")); }
  QByteArray bytes() const { return readFile(dir.filePath("app.theme.json")); }
  void write(const QByteArray &b) { ASSERT_TRUE(writeFile(dir.filePath("app.theme.json"), b)); }
  QTemporaryDir dir;
};

TEST_F(ThemeFileTest, IndentedFileWithCustomNamesSavesCompactAndDropsOtherMembers) {
  // The file is indented, uses uppercase hex and has a "Fonts" member the theme does not model.
  write("{\n  \"Colors-dark\": {\n    \"korbelinPanelBackground\": \"#102030\",\n    \"primary\": \"#E6B0AA99\"\n"
        "  },\n  \"Fonts\": {\"x\": 1},\n  \"Sizes\": {\n    \"text\": 12.5\n  }\n}\n");
  // The variant comes from the argument, not the file, so a file holding only dark colours still
  // opens as Light.
  auto loaded = loadTheme(file(), Variant::Light);
  ASSERT_TRUE(loaded.ok()) << loaded.error().message().toStdString();
  EditableTheme &t = loaded.value();
  EXPECT_EQ(t.variant(), Variant::Light);
  EXPECT_EQ(t.dark().at("korbelinPanelBackground"), "#102030");
  // The save is compact JSON, "Fonts" is gone, and the uppercase text is written back exactly as
  // read.
  ASSERT_FALSE(saveTheme(file(), t));
  // Stored texts are written back as they were read.
  EXPECT_EQ(bytes(),
            "{\"Colors-dark\":{\"korbelinPanelBackground\":\"#102030\",\"primary\":\"#E6B0AA99\"},"
            "\"Sizes\":{\"text\":12.5}}\n");
}

TEST_F(ThemeFileTest, MissingFileGivesAFreshThemeAndTheFirstSaveCreatesIt) {
  ErrorLogCapture log;
  ThemeFile tf = ThemeFile::open(file(), Variant::Dark);
  // A missing file is not a load failure and logs nothing, unlike an empty file.
  EXPECT_FALSE(tf.loadFailed());
  EXPECT_TRUE(log.lines().isEmpty());
  ASSERT_FALSE(tf.save());
  EXPECT_EQ(bytes(), "{}\n");
}

TEST_F(ThemeFileTest, FileThatFailedToLoadIsKeptUntilTheThemeIsEdited) {
  // The colour is a number, so the decode fails on shape.
  write("{\"Colors-dark\": {\"primary\": 12}}");
  ErrorLogCapture log;
  ThemeFile tf = ThemeFile::open(file(), Variant::Dark);
  EXPECT_TRUE(tf.loadFailed());
  EXPECT_TRUE(log.contains("Failed to unmarshall theme JSON"));
  EXPECT_TRUE(tf.theme().dark().empty());  // the fresh theme

  ASSERT_FALSE(tf.save());
  // Saving without an edit leaves the unreadable bytes untouched.
  EXPECT_EQ(bytes(), "{\"Colors-dark\": {\"primary\": 12}}");

  tf.theme().setColor("primary", Variant::Dark, {0xff, 0, 0, 0xff});
  // After an edit the save overwrites the file with the fresh theme, and the load-failed state
  // clears.
  ASSERT_FALSE(tf.save());
  EXPECT_EQ(bytes(), "{\"Colors-dark\":{\"primary\":\"#ff0000\"}}\n");
  EXPECT_FALSE(tf.loadFailed());
}

TEST_F(ThemeFileTest, EmptyFileFailsToLoad) {
  write("");
  // An empty file fails with a non-empty message, whereas a missing file gives a fresh theme.
  auto loaded = loadTheme(file(), Variant::Dark);
  ASSERT_FALSE(loaded.ok());
  EXPECT_FALSE(loaded.error().message().isEmpty());
}

TEST_F(ThemeFileTest, SaveIntoMissingFolderReportsTheError) {
  EditableTheme t(Variant::Dark);
  // Saving does not create missing folders.
  EXPECT_TRUE(saveTheme(Address::fromPath(dir.filePath("no/such/folder/app.theme.json")), t).failed());
}

// A theme file that is a link out of the project folder: the save is refused
// with the same words as the code and definition saves, and the file the
// link leads to keeps its bytes.
TEST_F(ThemeFileTest, LinkLeadingOutOfTheFolderIsRefusedAndTheOutsideFileKept) {
  QTemporaryDir outside;
  const QString target = outside.filePath("precious.json");
  ASSERT_TRUE(writeFile(target, "{\"Sizes\":{\"text\":16}}\n"));
  ASSERT_TRUE(QFile::link(target, dir.filePath("app.theme.json")));
  ThemeFile tf = ThemeFile::open(file(), Variant::Dark);
  tf.theme().setColor("primary", Variant::Dark, {0xff, 0, 0, 0xff});
  // The edit only marks the theme for writing. The refusal comes when the save resolves the link
  // to a path outside the folder.
  const tarvex::platform::Error err = tf.save();
  ASSERT_TRUE(err.failed());
  EXPECT_TRUE(err.message().startsWith("refusing to write")) << err.message().toStdString();
  EXPECT_TRUE(err.message().contains("outside of")) << err.message().toStdString();
  EXPECT_EQ(readFile(target), "{\"Sizes\":{\"text\":16}}\n");
  EXPECT_TRUE(QFileInfo(dir.filePath("app.theme.json")).isSymLink());
  // A link that stays inside the folder is written through.
  ASSERT_TRUE(QFile::remove(dir.filePath("app.theme.json")));
  ASSERT_TRUE(writeFile(dir.filePath("themes/real.json"), "{}\n"));
  // The link target is relative, so it resolves against the link's own folder.
  ASSERT_TRUE(QFile::link("themes/real.json", dir.filePath("app.theme.json")));
  ASSERT_FALSE(saveTheme(file(), tf.theme()));
  // The "Sizes" entry of 16 came from the outside file that open read through the first link. Only
  // writing was refused, so the loaded values travel into this save.
  EXPECT_EQ(readFile(dir.filePath("themes/real.json")), "{\"Colors-dark\":{\"primary\":\"#ff0000\"},\"Sizes\":{\"text\":16}}\n");
}
