// Minimum sizes and placement by kind, and laying out whole trees, at once or
// again after a change.

#include "canvas/geometry_engine.h"

#include <algorithm>

#include "vumo/fields.h"

namespace tarvex::canvas {

using namespace vumo;
namespace tsize = vumo::theme::size;

Sizes::Sizes(const Style &s)
    : pad(s.size(tsize::Padding)),
      ip(s.size(tsize::InnerPadding)),
      icon(s.size(tsize::InlineIcon)),
      ls(s.size(tsize::LineSpacing)),
      sep(s.size(tsize::Separator)),
      lh(s.metrics().lineHeight(s.font())),
      controlH(std::max(lh, icon) + 2 * ip) {}

// ---------------------------------------------------------------------------
// Minimum sizes

QSizeF MinSizer::compute(const Object &obj) {
  const Style &s = s_;
  const Sizes &z = z_;
  const TextMetrics &m = s.metrics();
  switch (obj.kind()) {
    case Kind::Label: return labelMinSize(*this, static_cast<const Label &>(obj), z);
    case Kind::Hyperlink: return hyperlinkMinSize(*this, static_cast<const Hyperlink &>(obj), z);
    case Kind::RichText: return richTextMinSize(*this, static_cast<const RichText &>(obj), z);
    case Kind::TextGrid: return textGridMinSize(*this, static_cast<const TextGrid &>(obj));
    case Kind::Button: return buttonMinSize(*this, static_cast<const Button &>(obj), z);
    case Kind::Entry:
    case Kind::DateEntry: return entryMinSize(*this, static_cast<const Entry &>(obj), z);
    case Kind::Select: return selectMinSize(*this, static_cast<const Select &>(obj), z);
    case Kind::Check: return checkMinSize(*this, static_cast<const Check &>(obj), z);
    case Kind::RadioGroup: return radioGroupMinSize(*this, static_cast<const RadioGroup &>(obj), z);
    case Kind::Slider: return sliderMinSize(static_cast<const Slider &>(obj), z);
    case Kind::ProgressBar: return {m.width("100%", s.font()) + 4 * z.ip, z.lh + 2 * z.ip};
    case Kind::Separator: return {z.sep, z.sep};
    case Kind::Icon: return {z.icon, z.icon};
    case Kind::Toolbar: return toolbarMinSize(static_cast<const Toolbar &>(obj), z);
    case Kind::List: return {m.width("Item 100", s.font()) + 2 * z.ip, z.lh + 2 * z.ip};
    case Kind::Table: return {m.width("Cell 000, 000", s.font()) + 2 * z.ip, 2 * (z.lh + 2 * z.ip)};
    case Kind::Tree: return {z.icon + z.ip / 2 + m.width("Node 100", s.font()) + 2 * z.ip, z.lh + 2 * z.ip};
    case Kind::Card: return cardMinSize(*this, static_cast<const Card &>(obj), z);
    case Kind::Form: return formMinSize(*this, static_cast<const Form &>(obj), z);
    case Kind::Accordion: return accordionMinSize(*this, static_cast<const Accordion &>(obj), z);
    case Kind::AppTabs: return appTabsMinSize(*this, static_cast<const AppTabs &>(obj), z);
    case Kind::Scroll: return scrollMinSize(*this, static_cast<const Scroll &>(obj));
    case Kind::Split: return splitMinSize(*this, static_cast<const Split &>(obj), z);
    case Kind::Container: return containerMinSize(*this, static_cast<const Container &>(obj));
    case Kind::Spacer:
    case Kind::Rectangle:
    case Kind::LinearGradient:
    case Kind::RadialGradient: return {0, 0};
  }
  return {0, 0};
}

// ---------------------------------------------------------------------------
// Placing objects

namespace {

// Line and paragraph separators (U+2028, U+2029) in UTF-8 text.
int separatorsIn(std::string_view text) {
  int n = 0;
  for (std::size_t at = text.find('\xe2'); at != std::string_view::npos; at = text.find('\xe2', at + 1))
    if (at + 2 < text.size() && text[at + 1] == '\x80' && (text[at + 2] == '\xa8' || text[at + 2] == '\xa9')) ++n;
  return n;
}

// How many lines text drawn by the object may run below its place: text
// layout keeps a line separator on its line, while drawing breaks there.
int spilledLines(const Object &obj) {
  switch (obj.kind()) {
    case Kind::Label: return separatorsIn(static_cast<const Label &>(obj).text);
    case Kind::Hyperlink: return separatorsIn(static_cast<const Hyperlink &>(obj).text);
    case Kind::Button: return separatorsIn(static_cast<const Button &>(obj).text);
    case Kind::Check: return separatorsIn(static_cast<const Check &>(obj).text);
    case Kind::Container: return 0;
    default: break;
  }
  int n = 0;
  for (const FieldDescriptor &f : fieldsOf(obj.kind())) {
    if (f.type != FieldType::String && f.type != FieldType::StringList && f.type != FieldType::TabItems &&
        f.type != FieldType::AccordionItems && f.type != FieldType::FormItems)
      continue;
    const Value v = f.read(obj);
    if (const auto *t = std::get_if<std::string>(&v)) n = std::max(n, separatorsIn(*t));
    if (const auto *l = std::get_if<StringList>(&v))
      for (const std::string &t : *l) n = std::max(n, separatorsIn(t));
    if (const auto *l = std::get_if<std::vector<TabItem>>(&v))
      for (const TabItem &t : *l) n = std::max(n, separatorsIn(t.text));
    if (const auto *l = std::get_if<std::vector<AccordionItem>>(&v))
      for (const AccordionItem &t : *l) n = std::max(n, separatorsIn(t.title));
    if (const auto *l = std::get_if<std::vector<FormItem>>(&v))
      for (const FormItem &t : *l) n = std::max({n, separatorsIn(t.text), separatorsIn(t.hintText)});
  }
  return n;
}

}  // namespace

std::unordered_map<const Object *, float> LayoutEngine::widths() const {
  std::unordered_map<const Object *, float> w;
  for (const Node &n : out_.nodes_) w.emplace(n.object, static_cast<float>(n.rect.width()));
  return w;
}

void LayoutEngine::place(const Object &obj, QRectF rect, int parent, bool pickable, QRectF clip) {
  const int self = static_cast<int>(out_.nodes_.size());
  placeNode(obj, rect, parent, pickable, clip);
  updateBounds(self);
}

void LayoutEngine::updateBounds(int self) {
  Node &n = out_.nodes_[static_cast<std::size_t>(self)];
  if (!n.visible) return;  // hidden: nothing painted
  const Object &obj = *n.object;
  // Squeezed content (text, controls) may reach past the rectangle on any
  // side, by at most what the rectangle lacks of the minimum size.
  const QSizeF min = ms_.minSize(obj);
  const qreal dx = std::max<qreal>(0, min.width() - n.rect.width()) + kInkMargin;
  const qreal dy = std::max<qreal>(0, min.height() - n.rect.height()) + kInkMargin;
  QRectF bounds = n.rect.adjusted(-dx, -dy, dx, dy);
  if (const int lines = spilledLines(obj)) {
    const Style &s = ms_.style();
    const float tallest = std::max({s.size(tsize::Text), s.size(tsize::HeadingText), s.size(tsize::SubHeadingText)});
    bounds.setBottom(bounds.bottom() + lines * 2 * tallest);
  }
  for (const QRectF &part : n.parts) bounds |= part.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin);
  for (int k : out_.children_[static_cast<std::size_t>(self)]) {
    const Node &c = out_.nodes_[static_cast<std::size_t>(k)];
    if (c.visible) bounds |= c.bounds;
  }
  n.bounds = bounds;
}

