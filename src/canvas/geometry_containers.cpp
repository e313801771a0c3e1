// Geometry of the plain container: which layout it has, and each layout's
// minimum size and the rectangles it gives the container's objects.

#include <algorithm>
#include <cmath>

#include "canvas/geometry_engine.h"
#include "gocompat/parse_number.h"

namespace tarvex::canvas {

using namespace vumo;
namespace tsize = vumo::theme::size;

namespace {

// Any text the parser rejects, such as a non-numeric or out-of-range value, yields the fallback
// instead of an error.
std::int64_t parseLiteral(const std::string &text, std::int64_t fallback) {
  const auto r = gocompat::parseInt(text, 0, 64);
  return r.ok() ? r.value : fallback;
}

// The property's value is an index into the container's objects, so "0" names the first object. A
// missing value or an index outside the list leaves that edge empty.
const Object *borderChild(const Container &c, const ObjectProperties &props, std::string_view key) {
  const std::string v = property(props, key);
  if (v.empty()) return nullptr;
  const std::int64_t i = gocompat::atoi(v).value;  // not a number: 0; out of range: clamped, so no child
  // Negative or past-the-end indices give no edge rather than an out-of-range read.
  if (i < 0 || i >= static_cast<std::int64_t>(c.objects.size())) return nullptr;
  return c.objects[static_cast<std::size_t>(i)].get();
}

// An edge counts only while the weak pointer still resolves and the object it points to is one of
// this container's own objects. An expired pointer, or one to an object elsewhere, leaves the edge
// empty.
const Object *edgeOf(const Container &c, const std::weak_ptr<Object> &w) {
  const ObjectPtr p = w.lock();
  if (!p) return nullptr;
  for (const ObjectPtr &o : c.objects)
    if (o == p) return p.get();
  return nullptr;
}

// The layout the "layout" property names, with its settings from the other properties.
ResolvedLayout layoutOfProperties(const Container &c, const ObjectProperties &props) {
  using K = ResolvedLayout::Kind;
  ResolvedLayout r;
  const std::string name = property(props, "layout");
  static const std::pair<std::string_view, K> kNames[] = {
      {"Border", K::Border}, {"Center", K::Center}, {"Form", K::Form},     {"Grid", K::Grid},
      {"GridWrap", K::GridWrap}, {"HBox", K::HBox}, {"Max", K::Stack},     {"Padded", K::Padded},
      {"Stack", K::Stack},   {"VBox", K::VBox},
  };
  // An empty or unknown layout name falls back to a vertical box. The loop has no break, but the
  // names are distinct, so at most one entry matches.
  r.kind = K::VBox;
  for (const auto &[n, k] : kNames)
    if (n == name) r.kind = k;
  switch (r.kind) {
    case K::Grid: {
      const std::string count = property(props, "count");
      // A missing count means 2 columns, and so does a count that does not parse.
      r.count = parseLiteral(count.empty() ? "2" : count, 2);
      // Only the exact value "Rows" switches to rows; any other value means columns.
      r.byRows = property(props, "grid_type") == "Rows";
      break;
    }
    case K::GridWrap: {
      const std::string w = property(props, "width"), h = property(props, "height");
      // A missing or unparsable cell size gives 100 on that axis.
      r.cellWidth = static_cast<float>(parseLiteral(w.empty() ? "100" : w, 100));
      r.cellHeight = static_cast<float>(parseLiteral(h.empty() ? "100" : h, 100));
      break;
    }
    case K::Border:
      r.top = borderChild(c, props, "top");
      r.bottom = borderChild(c, props, "bottom");
      r.left = borderChild(c, props, "left");
      r.right = borderChild(c, props, "right");
      break;
    // The other kinds take no settings from properties.
    default: break;
  }
  return r;
}

// The layout of the container's own layout object.
ResolvedLayout layoutOfObject(const Container &c) {
  using K = ResolvedLayout::Kind;
  ResolvedLayout r;
  const Layout &l = c.layout;
  switch (l.kind) {
    case LayoutKind::Border:
      r.kind = K::Border;
      r.top = edgeOf(c, l.top);
      r.bottom = edgeOf(c, l.bottom);
      r.left = edgeOf(c, l.left);
      r.right = edgeOf(c, l.right);
      break;
    case LayoutKind::Center: r.kind = K::Center; break;
    case LayoutKind::Form: r.kind = K::Form; break;
    case LayoutKind::Grid:
      r.kind = K::Grid;
      r.count = l.gridCount;
      r.byRows = l.gridByRows;
      break;
    case LayoutKind::GridWrap:
      r.kind = K::GridWrap;
      r.cellWidth = l.cellWidth;
      r.cellHeight = l.cellHeight;
      break;
    case LayoutKind::HBox: r.kind = K::HBox; break;
    case LayoutKind::Padded: r.kind = K::Padded; break;
    case LayoutKind::Stack: r.kind = K::Stack; break;
    case LayoutKind::VBox:
    // A layout object with no kind is laid out like a vertical box, the same default the property
    // path uses.
    case LayoutKind::None: r.kind = K::VBox; break;
  }
  return r;
}

// Taken axis by axis, so the result may match neither input: (10,5) and (3,8) give (10,8).
QSizeF maxSize(QSizeF a, QSizeF b) { return {std::max(a.width(), b.width()), std::max(a.height(), b.height())}; }

bool isExpandingSpacer(const Object &o, bool vertical) {
  const auto *sp = objectCast<Spacer>(&o);
  // A spacer fixed along the box's direction is treated as an ordinary object of its minimum size;
  // only a free spacer expands.
  return sp && !(vertical ? sp->fixVertical : sp->fixHorizontal);
}

// One container under one layout: its minimum size and the rectangles of its
// objects. Hidden objects take no room and get an empty rectangle at 0,0.
class ContainerGeometry {
 public:
  // Holds references to the sizer, container and resolved layout, so all three must outlive this
  // object. The callers below build it from locals and use it at once. The padding is read from
  // the style once.
  ContainerGeometry(MinSizer &ms, const Container &c, const ResolvedLayout &l)
      : ms_(ms), c_(c), l_(l), pad_(ms.style().size(tsize::Padding)) {}

