// The object format written by the stand-in GUI builder's EncodeObject (Go)
// and by EncodeMap (C++) for the same trees, which must give the same bytes:
// every kind with every field set, built by hand in both languages with the
// same names, actions and container properties; and the trees of GUI
// definition fixtures, built in Go by their generated code (without
// metadata). Fixtures holding settings that the generated code doesn't set
// (odd values, every field away from its default) are left to the first.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <map>

#include "go_build_check.h"
#include "gocompat/json_writer.h"
#include "guibuilder/go_export.h"
#include "guibuilder/objectformat_writer.h"
#include "guibuilder/objectformat_reader.h"
#include "sample_trees.h"
#include "test_support.h"

namespace tarvex::guibuilder {
namespace {

struct Tree {
  std::string what;
  vumo::ObjectPtr root;
  vumo::ObjectMetadata meta;
};

// The trees of the GUI definition fixtures' first screens.
std::vector<Tree> fixtureTrees() {
  std::vector<Tree> trees;
  const QDir dir(tarvex::test::dataDir() + QStringLiteral("/gui"));
  for (const QString &name : {QStringLiteral("default_project.gui.json"), QStringLiteral("links.gui.json"),
                              QStringLiteral("two_screens.gui.json")}) {
    const Json file = Json::parse(tarvex::test::readFile(dir.filePath(name)).toStdString());
    Tree t{name.toStdString(), nullptr, {}};
    t.root = DecodeMap(file.at("Screens").at(0).at("Object"), t.meta).object;
    EXPECT_TRUE(t.root) << t.what;
    if (t.root) trees.push_back(std::move(t));
  }
  return trees;
}

// A Go source of the test data with the configured toolkit and GUI builder
// paths in place of the default ones.
std::string goSource(const QString &name) {
  QString code = QString::fromUtf8(tarvex::test::readFile(tarvex::test::dataDir() + QStringLiteral("/go/") + name));
  code.replace(QStringLiteral("\"vumo.dev/vumo/v2"), QStringLiteral("\"" TARVEX_TOOLKIT_MODULE));
  code.replace(QStringLiteral("\"lathro.dev/lathro/gui\""), QStringLiteral("\"" TARVEX_GUIBUILDER_PACKAGE "\""));
  return code.toStdString();
}

std::string encoded(const vumo::ObjectPtr &root, vumo::ObjectMetadata &meta) {
  const gocompat::JsonResult json = gocompat::marshalJsonIndent(EncodeMap(root, meta), "      ", "  ");
  EXPECT_TRUE(json.ok()) << json.error;
  return json.text + "\n";
}

TEST(ObjectFormatGo, GoWriterWritesOurBytesForTheSameTrees) {
  test::GoBuildCheck check;
  check.encodeObjects = true;
  std::map<std::string, std::string> expected, what;

  vumo::ObjectMetadata allMeta;
  const vumo::ObjectPtr all = test::allKindsTree(allMeta);
  const std::string source = goSource(QStringLiteral("all_kinds_tree.go"));
  ASSERT_FALSE(source.empty());
  check.add("all_kinds_tree.go", source, "newAllKindsDesign");
  expected["all_kinds_tree.go"] = encoded(all, allMeta);
  what["all_kinds_tree.go"] = "every kind, by hand";

  std::vector<Tree> trees = fixtureTrees();
  ASSERT_EQ(trees.size(), 3u);
  int n = 0;
  for (Tree &t : trees) {
    const std::string name = "tree" + std::to_string(++n);
    QBuffer code;
    code.open(QIODevice::WriteOnly);
    ASSERT_FALSE(ExportGo(*t.root, t.meta, name, code).error) << t.what;
    check.add(name + ".gui.go", code.data().toStdString(), guiConstructorName(name));

    vumo::ObjectMetadata none;  // generated code has no design-time metadata
    expected[name + ".gui.go"] = encoded(t.root, none);
    what[name + ".gui.go"] = t.what;
  }

  const test::GoBuildResult r = check.run();
  ASSERT_TRUE(r.ok) << r.step << ":\n" << r.output;
  const std::map<std::string, std::string> written = r.sections();
  for (const auto &[file, bytes] : expected) {
    auto it = written.find(file);
    ASSERT_NE(it, written.end()) << what[file];
    EXPECT_EQ(it->second, bytes) << what[file];
  }
}

}  // namespace
}  // namespace tarvex::guibuilder
