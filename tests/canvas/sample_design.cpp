/*
 * Builds one screen tree meant to hold every object kind, for the painting tests and pictures. It
 * stacks a toolbar, a row of buttons, a two-column Grid with simple widgets on the left and
 * composite ones on the right, and a GridWrap of fixed cells for collections and graphics. Builder
 * carries the caller's ObjectMetadata, so every container made through box() records its layout
 * and properties there. The same metadata must then be given to layout and painting. Each call
 * makes a new tree; outside it, only meta is changed.
 */
#include "sample_design.h"

#include "object_builders.h"

namespace tarvex::test {

using namespace vumo;

namespace {

// Holds a reference to the caller's metadata, so a Builder must not outlive it.
struct Builder {
  ObjectMetadata &meta;

  std::shared_ptr<Container> box(std::string layout, std::vector<ObjectPtr> objects, ObjectProperties props = {}) {
    return test::box(meta, std::move(layout), std::move(objects), std::move(props));
  }
  // An empty icon name leaves the button's icon unset instead of setting an empty resource.
  static std::shared_ptr<Button> button(std::string text, Importance imp, std::string icon = {}) {
    auto b = make<Button>();
    b->text = std::move(text);
    b->importance = imp;
    if (!icon.empty()) b->icon = IconResource{std::move(icon)};
    return b;
  }
  // The flags set bold and inlineStyle on the segment's style; an empty sizeName is passed on as
  // it is.
  static RichTextSegment seg(std::string text, std::string sizeName = {}, bool bold = false, bool inl = false) {
    RichTextStyle st;
    st.sizeName = std::move(sizeName);
    st.textStyle.bold = bold;
    st.inlineStyle = inl;
    return RichTextSegment::textSegment(std::move(text), st);
  }
};

}  // namespace

ObjectPtr everyKindScreen(ObjectMetadata &meta) {
  Builder b{meta};

  auto toolbar = make<Toolbar>();
  toolbar->items = {ToolbarItem::action(IconResource{"contentAdd"}), ToolbarItem::action(IconResource{"delete"}),
                    ToolbarItem::separator(), ToolbarItem::action(IconResource{"search"}), ToolbarItem::spacer(),
                    ToolbarItem::action(IconResource{"settings"})};

  auto next = Builder::button("Next", Importance::Success, "arrowForward");
  // Next puts its icon after its text, so that placement is painted alongside the leading icons of
  // Save and home.
  next->iconPlacement = ButtonIconPlacement::TrailingText;
  // The row covers every Importance used here. The Low button has empty text and only an icon, and
  // a Spacer sits between the first five buttons and Next.
  auto buttons = b.box("HBox", {Builder::button("Save", Importance::High, "documentSave"),
                                Builder::button("Cancel", Importance::Medium), Builder::button("Delete", Importance::Danger),
                                Builder::button("Warn", Importance::Warning), Builder::button("", Importance::Low, "home"),
                                make<Spacer>(), next});

  // Left column: text and input widgets.
  auto heading = label("Every widget");
  heading->sizeName = "headingText";
  heading->textStyle.bold = true;
  // One long label wraps and another is cut with an ellipsis, so both ways of handling too much
  // text appear in the narrow column.
  auto wrapped = label("A label that wraps its words onto further lines when the column is narrow.");
  wrapped->wrapping = TextWrap::Word;
  auto cut = label("A label too long for its column is cut with an ellipsis at the end");
  cut->truncation = TextTruncation::Ellipsis;
  auto centred = label("Centred, italic");
  centred->alignment = TextAlign::Center;
  centred->textStyle.italic = true;
  auto link = make<Hyperlink>();
  link->text = "Visit the web site";
  auto entry = make<Entry>();
  entry->placeHolder = "Enter text...";
  auto password = make<Entry>();
  password->password = true;
  password->text = "secret";
  auto multi = make<Entry>();
  multi->multiLine = true;
  multi->wrapping = TextWrap::Word;
  multi->text = "Several lines\nof text in a\nmulti-line entry";
  auto date = make<DateEntry>();
  // A fixed date keeps the pictures the same from run to run.
  date->date = DateTime{2024, 5, 17};
  auto select = make<Select>();
  select->options = std::vector<std::string>{"Apples", "Pears"};
  select->placeHolder = "Choose a fruit";
  auto check = make<Check>();
  check->text = "Remember me";
  check->checked = true;
  auto check2 = make<Check>();
  check2->text = "Unchecked";
  auto radios = make<RadioGroup>();
  radios->options = std::vector<std::string>{"Small", "Medium", "Large"};
  radios->selected = "Medium";
  radios->horizontal = true;
  auto slider = make<Slider>();
  slider->min = 0;
  slider->max = 100;
  slider->value = 35;
  auto progress = make<ProgressBar>();
  // With max 1, the value 0.7 fills 70% of the bar.
  progress->max = 1;
  progress->value = 0.7;
  auto icon = make<Icon>();
  icon->resource = IconResource{"home"};
  auto left = b.box("VBox", {heading, label("A plain label"), wrapped, cut, centred, link, entry, password,
                             multi, date, select, b.box("HBox", {check, check2}), radios, slider, progress,
                             make<Separator>(), b.box("HBox", {icon, label("An icon")})});

  // Right column: composite widgets.
  auto card = make<Card>();
  card->title = "Card title";
  card->subtitle = "Subtitle";
  card->content = label("Content of the card");
  auto rich = make<RichText>();
  rich->wrapping = TextWrap::Word;
  RichTextSegment list;
  list.kind = RichTextSegment::Kind::List;
  list.items = {Builder::seg("First point"), Builder::seg("Second point")};
  RichTextSegment linkSeg;
  linkSeg.kind = RichTextSegment::Kind::Hyperlink;
  linkSeg.text = "a link";
  RichTextSegment separator;
  separator.kind = RichTextSegment::Kind::Separator;
  rich->segments = {Builder::seg("Rich text", "subHeadingText", true), Builder::seg("Some ", "", false, true),
                    Builder::seg("bold", "", true, true), Builder::seg(" words and ", "", false, true), linkSeg,
                    list, separator};
  auto grid = make<TextGrid>();
  grid->showLineNumbers = true;
  // Each char becomes one cell, with tabs turned into spaces. Row 1, "\tfmt...", becomes "
  // fmt...", so cell 2 is the 'm' that gets its own colour below.
  for (std::string line : {"func main() {", "\tfmt.Println(\"hi\")", "}"}) {
    TextGridRow row;
    for (char c : line) row.cells.push_back({static_cast<char32_t>(c == '\t' ? ' ' : c), std::nullopt});
    grid->rows.push_back(row);
  }
  // Indexes rows[1].cells[2] directly, which relies on the second line above having at least three
  // characters.
  grid->rows[1].cells[2].style = TextGridStyle{Color::nrgba(0xd9, 0x3f, 0x3f, 0xff), Color()};
  auto form = make<Form>();
  auto name = make<Entry>();
  name->placeHolder = "Your name";
  auto mail = make<Entry>();
  mail->text = "me@example.com";
  // Each form item gives a label, a hint text (empty for Email) and the widget.
  form->items = {{"Name", "As on your passport", name}, {"Email", "", mail}};
  form->hasSubmitAction = true;
  form->hasCancelAction = true;
  auto accordion = make<Accordion>();
  accordion->items = {{"Open item", label("Details of the open item"), true}, {"Closed item", label("Hidden"), false}};
  auto tabs = make<AppTabs>();
  tabs->items = {{"Home", IconResource{"home"}, label("First tab's content")},
                 {"Settings", IconResource{"settings"}, label("Second tab's content")}};
  tabs->selectedIndex = 0;
  auto right = b.box("VBox", {card, rich, grid, form, accordion, tabs});

  // Collections and graphics in fixed cells.
  auto table = make<Table>();
  table->showHeaderRow = true;
  auto rect = make<Rectangle>();
  rect->fillColor = Color::nrgba(0x2f, 0x6f, 0xed, 0xff);
  rect->cornerRadius = 12;
  auto lin = make<LinearGradient>();
  lin->startColor = Color::nrgba(0xff, 0x8a, 0x00, 0xff);
  lin->endColor = Color::nrgba(0xe5, 0x2e, 0x71, 0xff);
  lin->angle = 270;
  auto rad = make<RadialGradient>();
  rad->startColor = Color::nrgba(0xff, 0xff, 0xff, 0xff);
  rad->endColor = Color::nrgba(0x2e, 0x9e, 0x5b, 0xff);
  auto scroll = make<Scroll>();
  scroll->direction = ScrollDirection::VerticalOnly;
  std::vector<ObjectPtr> lines;
  for (int i = 1; i <= 8; ++i) lines.push_back(label("Scrolled line " + std::to_string(i)));
  // Eight labels give the vertically scrolling cell more than one line of content.
  scroll->content = b.box("VBox", lines);
  auto split = make<Split>();
  split->horizontal = true;
  // An offset of 0.5 puts the divider halfway between the Left and Right labels.
  split->offset = 0.5;
  split->leading = label("Left");
  split->trailing = label("Right");
  // Width and height go into meta as strings, like the Grid's count below. Every cell of the
  // GridWrap gets the same 180 by 120 size.
  auto cells = b.box("GridWrap", {make<List>(), table, make<Tree>(), scroll, split, rect, lin, rad},
                     {{"width", "180"}, {"height", "120"}});

  // With count 2, the Grid puts the left and right columns side by side.
  return b.box("VBox", {toolbar, buttons, b.box("Grid", {left, right}, {{"count", "2"}}), cells});
}

}  // namespace tarvex::test