void LayoutEngine::placeNode(const Object &obj, QRectF rect, int parent, bool pickable, QRectF clip) {
  const int self = static_cast<int>(out_.nodes_.size());
  {
    Node n;
    n.object = &obj;
    n.parent = parent;
    n.rect = rect;
    n.clip = clip;
    n.pickable = pickable;
    n.visible = !obj.hidden;
    if (!n.visible) n.rect = QRectF(rect.topLeft(), QSizeF(0, 0));
    out_.nodes_.push_back(std::move(n));
  }
  out_.index_.emplace(&obj, self);
  out_.children_.emplace_back();
  if (parent >= 0) out_.children_[static_cast<std::size_t>(parent)].push_back(self);
  if (obj.hidden) return;

  const Slot at{self, rect, clip};
  switch (obj.kind()) {
    case Kind::Container: placeContainer(static_cast<const Container &>(obj), at); break;
    case Kind::AppTabs: placeAppTabs(static_cast<const AppTabs &>(obj), at); break;
    case Kind::Scroll: placeScroll(static_cast<const Scroll &>(obj), at); break;
    case Kind::Split: placeSplit(static_cast<const Split &>(obj), at); break;
    case Kind::Card: placeCard(static_cast<const Card &>(obj), at); break;
    case Kind::Form: placeForm(static_cast<const Form &>(obj), at); break;
    case Kind::Accordion: placeAccordion(static_cast<const Accordion &>(obj), at); break;
    case Kind::Toolbar: placeToolbar(static_cast<const Toolbar &>(obj), at); break;
    case Kind::RadioGroup: placeRadioGroup(static_cast<const RadioGroup &>(obj), at); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Laying out a whole tree, and again after a change

SceneLayout SceneLayout::build(const ObjectPtr &root, QSizeF size, const Style &style, MinSizeCache *cache) {
  SceneLayout out;
  if (!root) return out;
  MinSizer ms(style, cache);
  const QRectF whole(QPointF(0, 0), size);
  {
    LayoutEngine e(out, ms);
    e.place(*root, whole, -1, true, whole);
  }
  if (ms.usedWidthHints()) {
    // Text that wraps and grid-wraps are as high as the width they were
    // given needs: lay out again with those widths.
    std::unordered_map<const Object *, float> widths = LayoutEngine(out, ms).widths();
    out = SceneLayout();
    ms.setWidthHints(std::move(widths));
    LayoutEngine e(out, ms);
    e.place(*root, whole, -1, true, whole);
  }
  return out;
}

bool SceneLayout::update(const Object &changed, const Style &style, MinSizeCache &cache) {
  const auto found = index_.find(&changed);
  if (found == index_.end() || nodes_.empty()) {
    cache.clear();  // the objects above it are unknown
    return false;
  }
  // The path from the object to the root, with the sizes it had.
  std::vector<std::pair<int, std::optional<MinSizeCache::Entry>>> path;
  for (int n = found->second; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent)
    path.emplace_back(n, cache.forget(nodes_[static_cast<std::size_t>(n)].object->id()));
  const auto &rootWas = path.back().second;
  if (!rootWas || rootWas->widthDependent) return false;
  MinSizer ms(style, &cache);
  const QSizeF rootMin = ms.minSize(*nodes_.front().object);
  const MinSizeCache::Entry *rootNow = cache.find(nodes_.front().object->id());
  if (rootNow && rootNow->widthDependent) return false;
  // The object's own place may move whatever its size (hidden, spacers):
  // start at its parent, and go up while the minimum size changed.
  std::size_t step = path.size() > 1 ? 1 : 0;
  for (; step + 1 < path.size(); ++step) {
    const Node &n = nodes_[static_cast<std::size_t>(path[step].first)];
    const auto &was = path[step].second;
    if (was && ms.minSize(*n.object) == was->size) break;
  }
  if (path[step].first == 0 && rootMin != rootWas->size) return false;
  // That node keeps its place. Down again from it while the next node on the
  // path keeps its place too: a box places its objects by their minimum sizes
  // along it alone, a stack and a padded box whatever their sizes. The
  // changed object itself may move whatever its size, as above.
  for (; step > 1; --step) {
    const Node &parent = nodes_[static_cast<std::size_t>(path[step].first)];
    const auto *box = vumo::objectCast<Container>(parent.object);
    const auto &was = path[step - 1].second;
    if (!box || !was) break;
    using K = ResolvedLayout::Kind;
    const K kind = resolveLayout(*box, style.meta ? style.meta->find(*box) : nullptr).kind;
    if (kind == K::VBox || kind == K::HBox) {
      const QSizeF now = ms.minSize(*nodes_[static_cast<std::size_t>(path[step - 1].first)].object);
      if (kind == K::VBox ? now.height() != was->size.height() : now.width() != was->size.width()) break;
    } else if (kind != K::Stack && kind != K::Padded) {
      break;
    }
  }
  const int top = path[step].first;
  {
    const Node &old = nodes_[static_cast<std::size_t>(top)];
    SceneLayout sub;
    LayoutEngine e(sub, ms);
    e.place(*old.object, old.rect, -1, old.pickable, old.clip);
    replaceSubtree(top, std::move(sub));
  }
  // The bounds above the new subtree.
  for (int n = nodes_[static_cast<std::size_t>(top)].parent; n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent)
    LayoutEngine(*this, ms).updateBounds(n);
  return true;
}

}  // namespace tarvex::canvas
