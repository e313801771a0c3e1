/*
 * Checks the catalogue's factory and naming helpers. CreateNew turns a key such as
 * "*widget.Button" into a newly built object whose fields start at fixed defaults, and gives a
 * null pointer for keys it does not know. NameOf and getTypeOf give an object's display label and
 * its catalogue key. DropZonesForObject is checked twice: once before anything in the process has
 * called InitOnce, where it must give nothing, and once after InitOnce, where plain widgets and
 * graphics still give none.
 */
#include "guibuilder/editing.h"

#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/markdown.h"
#include "guibuilder/text_grid_text.h"
#include "guibuilder/url_convert.h"
#include "vumo/fields.h"

namespace tarvex::guibuilder {
namespace {

using namespace tarvex::vumo;

// DropZonesForObject does not build the catalogue. ctest runs every test in a
// process of its own, where the catalogue is not built yet; in a run of the
// whole executable an earlier test may have built it, and the test skips.
TEST(CatalogueNotBuilt, DropZonesAreEmpty) {
  // A non-empty Widgets() means something in this process already built the catalogue, so the
  // empty results below would no longer hold; the test skips rather than fails.
  if (!Widgets().empty()) GTEST_SKIP() << "catalogue already built by an earlier test";
  // The split gets a leading child so it is not an empty container when its drop zones are asked
  // for.
  auto split = make<Split>();
  split->leading = make<Label>();
  EXPECT_TRUE(DropZonesForObject(*split).empty());
  // A key that CreateNew accepts later in this file is still not found by Lookup while the
  // catalogue is unbuilt.
  EXPECT_EQ(Lookup("*widget.Button"), nullptr);
}

// Pins the starting value of every field each key gives, so a change to a default in the catalogue
// needs this test changed with it.
TEST(CreateNew, DefaultInstances) {
  auto button = objectCast<Button>(CreateNew("*widget.Button"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text, "Button");
  EXPECT_FALSE(button->icon);
  EXPECT_EQ(button->importance, Importance::Medium);
  EXPECT_EQ(button->alignment, ButtonAlign::Center);

  auto link = objectCast<Hyperlink>(CreateNew("*widget.Hyperlink"));
  ASSERT_TRUE(link);
  EXPECT_EQ(link->text, "Link Text");
  ASSERT_TRUE(link->url);
  // The address is compared as text through addressText, against the same
  // TARVEX_DEFAULT_HYPERLINK_URL that the catalogue's default uses.
  EXPECT_EQ(addressText(*link->url), TARVEX_DEFAULT_HYPERLINK_URL);
  EXPECT_EQ(link->alignment, TextAlign::Leading);
  EXPECT_EQ(link->wrapping, TextWrap::Off);
  EXPECT_EQ(link->textStyle, TextStyle{});

  auto card = objectCast<Card>(CreateNew("*widget.Card"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->title, "Title");
  EXPECT_EQ(card->subtitle, "Subtitle");
  // A card is not empty: its content slot already holds a Label.
  auto content = objectCast<Label>(card->content);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->text, "Content here");

  auto entry = objectCast<Entry>(CreateNew("*widget.Entry"));
  ASSERT_TRUE(entry);
  // All three entry keys build the same Entry type, and only the multiLine and password flags tell
  // them apart; the plain entry has both off.
  EXPECT_EQ(entry->kind(), Kind::Entry);
  EXPECT_EQ(entry->placeHolder, "Entry");
  EXPECT_FALSE(entry->multiLine || entry->password);

  auto multi = objectCast<Entry>(CreateNew("*widget.MultiLineEntry"));
  ASSERT_TRUE(multi);
  EXPECT_TRUE(multi->multiLine);
  EXPECT_FALSE(multi->password);
  EXPECT_EQ(multi->wrapping, TextWrap::Word);
  EXPECT_EQ(multi->placeHolder, "Enter Some \nLong text \nHere");

  auto password = objectCast<Entry>(CreateNew("*widget.PasswordEntry"));
  ASSERT_TRUE(password);
  EXPECT_TRUE(password->password);
  EXPECT_EQ(password->placeHolder, "Password Entry");

  auto icon = objectCast<Icon>(CreateNew("*widget.Icon"));
  ASSERT_TRUE(icon && icon->resource);
  // IconName maps the resource back to its registry name, so the default icon is checked by name
  // rather than by pointer.
  EXPECT_EQ(IconName(*icon->resource), "HelpIcon");

  auto label = objectCast<Label>(CreateNew("*widget.Label"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Label");
  EXPECT_EQ(label->alignment, TextAlign::Leading);
  EXPECT_EQ(label->wrapping, TextWrap::Off);
  EXPECT_EQ(label->textStyle, TextStyle{});

  auto rich = objectCast<RichText>(CreateNew("*widget.RichText"));
  ASSERT_TRUE(rich);
  // Rich text starts as one bold segment that uses the named size "subHeadingText".
  ASSERT_EQ(rich->segments.size(), 1u);
  EXPECT_EQ(rich->segments[0].text, "Rich Text");
  EXPECT_EQ(rich->segments[0].style.sizeName, "subHeadingText");
  EXPECT_TRUE(rich->segments[0].style.textStyle.bold);

  auto check = objectCast<Check>(CreateNew("*widget.Check"));
  ASSERT_TRUE(check);
  EXPECT_EQ(check->text, "Tick it or don't");
  EXPECT_FALSE(check->checked);

  auto radio = objectCast<RadioGroup>(CreateNew("*widget.RadioGroup"));
  ASSERT_TRUE(radio);
  EXPECT_EQ(radio->options, (std::vector<std::string>{"Option 1", "Option 2"}));
  // An empty selected string means that no option is chosen.
  EXPECT_EQ(radio->selected, "");

  auto select = objectCast<Select>(CreateNew("*widget.Select"));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->options, (std::vector<std::string>{"Option 1", "Option 2"}));
  EXPECT_EQ(select->placeHolder, "(Select one)");
  EXPECT_EQ(select->selected, "");

  auto date = objectCast<DateEntry>(CreateNew("*widget.DateEntry"));
  ASSERT_TRUE(date);
  EXPECT_FALSE(date->date);

  auto progress = objectCast<ProgressBar>(CreateNew("*widget.ProgressBar"));
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->min, 0);
  EXPECT_EQ(progress->max, 1);
  EXPECT_EQ(progress->value, 0.1);

  auto slider = objectCast<Slider>(CreateNew("*widget.Slider"));
  ASSERT_TRUE(slider);
  EXPECT_EQ(slider->min, 0);
  EXPECT_EQ(slider->max, 100);
  EXPECT_EQ(slider->step, 1);
  EXPECT_EQ(slider->value, 0);
  EXPECT_EQ(slider->orientation, Orientation::Horizontal);

  auto grid = objectCast<TextGrid>(CreateNew("*widget.TextGrid"));
  ASSERT_TRUE(grid);
  // The first row has five cells. textGridText shows that row with a trailing space and joins the
  // rows with a newline.
  ASSERT_EQ(grid->rows.size(), 2u);
  EXPECT_EQ(grid->rows[0].cells.size(), 5u);
  EXPECT_EQ(textGridText(grid->rows), "ABCD \nEFGH");

  EXPECT_TRUE(objectCast<Spacer>(CreateNew("*layout.Spacer")));
  EXPECT_TRUE(objectCast<Separator>(CreateNew("*widget.Separator")));

  auto rect = objectCast<Rectangle>(CreateNew("*canvas.Rectangle"));
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->fillColor, Color::black());
  EXPECT_EQ(rect->strokeColor, Color::black());
  EXPECT_EQ(rect->strokeWidth, 0);
  EXPECT_EQ(rect->cornerRadius, 0);
  auto linear = objectCast<LinearGradient>(CreateNew("*canvas.LinearGradient"));
  ASSERT_TRUE(linear);
  EXPECT_EQ(linear->startColor, Color::white());
  // A gradient's end colour starts as none, not as a real colour; isNone tells the two apart.
  EXPECT_TRUE(linear->endColor.isNone());
  EXPECT_EQ(linear->angle, 0);
  auto radial = objectCast<RadialGradient>(CreateNew("*canvas.RadialGradient"));
  ASSERT_TRUE(radial);
  EXPECT_EQ(radial->startColor, Color::white());
  EXPECT_TRUE(radial->endColor.isNone());
  EXPECT_EQ(radial->centerOffsetX, 0);
  EXPECT_EQ(radial->centerOffsetY, 0);
}

// Two cards from one key are distinct objects with distinct ids, and each gets its own content
// label rather than a shared one.
TEST(CreateNew, EveryCallMakesANewObject) {
  auto a = CreateNew("*widget.Card");
  auto b = CreateNew("*widget.Card");
  EXPECT_NE(a, b);
  EXPECT_NE(a->id(), b->id());
  EXPECT_NE(objectCast<Card>(a)->content, objectCast<Card>(b)->content);
}

TEST(CreateNew, UnknownKeysGiveNone) {
  // An empty key and a key that is not in the catalogue both give a null pointer.
  EXPECT_EQ(CreateNew(""), nullptr);
  EXPECT_EQ(CreateNew("*widget.Calendar"), nullptr);
}

TEST(NameOf, TypeLabels) {
  // An Entry with both flags set is named after its password flag.
  auto both = make<Entry>();
  both->password = true;
  both->multiLine = true;
  EXPECT_EQ(NameOf(*both), "PasswordEntry");
  EXPECT_EQ(NameOf(*CreateNew("*widget.MultiLineEntry")), "MultiLineEntry");
  EXPECT_EQ(NameOf(*CreateNew("*widget.Entry")), "Entry");
  EXPECT_EQ(NameOf(*CreateNew("*widget.DateEntry")), "DateEntry");
  EXPECT_EQ(NameOf(*CreateNew("*layout.Spacer")), "Spacer");
  EXPECT_EQ(NameOf(*CreateNew("*widget.ProgressBar")), "ProgressBar");
  EXPECT_EQ(NameOf(*make<Container>()), "Container");
  EXPECT_EQ(NameOf(*make<AppTabs>()), "AppTabs");
  EXPECT_EQ(NameOf(*make<Scroll>()), "Scroll");
  // getTypeOf pairs the display label with the catalogue key of the underlying type, so a password
  // entry maps back to the plain entry key.
  EXPECT_EQ(getTypeOf(*CreateNew("*widget.PasswordEntry")),
            (std::pair<std::string, std::string>{"PasswordEntry", "*widget.Entry"}));
}

TEST(DropZonesForObject, WidgetsAndGraphicsHaveNone) {
  // The catalogue is built here, so the empty results come from the objects themselves and not
  // from an unbuilt catalogue as in the first test.
  InitOnce();
  EXPECT_TRUE(DropZonesForObject(*CreateNew("*widget.Button")).empty());
  EXPECT_TRUE(DropZonesForObject(*CreateNew("*canvas.Rectangle")).empty());
  // A Container made with no arguments gives no zones either.
  EXPECT_TRUE(DropZonesForObject(*make<Container>()).empty());
}

}  // namespace
}  // namespace tarvex::guibuilder
