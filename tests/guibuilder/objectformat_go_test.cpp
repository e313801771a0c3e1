// The object format written by the stand-in GUI builder's EncodeObject (Go)
// and by EncodeMap (C++) for the same trees: each tree's generated code
// builds it in Go, the Go writer writes it, and the bytes must be ours.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <map>

#include "go_build_check.h"
#include "gocompat/json_writer.h"
#include "guibuilder/go_export.h"
#include "guibuilder/objectformat_writer.h"
#include "model/gui_definition.h"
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
  for (const QString &name : dir.entryList({QStringLiteral("*.gui.json")}, QDir::Files, QDir::Name)) {
    auto window = model::DecodeWindow(tarvex::test::readFile(dir.filePath(name)));
    EXPECT_TRUE(window.ok()) << name.toStdString();
    if (!window.ok() || window.value()->Screens.empty()) continue;
    trees.push_back({name.toStdString(), window.value()->Screens.front()->Object, window.value()->Metadata});
  }
  return trees;
}

// Splits the program's output at its "=== name" lines.
std::map<std::string, std::string> sections(const std::string &output) {
  std::map<std::string, std::string> out;
  std::string current;
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind("=== ", 0) == 0) {
      current = line.substr(4);
      out[current];
    } else if (!current.empty()) {
      out[current] += line + "\n";
    }
    at = end + 1;
  }
  return out;
}

TEST(ObjectFormatGo, GoWriterWritesOurBytesForTheSameTrees) {
  std::vector<Tree> trees = fixtureTrees();
  Tree all{"every kind", nullptr, {}};
  all.root = test::allKindsTree(all.meta);
  trees.push_back(std::move(all));

  test::GoBuildCheck check;
  check.encodeObjects = true;
  std::map<std::string, std::string> expected, what;
  int n = 0;
  for (Tree &t : trees) {
    const std::string name = "tree" + std::to_string(++n);
    QBuffer code;
    code.open(QIODevice::WriteOnly);
    ASSERT_FALSE(ExportGo(*t.root, t.meta, name, code).error) << t.what;
    check.add(name + ".gui.go", code.data().toStdString(), guiConstructorName(name));

    vumo::ObjectMetadata none;  // the Go side has no design-time metadata
    const gocompat::JsonResult json = gocompat::marshalJsonIndent(EncodeMap(t.root, none), "      ", "  ");
    ASSERT_TRUE(json.ok()) << t.what;
    expected[name + ".gui.go"] = json.text + "\n";
    what[name + ".gui.go"] = t.what;
  }

  const test::GoBuildResult r = check.run();
  ASSERT_TRUE(r.ok) << r.step << ":\n" << r.output;
  const std::map<std::string, std::string> written = sections(r.output);
  for (const auto &[file, bytes] : expected) {
    auto it = written.find(file);
    ASSERT_NE(it, written.end()) << what[file];
    EXPECT_EQ(it->second, bytes) << what[file];
  }
}

}  // namespace
}  // namespace tarvex::guibuilder
