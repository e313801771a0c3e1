#include <gtest/gtest.h>

#include <QBuffer>

#include "editors/code_links.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/go_export.h"
#include "model/gui_definition.h"
#include "test_support.h"

namespace tarvex::editors {
namespace {

// The links fixture: a box holding a named label "title", a box named "row"
// with a label, an unnamed button "First", a button named "okay", an inner
// box with a label, an unnamed button "Second" and a button named "ok"; with
// its generated code.
class CodeLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    guibuilder::InitOnce();
    auto decoded = model::DecodeWindow(tarvex::test::readFile(tarvex::test::dataDir() + "/gui/links.gui.json"));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message().toStdString();
    window = decoded.value();
    root = window->Screens.front()->Object;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_FALSE(guibuilder::ExportGo(*root, window->Metadata, "links", out).error);
    rows = QString::fromUtf8(out.data()).split('\n');
  }
  vumo::ObjectPtr child(std::size_t i) const { return vumo::objectCast<vumo::Container>(root.get())->objects.at(i); }
  // The text of the row a path leads to, "" for none.
  QString rowOf(const std::vector<std::string> &path) const {
    const std::optional<int> row = codeRowForPath(rows, path);
    return row ? rows.at(*row).trimmed() : QString();
  }
  int rowStarting(const QString &start) const {
    for (int r = 0; r < rows.size(); ++r)
      if (rows[r].trimmed().startsWith(start)) return r;
    return -1;
  }

  model::WindowPtr window;
  vumo::ObjectPtr root;
  QStringList rows;
};

TEST_F(CodeLinksTest, PathsNameObjectsByNameOrByTypeSteps) {
  using Path = std::vector<std::string>;
  const vumo::ObjectPtr inner = child(4);
  const vumo::ObjectPtr innerLabel = vumo::objectCast<vumo::Container>(inner.get())->objects.at(0);
  const vumo::ObjectPtr rowLabel = vumo::objectCast<vumo::Container>(child(1).get())->objects.at(0);
  EXPECT_EQ(pathToObj(root, root, window->Metadata), (Path{"return *Container"}));
  EXPECT_EQ(pathToObj(child(0), root, window->Metadata), (Path{"g.title"}));
  EXPECT_EQ(pathToObj(child(1), root, window->Metadata), (Path{"g.row"}));
  EXPECT_EQ(pathToObj(child(2), root, window->Metadata), (Path{"return *Container", "*Button#0"}));
  // The unnamed second button: the named "okay" before it doesn't count.
  EXPECT_EQ(pathToObj(child(5), root, window->Metadata), (Path{"return *Container", "*Button#1"}));
  // The named "row" doesn't count among the containers either.
  EXPECT_EQ(pathToObj(innerLabel, root, window->Metadata),
            (Path{"return *Container", "*Container#0", "*Label#0"}));
  // Below a named container the path starts at its statement.
  EXPECT_EQ(pathToObj(rowLabel, root, window->Metadata), (Path{"g.row", "*Label#0"}));
  auto stray = vumo::make<vumo::Check>();
  EXPECT_EQ(pathToObj(stray, root, window->Metadata), (Path{"*Check"}));
}

TEST_F(CodeLinksTest, PathsLeadToTheRowThatCreatesTheObject) {
  const vumo::ObjectPtr inner = child(4);
  const vumo::ObjectPtr innerLabel = vumo::objectCast<vumo::Container>(inner.get())->objects.at(0);
  const auto rowFor = [&](const vumo::ObjectPtr &o) { return rowOf(pathToObj(o, root, window->Metadata)); };
  EXPECT_EQ(rowFor(root), "return container.NewVBox(");
  EXPECT_EQ(rowFor(child(0)), "g.title = widget.NewLabel(\"Hello\")");
  EXPECT_EQ(rowFor(child(1)), "g.row = container.NewHBox(");
  EXPECT_EQ(rowFor(vumo::objectCast<vumo::Container>(child(1).get())->objects.at(0)),
            "widget.NewLabel(\"In row\"))");
  EXPECT_EQ(rowFor(child(2)), "widget.NewButton(\"First\", func() {}),");
  // The unnamed second button of the root: the second button row below the first "container.New".
  EXPECT_EQ(rowFor(child(5)), "widget.NewButton(\"Second\", func() {}),");
  EXPECT_EQ(rowFor(inner), "container.NewHBox(");
  EXPECT_EQ(rowFor(innerLabel), "widget.NewLabel(\"Inner\")),");
  // "ok" is found on the first row holding "g.ok", which here is okay's.
  EXPECT_EQ(rowFor(child(6)), "g.okay = widget.NewButton(\"Okay\", func() {})");
}

TEST(CodeRowForPath, MatchingForms) {
  const QStringList rows = {
      "// header",                      // 0
      "x := container.NewVBox(",        // 1
      "a := &Card{Title: \"t\"}",       // 2
      "b := widget.NewCard(\"t\")",     // 3
      "var c *Card",                    // 4
      "d := container.NewHBox(",        // 5
  };
  struct Case {
    std::vector<std::string> path;
    std::optional<int> row;
  };
  const Case cases[] = {
      {{"*Container"}, 1},
      {{"*Container#1"}, 5},
      {{"*Container#2"}, std::nullopt},
      {{"*Card"}, 2},                    // "&Card{"
      {{"*Card#1"}, 3},                  // "NewCard"
      {{"*Card#2"}, 4},                  // the type part itself
      {{"*Card#x"}, 2},                  // an index that doesn't parse counts as 0
      {{"*Container", "*Card#1"}, 3},    // searched below the container's row
      {{"*Container#1", "*Card"}, std::nullopt},
      {{"g.missing"}, std::nullopt},
      {{}, std::nullopt},
      {{"// header"}, 0},
      {{"return *Container"}, std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(codeRowForPath(rows, c.path), c.row) << (c.path.empty() ? "" : c.path.back());
  }
}

TEST_F(CodeLinksTest, ARowSelectsTheObjectCreatedThere) {
  const vumo::ObjectPtr inner = child(4);
  const vumo::ObjectPtr innerLabel = vumo::objectCast<vumo::Container>(inner.get())->objects.at(0);
  const auto at = [&](const QString &start) {
    const int row = rowStarting(start);
    EXPECT_GE(row, 0) << start.toStdString();
    return objectAtCodeRow(rows, row, root, window->Metadata);
  };
  EXPECT_EQ(at("widget.NewButton(\"Second\""), child(5));
  EXPECT_EQ(at("widget.NewButton(\"First\""), child(2));
  EXPECT_EQ(at("container.NewHBox("), inner);
  EXPECT_EQ(at("widget.NewLabel(\"Inner\""), innerLabel);
  EXPECT_EQ(at("return container.NewVBox("), root);
  EXPECT_EQ(at("g.title = "), child(0));
  EXPECT_EQ(at("g.row = "), child(1));
  EXPECT_EQ(at("widget.NewLabel(\"In row\""), vumo::objectCast<vumo::Container>(child(1).get())->objects.at(0));
  // Comments, the package line and blank rows select nothing.
  EXPECT_EQ(objectAtCodeRow(rows, 0, root, window->Metadata), nullptr);
  EXPECT_EQ(at("package main"), nullptr);
  EXPECT_EQ(objectAtCodeRow(rows, int(rows.size()) + 3, root, window->Metadata), nullptr);
  // A hidden object is not found by its row.
  child(5)->hidden = true;
  EXPECT_EQ(at("widget.NewButton(\"Second\""), nullptr);
}

}  // namespace
}  // namespace tarvex::editors
