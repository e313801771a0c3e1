/*
 * Builds object trees that the guibuilder tests share. Small templates create objects and record
 * their names, and optionally a tap action, in the caller's ObjectMetadata. A container is made
 * the way the palette makes it, through the catalogue's CreateNew. A vertical-box root is filled
 * with one object of each kind, most of their fields set away from defaults. The object tree and
 * the metadata are built together, so a caller must pass the same ObjectMetadata on to the code
 * under test. The icon registry must be initialised before iconResource is called, which
 * allKindsTree does itself.
 */
#include "sample_trees.h"

#include <gtest/gtest.h>

#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder::test {

using namespace vumo;

namespace {

template <class T>
std::shared_ptr<T> named(ObjectMetadata &meta, const char *name, bool withAction = true) {
  auto obj = make<T>();
  ObjectProperties props{{"name", name}};
  if (withAction) props["OnTapped"] = std::string("a.") + name + "Tapped()";
  meta.set(*obj, std::move(props));
  return obj;
}

TextStyle style() {
  TextStyle s;
  s.bold = true;
  s.monospace = true;
  s.tabWidth = 4;
  return s;
}

}  // namespace

// Writes only the "name" entry of the map that ensure returns for the object.
void setName(ObjectMetadata &meta, const ObjectPtr &obj, const std::string &name) { meta.ensure(*obj)["name"] = name; }

ObjectPtr containerOf(ObjectMetadata &meta, std::vector<ObjectPtr> children, const std::string &layout,
                      const std::string &name) {
  auto c = vumo::objectCast<vumo::Container>(CreateNew("*vumo.Container"));
  // A failed cast is recorded as a test failure but does not abort. The caller then receives
  // nullptr.
  EXPECT_NE(c, nullptr);
  if (!c) return nullptr;
  c->objects = std::move(children);
  // Empty layout or name strings leave those keys out of the metadata rather than storing an empty
  // value.
  if (!layout.empty()) meta.ensure(*c)["layout"] = layout;
  if (!name.empty()) setName(meta, c, name);
  return c;
}