  QSizeF minSize();
  // One rectangle per object of the container.
  std::vector<QRectF> layout(QSizeF size);

 private:
  using K = ResolvedLayout::Kind;
  using Rects = std::vector<QRectF>;

  // Minimum sizes and rectangles by layout kind. A box lines its objects up
  // with padding between them; expanding spacers share what is left.
  QSizeF boxMinSize(bool vertical);
  void boxLayout(Rects &out, float W, float H, bool vertical);
  // Stack and Center: the largest object; Padded adds padding all round.
  QSizeF largestMinSize();
  // Equal cells, by columns or by rows.
  QSizeF gridMinSize();
  void gridLayout(Rects &out, float W, float H);
  // Cells of a fixed size, as many in a row as the width holds.
  QSizeF gridWrapMinSize();
  void gridWrapLayout(Rects &out, float W);
  // Edges at their minimum sizes around the middle, which takes the rest.
  QSizeF borderMinSize();
  void borderLayout(Rects &out, float W, float H);
  // Label and field pairs in rows; the labels' column as wide as the widest.
  QSizeF formMinSize();
  void formLayout(Rects &out, float W);

  template <class F>
  void eachVisible(F f) const {
    // Passes the object's index in the full list, so results written into the output line up with
    // c_.objects even when hidden objects are skipped.
    for (std::size_t i = 0; i < c_.objects.size(); ++i)
      if (visible(c_.objects[i])) f(i, *c_.objects[i]);
  }
  // A null object contributes no size. This helper does not check the hidden flag; that is the
  // caller's job.
  QSizeF min(const ObjectPtr &o) { return o ? ms_.minSize(*o) : QSizeF(0, 0); }
  bool visible(const ObjectPtr &o) const { return o && !o->hidden; }
  bool isEdge(const Object *o) const { return o == l_.top || o == l_.bottom || o == l_.left || o == l_.right; }
  bool edgeShown(const Object *o) const { return o && !o->hidden; }
  QSizeF edgeMin(const Object *o) { return edgeShown(o) ? ms_.minSize(*o) : QSizeF(0, 0); }
  int visibleCount() const {
    int n = 0;
    for (const auto &o : c_.objects) n += visible(o);
    return n;
  }
  void gridShape(int n, int &cols, int &rows) const {
    // Clamping the count keeps the division below safe for a zero or negative count. The other
    // side is the ceiling of n/count: with 5 objects and a count of 2 there are 2 columns and 3
    // rows, or 3 columns and 2 rows when filling by rows.
    const int count = static_cast<int>(std::clamp<std::int64_t>(l_.count, 1, 1 << 20));
    const int other = (n + count - 1) / count;
    cols = l_.byRows ? other : count;
    rows = l_.byRows ? count : other;
  }
  int wrapColumns(float width) const {
    const float cw = l_.cellWidth;
    // Guards the division against a zero or negative step.
    if (cw + pad_ <= 0) return 1;
    // n cells need only n-1 gaps, so the padding is added to the width before dividing. With a
    // width of 330, cells 100 wide and padding 10, floor(340/110) gives 3 columns. The result is
    // always at least one column.
    return std::max(1, static_cast<int>(std::floor((width + pad_) / (cw + pad_))));
  }

