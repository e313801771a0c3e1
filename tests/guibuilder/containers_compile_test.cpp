// The containers', composites' and form items' code builds against the
// stand-in toolkit after the edits the designer makes: border edges, empty
// grids, tabs added and re-iconed, form items of every kind, named slots.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QProcessEnvironment>
#include <QPushButton>

#include "fake_dialogs.h"
#include "go_build_check.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/form_item_editor.h"
#include "guibuilder/go_export.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/property_controls.h"
#include "platform/process_runner.h"

namespace tarvex::guibuilder {
namespace {

using vumo::ObjectMetadata;
using vumo::ObjectPtr;

// Exports several edited designs as Go files into a GoBuildCheck and builds them all at the end.
// SetUp skips the test when the toolkit module directory is missing.
class ContainersCompileTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!QDir(QStringLiteral(TARVEX_VUMO_STUB_DIR)).exists()) GTEST_SKIP() << "stand-in toolkit module not built";
    InitOnce();
  }

  // Each design gets a numbered screen name, so every file and constructor name is unique within
  // the build. Export and gofmt failures are reported per design, and what_ collects the
  // descriptions for the build failure message.
  void add(const std::string &what, const ObjectPtr &root, const ObjectMetadata &meta) {
    const std::string name = "screen" + std::to_string(++count_);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // ExportGo writes the file into the buffer and runs gofmt_; a formatting failure is reported
    // separately from an export error.
    const GoExport r = ExportGo(*root, meta, name, buffer, &gofmt_);
    EXPECT_FALSE(r.error) << what;
    EXPECT_FALSE(r.formatError) << what << ": " << r.formatError.message().toStdString();
    // The check is told which constructor the file defines, through guiConstructorName on the same
    // screen name.
    check_.add(name + ".gui.go", buffer.data().toStdString(), guiConstructorName(name));
    what_ += name + ": " + what + "\n";
  }

  // One build covers every file added; on failure it prints the failed step, its output and which
  // screen held which design.
  void build() {
    const test::GoBuildResult r = check_.run();
    EXPECT_TRUE(r.ok) << r.step << " failed:\n" << r.output << "\nfiles:\n" << what_;
  }

  // Puts the children into a new container and records props in meta, so the exported layout comes
  // from those properties.
  ObjectPtr container(ObjectMetadata &meta, vumo::ObjectProperties props, std::vector<ObjectPtr> children) {
    auto c = CreateNew("*vumo.Container");
    vumo::objectCast<vumo::Container>(c)->objects = std::move(children);
    meta.set(*c, std::move(props));
    return c;
  }

  // The runner is given the test process's environment, which the gofmt formatter then uses.
  platform::EnvironmentRunner runner_{QProcessEnvironment::systemEnvironment()};
  GofmtFormatter gofmt_{runner_};
  test::GoBuildCheck check_;
  std::string what_;
  int count_ = 0;
};