ObjectPtr allKindsTree(ObjectMetadata &meta) {
  // Must come before the iconResource lookups below.
  InitOnce();  // the icon registry
  auto root = make<Container>();
  root->layout = Layout::of(LayoutKind::VBox);
  // The layout is set both on the object and in its metadata, and the test code reads either one.
  meta.set(*root, {{"layout", "VBox"}, {"dir", "vertical"}, {"name", "root"}});
  auto add = [&](ObjectPtr obj) { root->objects.push_back(std::move(obj)); };

  auto button = named<Button>(meta, "button");
  // The text holds characters that markup and Go string literals must escape.
  button->text = "Save <now> & \"go\"";
  button->icon = iconResource("DocumentSaveIcon");
  button->importance = Importance::High;
  button->alignment = ButtonAlign::Leading;
  button->iconPlacement = ButtonIconPlacement::TrailingText;
  add(button);

  auto link = named<Hyperlink>(meta, "link");
  link->text = "Docs";
  // The address carries a user part, a percent escape, a query and a fragment.
  link->url = parseAddress("https://user@example.com/a%20b?q=1#top");
  link->alignment = TextAlign::Center;
  link->wrapping = TextWrap::Word;
  link->textStyle = style();
  link->truncation = TextTruncation::Ellipsis;
  link->sizeName = "subHeadingText";
  add(link);

  auto card = named<Card>(meta, "card");
  card->title = "Title";
  card->subtitle = "Sub";
  auto cardContent = make<Label>();
  cardContent->text = "inside";
  card->content = cardContent;
  add(card);

  auto entry = named<Entry>(meta, "entry");
  entry->text = "line 1\nline 2";
  entry->textStyle = style();
  entry->placeHolder = "type";
  entry->multiLine = true;
  entry->wrapping = TextWrap::Break;
  entry->scroll = ScrollDirection::VerticalOnly;
  entry->cursorRow = 1;
  entry->cursorColumn = 3;
  add(entry);

  auto date = named<DateEntry>(meta, "date");
  date->password = true;
  // A leap day, with the last two fields non-zero.
  date->date = DateTime{2024, 2, 29, 13, 45, 7, 500'000'000, 2 * 3600};
  add(date);

  auto icon = named<Icon>(meta, "icon", false);
  icon->resource = iconResource("HomeIcon");
  add(icon);

  auto label = named<Label>(meta, "label");
  // U+2028 is a line separator inside one label text.
  label->text = "Hello\u2028world";
  label->alignment = TextAlign::Trailing;
  label->wrapping = TextWrap::Truncate;
  label->textStyle = style();
  label->truncation = TextTruncation::Clip;
  label->importance = Importance::Danger;
  label->sizeName = "headingText";
  label->selectable = true;
  add(label);

  auto rich = named<RichText>(meta, "rich", false);
  RichTextStyle rs;
  rs.alignment = TextAlign::Center;
  rs.colorName = "primary";
  rs.inlineStyle = true;
  rs.sizeName = "text";
  rs.textStyle.italic = true;
  rich->segments.push_back(RichTextSegment::textSegment("Heading", rs));
  RichTextSegment linkSeg;
  linkSeg.kind = RichTextSegment::Kind::Hyperlink;
  linkSeg.text = "here";
  linkSeg.url = parseAddress("https://example.com/");
  rich->segments.push_back(linkSeg);
  rich->wrapping = TextWrap::Word;
  rich->scroll = ScrollDirection::None;
  rich->truncation = TextTruncation::Ellipsis;
  add(rich);

  auto check = named<Check>(meta, "check");
  check->text = "Agree";
  check->checked = true;
  check->partial = true;
  add(check);

  auto radio = named<RadioGroup>(meta, "radio");
  radio->horizontal = true;
  radio->required = true;
  radio->options = std::vector<std::string>{"A", "B"};
  radio->selected = "B";
  add(radio);

  auto select = named<Select>(meta, "select");
  select->alignment = TextAlign::Center;
  // An empty selection, shown through the placeholder.
  select->selected = "";
  select->placeHolder = "(Select one)";
  add(select);

  auto progress = named<ProgressBar>(meta, "progress", false);
  progress->min = 0;
  progress->max = 1;
  progress->value = 0.1;
  add(progress);

  add(named<Separator>(meta, "sep", false));

  auto slider = named<Slider>(meta, "slider");
  slider->value = 90;
  slider->min = -1.5;
  // The maximum of 1e21 and the step of 1e-7 need exponent notation when written.
  slider->max = 1e21;
  slider->step = 1e-7;
  slider->orientation = Orientation::Vertical;
  add(slider);

  auto grid = named<TextGrid>(meta, "grid", false);
  TextGridRow row;
  row.cells.push_back({U'A', std::nullopt});
  // A non-ASCII rune with its own cell style, while the first cell uses the row style.
  row.cells.push_back({U'\u00e9', TextGridStyle{Color::nrgba(255, 0, 0, 255), Color::none()}});
  row.style = TextGridStyle{Color::none(), Color::gray16(0x8000)};
  grid->rows.push_back(row);
  grid->showLineNumbers = true;
  grid->showWhitespace = true;
  grid->tabWidth = 8;
  grid->scroll = ScrollDirection::HorizontalOnly;
  add(grid);

  auto toolbar = named<Toolbar>(meta, "toolbar", false);
  // Covers each item kind: an action with an icon, a separator, a spacer and an action without an
  // icon.
  toolbar->items = {ToolbarItem::action(iconResource("HomeIcon")), ToolbarItem::separator(), ToolbarItem::spacer(),
                    ToolbarItem::action(std::nullopt)};
  add(toolbar);

  add(named<List>(meta, "list"));
  auto table = named<Table>(meta, "table");
  table->showHeaderRow = true;
  table->stickyRowCount = 2;
  table->stickyColumnCount = 1;
  add(table);
  auto tree = named<Tree>(meta, "tree");
  tree->root = "root";
  tree->hideSeparators = true;
  add(tree);

  auto spacer = named<Spacer>(meta, "spacer");  // its action is not written
  spacer->fixVertical = true;
  add(spacer);

  auto rect = named<Rectangle>(meta, "rect");
  rect->fillColor = Color::white();
  rect->strokeColor = Color::nrgba(10, 20, 30, 128);
  rect->strokeWidth = 1.1f;
  rect->cornerRadius = 4;
  add(rect);
  auto linear = named<LinearGradient>(meta, "linear", false);
  linear->startColor = Color::black();
  linear->angle = 90;
  add(linear);
  auto radial = named<RadialGradient>(meta, "radial", false);
  radial->endColor = Color::nrgba(1, 2, 3, 4);
  radial->centerOffsetX = 0.25;
  radial->centerOffsetY = -0.5;
  add(radial);

  auto form = named<Form>(meta, "form");  // forms carry no actions
  auto formEntry = named<Entry>(meta, "formEntry");  // rows are written without names
  formEntry->placeHolder = "name";
  form->items.push_back(FormItem{"Name", "Your name", formEntry});
  form->submitText = "OK";
  form->cancelText = "Cancel";
  form->orientation = FormOrientation::Vertical;
  add(form);

  auto accordion = named<Accordion>(meta, "accordion", false);
  // The label also gets a name and an action in meta, although it only appears inside the
  // accordion.
  auto detail = named<Label>(meta, "detail");
  detail->text = "more";
  accordion->items.push_back(AccordionItem{"First", detail, true});
  accordion->multiOpen = true;
  add(accordion);

  auto tabs = named<AppTabs>(meta, "tabs", false);
  auto tabLabel = make<Label>();
  tabLabel->text = "tab one";
  tabs->items.push_back(TabItem{"One", iconResource("HomeIcon"), tabLabel});
  tabs->items.push_back(TabItem{"Two", std::nullopt, make<Separator>()});
  // Selects the second tab, "Two".
  tabs->selectedIndex = 1;
  add(tabs);

  auto scroll = named<Scroll>(meta, "scroll", false);
  scroll->direction = ScrollDirection::VerticalOnly;
  scroll->content = make<Check>();
  add(scroll);

  auto split = named<Split>(meta, "split", false);
  split->horizontal = true;
  split->offset = 0.3;
  split->leading = make<List>();
  auto grid2 = make<Container>();
  grid2->layout = Layout::of(LayoutKind::Grid);
  grid2->layout.gridCount = 3;
  // The grid's count of 3 is kept both on the layout and as the text "3" in meta, next to its grid
  // type.
  meta.set(*grid2, {{"layout", "Grid"}, {"count", "3"}, {"grid_type", "Rows"}});
  grid2->objects.push_back(make<Button>());
  split->trailing = grid2;
  add(split);

  auto max = make<Container>();
  // The object's layout kind is Stack, while its metadata records the name "Max".
  max->layout = Layout::of(LayoutKind::Stack);
  meta.set(*max, {{"layout", "Max"}});
  add(max);

  return root;
}

}  // namespace tarvex::guibuilder::test
