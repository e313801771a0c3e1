/*
 * Tests for the helpers behind the widget palette and the ID field. widgetNameIDTree builds a
 * ClassTree that maps a parent key to its children: the empty key to the category names, and each
 * category to class IDs such as "*widget.Button", filtered by the search text. classTreeChildren
 * lists a node's children, filterClassList and trimIDPathPrefix work on the part of an ID after
 * the dot, and validateID checks a proposed object ID against the names already stored in the
 * metadata.
 */
#include <gtest/gtest.h>

#include "editors/widget_palette_model.h"
#include "guibuilder/catalogue.h"
#include "vumo/object.h"

namespace tarvex::editors {
namespace {

TEST(ClassTree, SearchKeepsMatchingCategoriesInAnyCase) {
  for (const char *search : {"but", "BUT", "  but "}) {
    // The search is trimmed and case-insensitive, so all three spellings find only Button, and
    // "widgets" is the only category left.
    const ClassTree tree = widgetNameIDTree(QString::fromLatin1(search));
    EXPECT_EQ(classTreeChildren(tree, QString()), QStringList{QStringLiteral("widgets")}) << search;
    EXPECT_TRUE(tree.value(QStringLiteral("widgets")).contains(QStringLiteral("*widget.Button"))) << search;
  }
  // An empty search shows every category that the catalogue fills, in order.
  const ClassTree all = widgetNameIDTree(QString());
  // The expected order is widgets, graphics, containers, collections, leaving out any category the
  // catalogue leaves empty.
  QStringList filled;
  for (const auto &[category, names] :
       {std::pair{"widgets", &guibuilder::WidgetNames()}, std::pair{"graphics", &guibuilder::GraphicsNames()},
        std::pair{"containers", &guibuilder::ContainerNames()}, std::pair{"collections", &guibuilder::CollectionNames()}})
    if (!names->empty()) filled << QString::fromLatin1(category);
  EXPECT_GE(filled.size(), 3);
  EXPECT_EQ(classTreeChildren(all, QString()), filled);
  // The raw root entry always holds all four categories, but classTreeChildren drops empty ones,
  // so the two counts can differ.
  EXPECT_EQ(all.value(QString()).size(), 4);
  EXPECT_EQ(all.value(QStringLiteral("widgets")).size(), static_cast<int>(guibuilder::WidgetNames().size()));
  // A search that matches nothing leaves the root with no children.
  EXPECT_TRUE(classTreeChildren(widgetNameIDTree(QStringLiteral("zzzz")), QString()).isEmpty());
}

TEST(ClassTree, FilterKeepsOrderAndMatchesTheLastPart) {
  const std::vector<std::string> keys{"*widget.Button", "*widget.Label", "*container.AppTabs", "*widget.RadioGroup"};
  // An empty filter returns every key in order; "a" keeps Label, AppTabs and RadioGroup but not
  // Button.
  EXPECT_EQ(filterClassList(keys, ""), keys);
  EXPECT_EQ(filterClassList(keys, "a"),
            (std::vector<std::string>{"*widget.Label", "*container.AppTabs", "*widget.RadioGroup"}));
  // The package part is not searched.
  EXPECT_TRUE(filterClassList(keys, "widget").empty());
  // The prefix up to and including the dot is removed.
  EXPECT_EQ(trimIDPathPrefix("*widget.Button"), "Button");
}

TEST(ClassTree, NodeLabels) {
  // Category keys are shown capitalised; class IDs show only the part after the dot.
  EXPECT_EQ(classNodeLabel(QStringLiteral("widgets")), QStringLiteral("Widgets"));
  EXPECT_EQ(classNodeLabel(QStringLiteral("*widget.Button")), QStringLiteral("Button"));
  EXPECT_EQ(classNodeLabel(QStringLiteral("*vumo.Container")), QStringLiteral("Container"));
  EXPECT_TRUE(isClassCategory(QStringLiteral("containers")));
  EXPECT_FALSE(isClassCategory(QStringLiteral("*widget.Button")));
}

TEST(IdCheck, ValidatesSyntaxThenUniqueness) {
  auto first = vumo::make<vumo::Label>();
  auto second = vumo::make<vumo::Label>();
  vumo::ObjectMetadata meta;
  meta.ensure(*first)["name"] = "title";
  meta.ensure(*second)["name"] = "";
  struct Case {
    const char *text;
    const vumo::Object *editing;
    const char *want;
  };
  // An empty ID is accepted. A name held by another object is a duplicate, but an object may keep
  // its own name. An ID may start with an underscore but not with a digit, and may not hold spaces
  // or newlines. "Title" passes beside "title", so uniqueness is case-sensitive.
  for (const Case &tc : {Case{"", second.get(), ""}, Case{"title", second.get(), "ID has already been used"},
                         Case{"title", first.get(), ""}, Case{"_ok9", second.get(), ""},
                         Case{"9lives", second.get(), "Invalid ID"}, Case{"two words", second.get(), "Invalid ID"},
                         Case{"name\n", second.get(), "Invalid ID"}, Case{"Title", second.get(), ""}}) {
    EXPECT_EQ(validateID(QString::fromLatin1(tc.text), meta, tc.editing), QString::fromLatin1(tc.want)) << tc.text;
  }
}

}  // namespace
}  // namespace tarvex::editors