TEST_F(ContainersCompileTest, EditedContainersAndCompositesBuild) {
  {
    // The last child at an edge leaves a trailing comma in the middle list.
    ObjectMetadata meta;
    add("border, last child at the bottom",
        container(meta, {{"layout", "Border"}, {"bottom", "1"}},
                  {CreateNew("*widget.Label"), CreateNew("*widget.Button")}),
        meta);
  }
  {
    ObjectMetadata meta;
    add("border, every child at an edge",
        container(meta, {{"layout", "Border"}, {"top", "1"}, {"right", "0"}},
                  {CreateNew("*widget.Label"), CreateNew("*widget.Button")}),
        meta);
  }
  // Each of these layouts, with no children at all, must still produce code that builds.
  for (const char *layout : {"Border", "Grid", "GridWrap", "Form", "Max"}) {
    ObjectMetadata meta;
    add(std::string("empty ") + layout, container(meta, {{"layout", layout}}, {}), meta);
  }
  {
    ObjectMetadata meta;
    // The grid count is given with a base prefix.
    add("grid by rows", container(meta, {{"layout", "Grid"}, {"grid_type", "Rows"}, {"count", "0b11"}},
                                  {CreateNew("*widget.Label"), CreateNew("*canvas.Rectangle")}),
        meta);
  }
  {
    // Tabs edited through their rows: one added, one re-iconed, one deleted.
    auto tabs = vumo::objectCast<vumo::AppTabs>(CreateNew("*container.AppTabs"));
    vumo::ObjectProperties props;
    std::vector<PropertyRows> kept;
    // Every list handed to refresh is kept in kept, so the rows stay alive while the button's
    // handler runs.
    PropertyRows rows = EditorFor(tabs, props, [&](PropertyRows r) { kept.push_back(std::move(r)); });
    // A new AppTabs has one tab, so its rows are the tab, then "Add Tab", then "Selected", which
    // puts the button at index 1.
    qobject_cast<QPushButton *>(rows.at(1).control.get())->click();  // "Add Tab"
    tabs->items[1].icon = iconResource("HomeIcon");
    // The quoted title checks that escaping holds up in code that must compile.
    tabs->items[1].text = "Home \"sweet\"";
    ObjectMetadata meta;
    meta.set(*tabs, {{"name", "tabs"}});
    add("app tabs with an icon", tabs, meta);
  }
  {
    auto split = vumo::objectCast<vumo::Split>(CreateNew("*container.Split"));
    split->horizontal = false;
    split->offset = 0.3;
    split->trailing = nullptr;
    ObjectMetadata meta;
    meta.set(*split, {{"name", "panes"}});
    auto scroll = CreateNew("*container.Scroll");
    meta.set(*scroll, {{"name", "scroller"}});
    // An unnamed container holds the named split, whose trailing pane is null, and the named
    // scroll.
    ObjectPtr root = container(meta, {}, {split, scroll});
    add("named split and scroll without widgets", root, meta);
  }
  {
    // A form with one item of every kind the editor offers.
    tarvex::test::FakeDialogs dialogs;
    // The fake dialogs answer the add-item form without showing any window; they are unset again
    // once the items are added.
    setControlDialogs(&dialogs);
    auto form = vumo::objectCast<vumo::Form>(CreateNew("*widget.Form"));
    vumo::ObjectProperties props;
    std::vector<PropertyRows> kept;
    PropertyRows rows = EditorFor(form, props, [&](PropertyRows r) { kept.push_back(std::move(r)); });
    for (std::string_view kind : kFormItemKinds) {
      // The last row holds the add-item button. Each click opens a dialog, which is answered with
      // a quoted title naming the kind and the kind itself.
      qobject_cast<QPushButton *>(rows.back().control.get())->click();
      dialogs.calls.back().formAnswered(true, {QStringLiteral("A \"%1\"").arg(QString::fromLatin1(kind.data(), kind.size())),
                                               QString::fromLatin1(kind.data(), kind.size())});
    }
    setControlDialogs(nullptr);
    // The three default items plus one item for each kind.
    ASSERT_EQ(form->items.size(), 3u + kFormItemKinds.size());
    ObjectMetadata meta;
    meta.set(*form, {{"name", "login"}});
    add("form with every item kind", form, meta);
  }
  {
    ObjectMetadata meta;
    auto accordion = CreateNew("*widget.Accordion");
    vumo::objectCast<vumo::Accordion>(accordion)->multiOpen = true;
    auto tree = CreateNew("*widget.Tree");
    meta.set(*tree, {{"name", "files"}});
    // A VBox mixes composites and collections, with the tree named so that its definition is
    // emitted separately.
    add("composites and collections",
        container(meta, {{"layout", "VBox"}},
                  {accordion, tree, CreateNew("*widget.Toolbar"), CreateNew("*widget.List"), CreateNew("*widget.Table")}),
        meta);
  }
  // All the files added above are compiled together in one build.
  build();
}

}  // namespace
}  // namespace tarvex::guibuilder
