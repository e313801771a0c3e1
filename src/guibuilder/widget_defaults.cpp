/*
 * Creates the palette's default objects: each function allocates one model object with make and
 * fills the fields a fresh instance shows, such as sample texts, options and ranges; other fields
 * keep what make gives them.
 */
#include "guibuilder/widget_defaults.h"

#include "guibuilder/icon_registry.h"
#include "guibuilder/markdown.h"
#include "guibuilder/text_grid_text.h"
#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder::defaults {

using namespace tarvex::vumo;

ObjectPtr button() {
  auto b = make<Button>();
  b->text = "Button";
  return b;
}

ObjectPtr hyperlink() {
  auto h = make<Hyperlink>();
  h->text = "Link Text";
  // The default address is parsed from TARVEX_DEFAULT_HYPERLINK_URL; when it does not parse, url
  // stays empty.
  h->url = parseAddress(TARVEX_DEFAULT_HYPERLINK_URL);
  return h;
}

ObjectPtr card() {
  auto c = make<Card>();
  c->title = "Title";
  c->subtitle = "Subtitle";
  // The card's content is a nested Label object, so a new card already holds a child.
  auto content = make<Label>();
  content->text = "Content here";
  c->content = content;
  return c;
}

ObjectPtr entry() {
  auto e = make<Entry>();
  e->placeHolder = "Entry";
  return e;
}

ObjectPtr multiLineEntry() {
  auto e = make<Entry>();
  e->multiLine = true;
  e->wrapping = TextWrap::Word;
  // The embedded line breaks make the placeholder span three lines.
  e->placeHolder = "Enter Some \nLong text \nHere";
  return e;
}

ObjectPtr passwordEntry() {
  auto e = make<Entry>();
  e->password = true;
  e->placeHolder = "Password Entry";
  return e;
}

ObjectPtr icon() {
  auto i = make<Icon>();
  i->resource = iconResource("HelpIcon");
  return i;
}

ObjectPtr label() {
  auto l = make<Label>();
  l->text = "Label";
  return l;
}

ObjectPtr richText() {
  auto r = make<RichText>();
  r->segments = parseMarkdown("## Rich Text");
  return r;
}

ObjectPtr check() {
  auto c = make<Check>();
  c->text = "Tick it or don't";
  return c;
}

ObjectPtr radioGroup() {
  auto r = make<RadioGroup>();
  r->options = std::vector<std::string>{"Option 1", "Option 2"};
  return r;
}

ObjectPtr select() {
  auto s = make<Select>();
  s->options = std::vector<std::string>{"Option 1", "Option 2"};
  s->placeHolder = "(Select one)";
  return s;
}

ObjectPtr spacer() { return make<Spacer>(); }

ObjectPtr dateEntry() { return make<DateEntry>(); }

ObjectPtr progressBar() {
  auto p = make<ProgressBar>();
  // Range and step come from the header constants that code templates leave out when a design
  // keeps them.
  p->min = kProgressBarMin;
  p->max = kProgressBarMax;
  p->value = 0.1;
  return p;
}

ObjectPtr separator() { return make<Separator>(); }

ObjectPtr slider() {
  auto s = make<Slider>();
  s->min = 0;
  s->max = 100;
  s->step = kSliderStep;
  s->value = 0;
  s->orientation = Orientation::Horizontal;
  return s;
}

ObjectPtr textGrid() {
  auto t = make<TextGrid>();
  // The first line keeps its trailing blank, which gives one row of five cells and one row of
  // four.
  t->rows = textGridRows("ABCD \nEFGH");
  return t;
}

}  // namespace tarvex::guibuilder::defaults