  MinSizer &ms_;
  const Container &c_;
  const ResolvedLayout &l_;
  float pad_;
};

QSizeF ContainerGeometry::minSize() {
  switch (l_.kind) {
    case K::VBox: return boxMinSize(true);
    case K::HBox: return boxMinSize(false);
    case K::Stack:
    case K::Center: return largestMinSize();
    // Padded adds the padding on all four sides, so each axis grows by twice the padding.
    case K::Padded: return largestMinSize() + QSizeF(2 * pad_, 2 * pad_);
    case K::Grid: return gridMinSize();
    case K::GridWrap: return gridWrapMinSize();
    case K::Border: return borderMinSize();
    case K::Form: return formMinSize();
  }
  // Reached only for a kind value outside the enumerators.
  return QSizeF(0, 0);
}

std::vector<QRectF> ContainerGeometry::layout(QSizeF size) {
  const auto W = static_cast<float>(size.width()), H = static_cast<float>(size.height());
  // One default rectangle per object, at 0,0 with no size. A hidden object that no layout writes
  // to keeps it.
  Rects out(c_.objects.size());
  switch (l_.kind) {
    case K::VBox: boxLayout(out, W, H, true); break;
    case K::HBox: boxLayout(out, W, H, false); break;
    case K::Stack: eachVisible([&](std::size_t i, const Object &) { out[i] = QRectF(0, 0, W, H); }); break;
    case K::Padded:
      eachVisible([&](std::size_t i, const Object &) {
        // Each visible object gets the whole area inset by the padding. Width and height stop at
        // zero rather than going negative.
        out[i] = QRectF(pad_, pad_, std::max(0.0f, W - 2 * pad_), std::max(0.0f, H - 2 * pad_));
      });
      break;
    case K::Center:
      eachVisible([&](std::size_t i, const Object &o) {
        const QSizeF m = ms_.minSize(o);
        // Each object keeps its minimum size and is centred. When it is larger than the area the
        // offset goes negative, so it overflows equally on both sides: a width of 100 and a
        // minimum of 140 give x = -20.
        out[i] = QRectF((W - m.width()) / 2, (H - m.height()) / 2, m.width(), m.height());
      });
      break;
    case K::Grid: gridLayout(out, W, H); break;
    case K::GridWrap: gridWrapLayout(out, W); break;
    case K::Border: borderLayout(out, W, H); break;
    case K::Form: formLayout(out, W); break;
  }
  return out;
}

// ---- boxes ----------------------------------------------------------------

QSizeF ContainerGeometry::boxMinSize(bool vertical) {
  float along = 0, across = 0;
  int items = 0;
  for (const auto &o : c_.objects) {
    if (!visible(o)) continue;
    const QSizeF m = min(o);
    // An expanding spacer adds no length and is not counted as an item, so no padding is reserved
    // around it. Its cross size is ignored too.
    if (isExpandingSpacer(*o, vertical)) continue;
    along += static_cast<float>(vertical ? m.height() : m.width());
    across = std::max(across, static_cast<float>(vertical ? m.width() : m.height()));
    ++items;
  }
  // Padding goes only between items: three items get two gaps.
  if (items > 1) along += pad_ * static_cast<float>(items - 1);
  return vertical ? QSizeF(across, along) : QSizeF(along, across);
}

void ContainerGeometry::boxLayout(Rects &out, float W, float H, bool vertical) {
  const float space = vertical ? H : W;
  float used = 0;
  int items = 0, spacers = 0;
  eachVisible([&](std::size_t, const Object &o) {
    if (isExpandingSpacer(o, vertical)) {
      ++spacers;
      return;
    }
    const QSizeF m = ms_.minSize(o);
    used += static_cast<float>(vertical ? m.height() : m.width());
    ++items;
  });
  if (items > 1) used += pad_ * static_cast<float>(items - 1);
  // The spacers split whatever length the items and padding leave, never less than zero. With a
  // height of 300, items of 40 and 60 and padding 10, the used length is 110, so two spacers get
  // 95 each.
  const float share = spacers > 0 ? std::max(0.0f, space - used) / static_cast<float>(spacers) : 0;
  // Padding goes between two objects that are not spacers, just before the second.
  float at = 0;
  bool placedOne = false;
  eachVisible([&](std::size_t i, const Object &o) {
    if (isExpandingSpacer(o, vertical)) {
      // A spacer spans the full cross size and adds no padding, matching boxMinSize.
      out[i] = vertical ? QRectF(0, at, W, share) : QRectF(at, 0, share, H);
      at += share;
      return;
    }
    if (placedOne) at += pad_;
    placedOne = true;
    const QSizeF m = ms_.minSize(o);
    const float len = static_cast<float>(vertical ? m.height() : m.width());
    // Items keep their minimum length along the box and are stretched across it. When the space is
    // short they run past the end; they are never shrunk.
    out[i] = vertical ? QRectF(0, at, W, len) : QRectF(at, 0, len, H);
    at += len;
  });
}

// ---- stack, center, padded --------------------------------------------------

QSizeF ContainerGeometry::largestMinSize() {
  QSizeF m(0, 0);
  for (const auto &o : c_.objects)
    if (visible(o)) m = maxSize(m, min(o));
  return m;
}

// ---- grids ------------------------------------------------------------------

QSizeF ContainerGeometry::gridMinSize() {
  const int n = visibleCount();
  if (n == 0) return QSizeF(0, 0);
  const QSizeF cell = largestMinSize();
  int cols, rows;
  gridShape(n, cols, rows);
  // Every cell is as large as the largest visible minimum. With 5 objects by columns, a count of
  // 2, cells of 50×20 and padding 10, the grid is 2×3 cells: 110 by 80.
  return {cols * cell.width() + pad_ * (cols - 1), rows * cell.height() + pad_ * (rows - 1)};
}

void ContainerGeometry::gridLayout(Rects &out, float W, float H) {
  const int n = visibleCount();
  if (n == 0) return;
  int cols, rows;
  gridShape(n, cols, rows);
  // The cells share the given size equally after the gaps. When the size is below the gaps the
  // result can be negative.
  const float cw = (W - pad_ * static_cast<float>(cols - 1)) / static_cast<float>(cols);
  const float ch = (H - pad_ * static_cast<float>(rows - 1)) / static_cast<float>(rows);
  int k = 0;
  eachVisible([&](std::size_t i, const Object &) {
    // By rows, cells fill down each column first: with 2 rows, k = 0, 1, 2 land at (0,0), (0,1),
    // (1,0). By columns, cells fill across each row first.
    const int col = l_.byRows ? k / rows : k % cols;
    const int row = l_.byRows ? k % rows : k / cols;
    out[i] = QRectF(col * (cw + pad_), row * (ch + pad_), cw, ch);
    ++k;
  });
}

// Its height follows the width it is given.
QSizeF ContainerGeometry::gridWrapMinSize() {
  const int n = visibleCount();
  if (n == 0) return QSizeF(0, 0);
  int rows = 1;
  // The result depends on the width the container will get, so it is marked before the width hint
  // is read.
  ms_.markWidthDependent();
  // Without a hint, as on a first pass, one row is assumed. With a hint, the rows are the ceiling
  // of n/columns: a hint of 330, cells 100 wide, padding 10 and 7 objects give 3 columns and 3
  // rows.
  if (auto w = ms_.hint(c_)) {
    const int cols = wrapColumns(*w);
    rows = (n + cols - 1) / cols;
  }
  // The minimum width is a single cell, so the container can always narrow to one column.
  return {l_.cellWidth, rows * l_.cellHeight + pad_ * (rows - 1)};
}

void ContainerGeometry::gridWrapLayout(Rects &out, float W) {
  const int cols = wrapColumns(W);
  int k = 0;
  eachVisible([&](std::size_t i, const Object &) {
    // Cells keep their fixed size whatever the height, filling each row left to right before
    // moving down.
    out[i] = QRectF((k % cols) * (l_.cellWidth + pad_), (k / cols) * (l_.cellHeight + pad_), l_.cellWidth,
                    l_.cellHeight);
    ++k;
  });
}

// ---- border -----------------------------------------------------------------

QSizeF ContainerGeometry::borderMinSize() {
  // An edge that is absent or hidden contributes 0,0.
  const QSizeF top = edgeMin(l_.top), bottom = edgeMin(l_.bottom), left = edgeMin(l_.left), right = edgeMin(l_.right);
  QSizeF middle(0, 0);
  bool hasMiddle = false;
  for (const auto &o : c_.objects) {
    // Every visible object that is not an edge shares the middle, so the middle needs only the
    // largest of them.
    if (!visible(o) || isEdge(o.get())) continue;
    middle = maxSize(middle, min(o));
    hasMiddle = true;
  }
  float w = static_cast<float>(middle.width()), h = static_cast<float>(middle.height());
  // The left edge is followed by padding only if something lies to its right. The right edge adds
  // padding only before a middle: with a left of 30, a right of 40, no middle and padding 10, the
  // width is 30+10+40 = 80.
  if (edgeShown(l_.left)) w += static_cast<float>(left.width()) + (hasMiddle || edgeShown(l_.right) ? pad_ : 0);
  if (edgeShown(l_.right)) w += static_cast<float>(right.width()) + (hasMiddle ? pad_ : 0);
  // The side edges sit in the middle row, so they raise its height.
  h = std::max({h, static_cast<float>(left.height()), static_cast<float>(right.height())});
  const bool anyMiddleRow = hasMiddle || edgeShown(l_.left) || edgeShown(l_.right);
  // The same padding rule applies vertically. The middle row counts as present if it has a middle
  // object or a shown side edge.
  if (edgeShown(l_.top)) h += static_cast<float>(top.height()) + (anyMiddleRow || edgeShown(l_.bottom) ? pad_ : 0);
  if (edgeShown(l_.bottom)) h += static_cast<float>(bottom.height()) + (anyMiddleRow ? pad_ : 0);
  // The top and bottom edges span the whole width, so either can set the minimum width.
  w = std::max({w, static_cast<float>(top.width()), static_cast<float>(bottom.width())});
  return {w, h};
}

void ContainerGeometry::borderLayout(Rects &out, float W, float H) {
  // These four values bound the middle rectangle, which starts as the whole area.
  float top = 0, bottom = H, left = 0, right = W;
  bool hasMiddle = false;
  eachVisible([&](std::size_t, const Object &o) { hasMiddle |= !isEdge(&o); });
  const bool sideOrMiddle = hasMiddle || edgeShown(l_.left) || edgeShown(l_.right);
  if (edgeShown(l_.top)) {
    const float h = static_cast<float>(ms_.minSize(*l_.top).height());
    // The top edge pushes the middle down by its height, plus padding if anything lies below it.
    top = h + (sideOrMiddle || edgeShown(l_.bottom) ? pad_ : 0);
  }
  if (edgeShown(l_.bottom)) {
    const float h = static_cast<float>(ms_.minSize(*l_.bottom).height());
    bottom = H - h - (sideOrMiddle ? pad_ : 0);
  }
  // The side edges share the middle row's height, which never goes below zero.
  const float midH = std::max(0.0f, bottom - top);
  if (edgeShown(l_.left)) left = static_cast<float>(ms_.minSize(*l_.left).width()) + (hasMiddle || edgeShown(l_.right) ? pad_ : 0);
  // Edges always get their minimum size; the middle takes whatever width remains.
  if (edgeShown(l_.right)) right = W - static_cast<float>(ms_.minSize(*l_.right).width()) - (hasMiddle ? pad_ : 0);
  for (std::size_t i = 0; i < c_.objects.size(); ++i) {
    const Object *o = c_.objects[i].get();
    if (!visible(c_.objects[i])) continue;
    // An object named by two edges takes the last of top, bottom, left, right.
    if (o == l_.right) {
      const float w = static_cast<float>(ms_.minSize(*o).width());
      // The right edge is flush with the right side, at its minimum width, over the middle row's
      // height.
      out[i] = QRectF(W - w, top, w, midH);
    } else if (o == l_.left) {
      const float w = static_cast<float>(ms_.minSize(*o).width());
      out[i] = QRectF(0, top, w, midH);
    } else if (o == l_.bottom) {
      const float h = static_cast<float>(ms_.minSize(*o).height());
      out[i] = QRectF(0, H - h, W, h);
    } else if (o == l_.top) {
      out[i] = QRectF(0, 0, W, ms_.minSize(*o).height());
    } else {
      // All middle objects are stacked in the same rectangle, clamped at zero width.
      out[i] = QRectF(left, top, std::max(0.0f, right - left), midH);
    }
  }
}

// ---- form -------------------------------------------------------------------

QSizeF ContainerGeometry::formMinSize() {
  float labelW = 0, fieldW = 0, h = 0;
  int rows = 0;
  // Objects pair up as label (even index) and field (odd index). With an odd count, the last label
  // has no field, and its field counts as null.
  for (std::size_t i = 0; i < c_.objects.size(); i += 2) {
    const ObjectPtr &label = c_.objects[i];
    const ObjectPtr empty;
    const ObjectPtr &field = i + 1 < c_.objects.size() ? c_.objects[i + 1] : empty;
    // A row is skipped only when both halves are hidden. min() does not check the hidden flag, so
    // a hidden half still sizes its row.
    if (!visible(label) && !visible(field)) continue;
    const QSizeF lm = min(label), fm = min(field);
    labelW = std::max(labelW, static_cast<float>(lm.width()));
    fieldW = std::max(fieldW, static_cast<float>(fm.width()));
    h += static_cast<float>(std::max(lm.height(), fm.height()));
    ++rows;
  }
  if (rows == 0) return QSizeF(0, 0);
  // The label column, the padding and the field column make the width. The rows' heights plus
  // padding between them make the height.
  return {labelW + pad_ + fieldW, h + pad_ * (rows - 1)};
}

void ContainerGeometry::formLayout(Rects &out, float W) {
  float labelW = 0;
  // The label column is as wide as the widest visible label.
  for (std::size_t i = 0; i < c_.objects.size(); i += 2)
    if (visible(c_.objects[i])) labelW = std::max(labelW, static_cast<float>(ms_.minSize(*c_.objects[i]).width()));
  float y = 0;
  for (std::size_t i = 0; i < c_.objects.size(); i += 2) {
    const ObjectPtr &label = c_.objects[i];
    const bool hasField = i + 1 < c_.objects.size();
    const bool fieldShown = hasField && visible(c_.objects[i + 1]);
    if (!visible(label) && !fieldShown) continue;
    const float h =
        static_cast<float>(std::max(min(label).height(), hasField ? min(c_.objects[i + 1]).height() : 0.0));
    if (visible(label)) out[i] = QRectF(0, y, labelW, h);
    // The field takes the width right of the label column and its gap, never less than zero.
    if (fieldShown) out[i + 1] = QRectF(labelW + pad_, y, std::max(0.0f, W - labelW - pad_), h);
    // Every shown row, including the last, advances the next row by its height plus padding.
    y += h + pad_;
  }
}

}  // namespace

ResolvedLayout resolveLayout(const Container &c, const ObjectProperties *props) {
  // Properties replace the layout object only when they name a layout. Without one, the
  // container's own layout object is used.
  if (props && !property(*props, "layout").empty()) return layoutOfProperties(c, *props);
  return layoutOfObject(c);
}

QSizeF containerMinSize(MinSizer &ms, const Container &c) {
  const Style &s = ms.style();
  // The style's metadata, when present, may carry properties for this container.
  const ResolvedLayout l = resolveLayout(c, s.meta ? s.meta->find(c) : nullptr);
  return ContainerGeometry(ms, c, l).minSize();
}

// Every object gets its layout's rectangle; taps reach into them.
void LayoutEngine::placeContainer(const Container &c, const Slot &at) {
  const Style &s = ms_.style();
  const ResolvedLayout l = resolveLayout(c, s.meta ? s.meta->find(c) : nullptr);
  ContainerGeometry g(ms_, c, l);
  // One rectangle per object, so the index i below is always in range.
  const std::vector<QRectF> rects = g.layout(at.rect.size());
  // Hidden objects are handed on too, with the empty rectangle layout gave them, and every object
  // inherits this slot's clip.
  for (std::size_t i = 0; i < c.objects.size(); ++i) child(at, c.objects[i], rects[i], true, at.clip);
}

}  // namespace tarvex::canvas
