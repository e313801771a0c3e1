// Every generated file compiles: the default instance of every catalogue
// kind, named and unnamed, tricky texts and names, and nested containers of
// every layout, built together as one Go module against the stand-in toolkit.
// (The fixtures and fuzz seeds are built through the editor's save in
// tests/editors/corpus_compile_test.cpp.)

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QProcessEnvironment>

#include "go_build_check.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_export.h"
#include "guibuilder/layouts.h"
#include "guibuilder/objectformat_reader.h"
#include "platform/error_log.h"
#include "platform/process_runner.h"
#include "sample_trees.h"
#include "test_support.h"
#include "vumo/tree.h"

namespace tarvex::guibuilder {
namespace {

using vumo::ObjectMetadata;
using vumo::ObjectPtr;

// Generates files into one module to build.
class Batch {
 public:
  explicit Batch(GoFormatter &formatter) : formatter_(formatter) {}

  // Files are named "case1", "case2", ... unless given a name.
  void add(const std::string &what, const vumo::Object &root, const ObjectMetadata &meta, std::string name = {}) {
    ++count_;
    if (name.empty()) name = "case" + std::to_string(count_);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const GoExport r = ExportGo(root, meta, name, buffer, &formatter_);
    EXPECT_FALSE(r.error) << what;
    EXPECT_FALSE(r.formatError) << what << ": " << r.formatError.message().toStdString();
    check_.add(name + ".gui.go", buffer.data().toStdString(), guiConstructorName(name));
    what_.push_back(name + ": " + what);
  }

  void build() {
    const test::GoBuildResult r = check_.run();
    std::string list;
    for (const std::string &w : what_) list += w + "\n";
    EXPECT_TRUE(r.ok) << r.step << " failed:\n" << r.output << "\nfiles:\n" << list;
  }

 private:
  GoFormatter &formatter_;
  test::GoBuildCheck check_;
  std::vector<std::string> what_;
  int count_ = 0;
};

using test::containerOf;
using test::setName;

std::vector<std::string> allKeys() {
  std::vector<std::string> keys;
  for (const CatalogueTable *table : {&Widgets(), &Collections(), &Containers(), &Graphics()}) {
    for (const auto &[key, info] : *table) keys.push_back(key);
  }
  return keys;
}

class GoExportCompileTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitOnce(); }
  void SetUp() override {
    if (!QDir(QStringLiteral(TARVEX_VUMO_STUB_DIR)).exists()) GTEST_SKIP() << "stand-in toolkit module not built";
  }

  platform::EnvironmentRunner runner_{QProcessEnvironment::systemEnvironment()};
  GofmtFormatter gofmt_{runner_};
};

TEST_F(GoExportCompileTest, EveryGeneratedFileBuilds) {
  Batch batch(gofmt_);

  // Every catalogue kind's default instance as the root, unnamed and named,
  // and inside a container beside a named copy of itself.
  for (const std::string &key : allKeys()) {
    ObjectPtr obj = CreateNew(key);
    ASSERT_NE(obj, nullptr) << key;
    batch.add(key, *obj, {});
    ObjectMetadata meta;
    setName(meta, obj, "item");
    batch.add(key + " named", *obj, meta);
    ObjectMetadata inner;
    ObjectPtr first = CreateNew(key), second = CreateNew(key);
    setName(inner, first, "first");
    ObjectPtr root = containerOf(inner, {first, second, CreateNew(key)}, "", "box");
    batch.add(key + " in a container", *root, inner);
  }

  // Texts that need escaping, and names that can't be fields.
  {
    auto label = vumo::objectCast<vumo::Label>(CreateNew("*widget.Label"));
    label->text = "quote \" back \\ line \n tab \t bell \a byte \xff back ` quote";
    auto button = vumo::objectCast<vumo::Button>(CreateNew("*widget.Button"));
    button->text = "`\"\\\n";
    auto rich = vumo::objectCast<vumo::RichText>(CreateNew("*widget.RichText"));
    rich->segments = {vumo::RichTextSegment::textSegment("a `tick` and \\ and \"")};
    for (const auto &[what, obj] : {std::pair<const char *, ObjectPtr>{"escaped label", label},
                                    {"escaped button", button}, {"rich text with back quote", rich}}) {
      batch.add(what, *obj, {});
    }
    for (const char *bad : {"type", "my-label", "_", "makeUI", "9lives", "a b"}) {
      ObjectMetadata meta;
      setName(meta, label, bad);
      platform::ErrorLogCapture log;
      batch.add(std::string("label named ") + bad, *label, meta);
    }
  }

  {
    // Nested containers of every layout (and of none, and of one outside the
    // table), with named and unnamed children, a graphic, repeated and
    // refused names, and the fixed-slot containers.
    std::vector<std::string> layouts = layoutNames();
    ASSERT_EQ(layouts.size(), 10u);
    layouts.insert(layouts.end(), {"", "Bogus"});
    for (const std::string &layout : layouts) {
      ObjectMetadata meta;
      ObjectPtr named = CreateNew("*widget.Button"), entry = CreateNew("*widget.Entry");
      ObjectPtr label = CreateNew("*widget.Label"), rect = CreateNew("*canvas.Rectangle");
      ObjectPtr repeat = CreateNew("*widget.Check"), refused = CreateNew("*widget.Slider");
      setName(meta, named, "save");
      setName(meta, entry, "weight");
      setName(meta, repeat, "weight");
      setName(meta, refused, "range");
      setName(meta, rect, "box");
      ObjectPtr inner = containerOf(meta, {named, entry}, "HBox", "row");
      auto split = vumo::objectCast<vumo::Split>(CreateNew("*container.Split"));
      auto scroll = vumo::objectCast<vumo::Scroll>(CreateNew("*container.Scroll"));
      auto tabs = vumo::objectCast<vumo::AppTabs>(CreateNew("*container.AppTabs"));
      ASSERT_TRUE(split && scroll && tabs);
      split->leading = containerOf(meta, {repeat, CreateNew("*widget.Label")}, "Grid");
      split->trailing = CreateNew("*widget.Hyperlink");
      scroll->content = CreateNew("*widget.Label");
      setName(meta, scroll->content, "inScroll");
      tabs->items.push_back(vumo::TabItem{"Second \"tab\"", vumo::IconResource{"home"}, scroll});
      tabs->items.push_back(vumo::TabItem{"Empty", std::nullopt, nullptr});
      setName(meta, split, "panes");
      setName(meta, tabs, "tabs");
      setName(meta, scroll, "scroller");
      ObjectPtr root = containerOf(meta, {label, inner, rect, refused, split, tabs}, layout, "body");
      if (layout == "Border") {
        auto &props = meta.ensure(*root);
        props["top"] = "0";
        props["left"] = "1";
        props["right"] = "9";
        props["bottom"] = "x";
      }
      if (layout == "Grid") meta.ensure(*root)["count"] = "0x3";
      if (layout == "GridWrap") meta.ensure(*root)["width"] = "50";
      platform::ErrorLogCapture log;
      batch.add("nested " + layout, *root, meta);
    }
  }

  batch.build();
}

}  // namespace
}  // namespace tarvex::guibuilder
