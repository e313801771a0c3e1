#include "canvas/geometry.h"

#include <algorithm>
#include <cmath>

#include "gocompat/parse_number.h"
#include "vumo/fields.h"
#include "vumo/tree.h"

namespace tarvex::canvas {

using namespace vumo;
namespace tsize = vumo::theme::size;

namespace {

// Theme sizes that most kinds use.
struct Sizes {
  explicit Sizes(const Style &s)
      : pad(s.size(tsize::Padding)),
        ip(s.size(tsize::InnerPadding)),
        icon(s.size(tsize::InlineIcon)),
        ls(s.size(tsize::LineSpacing)),
        sep(s.size(tsize::Separator)),
        lh(s.metrics().lineHeight(s.font())) {}
  float pad, ip, icon, ls, sep, lh;
};

QSizeF maxSize(QSizeF a, QSizeF b) { return {std::max(a.width(), b.width()), std::max(a.height(), b.height())}; }

bool isExpandingSpacer(const Object &o, bool vertical) {
  const auto *sp = objectCast<Spacer>(&o);
  return sp && !(vertical ? sp->fixVertical : sp->fixHorizontal);
}

std::int64_t parseLiteral(const std::string &text, std::int64_t fallback) {
  const auto r = gocompat::parseInt(text, 0, 64);
  return r.ok() ? r.value : fallback;
}

const Object *borderChild(const Container &c, const ObjectProperties &props, std::string_view key) {
  const std::string v = property(props, key);
  if (v.empty()) return nullptr;
  const std::int64_t i = gocompat::atoi(v).value;  // not a number: 0; out of range: clamped, so no child
  if (i < 0 || i >= static_cast<std::int64_t>(c.objects.size())) return nullptr;
  return c.objects[static_cast<std::size_t>(i)].get();
}

const Object *edgeOf(const Container &c, const std::weak_ptr<Object> &w) {
  const ObjectPtr p = w.lock();
  if (!p) return nullptr;
  for (const ObjectPtr &o : c.objects)
    if (o == p) return p.get();
  return nullptr;
}

constexpr std::string_view kEllipsis = "\u2026";

}  // namespace

ResolvedLayout resolveLayout(const Container &c, const ObjectProperties *props) {
  using K = ResolvedLayout::Kind;
  ResolvedLayout r;
  if (props && !property(*props, "layout").empty()) {
    const std::string name = property(*props, "layout");
    static const std::pair<std::string_view, K> kNames[] = {
        {"Border", K::Border}, {"Center", K::Center}, {"Form", K::Form},     {"Grid", K::Grid},
        {"GridWrap", K::GridWrap}, {"HBox", K::HBox}, {"Max", K::Stack},     {"Padded", K::Padded},
        {"Stack", K::Stack},   {"VBox", K::VBox},
    };
    r.kind = K::VBox;
    for (const auto &[n, k] : kNames)
      if (n == name) r.kind = k;
    switch (r.kind) {
      case K::Grid: {
        const std::string count = property(*props, "count");
        r.count = parseLiteral(count.empty() ? "2" : count, 2);
        r.byRows = property(*props, "grid_type") == "Rows";
        break;
      }
      case K::GridWrap: {
        const std::string w = property(*props, "width"), h = property(*props, "height");
        r.cellWidth = static_cast<float>(parseLiteral(w.empty() ? "100" : w, 100));
        r.cellHeight = static_cast<float>(parseLiteral(h.empty() ? "100" : h, 100));
        break;
      }
      case K::Border:
        r.top = borderChild(c, *props, "top");
        r.bottom = borderChild(c, *props, "bottom");
        r.left = borderChild(c, *props, "left");
        r.right = borderChild(c, *props, "right");
        break;
      default: break;
    }
    return r;
  }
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
    case LayoutKind::None: r.kind = K::VBox; break;
  }
  return r;
}

// ---------------------------------------------------------------------------
// Text of the text kinds

WrapMode wrapModeOf(TextWrap wrap) {
  switch (wrap) {
    case TextWrap::Break: return WrapMode::Anywhere;
    case TextWrap::Word: return WrapMode::Word;
    default: return WrapMode::None;
  }
}

TextFont labelFont(const Label &l, const Style &s) {
  return s.font(l.sizeName, l.textStyle.bold, l.textStyle.italic, l.textStyle.monospace);
}

TextFont hyperlinkFont(const Hyperlink &h, const Style &s) {
  return s.font(h.sizeName, h.textStyle.bold, h.textStyle.italic, h.textStyle.monospace);
}

std::vector<const RichTextSegment *> richSegments(const RichText &r) {
  std::vector<const RichTextSegment *> out;
  const auto visit = [&](const auto &self, const RichTextSegment &seg) -> void {
    switch (seg.kind) {
      case RichTextSegment::Kind::Text:
      case RichTextSegment::Kind::Hyperlink: out.push_back(&seg); break;
      case RichTextSegment::Kind::List:
      case RichTextSegment::Kind::Paragraph:
        for (const auto &item : seg.items) self(self, item);
        break;
      case RichTextSegment::Kind::Separator: break;
    }
  };
  for (const auto &seg : r.segments) visit(visit, seg);
  return out;
}

namespace {

TextFont richFont(const RichTextSegment &seg, const Style &s) {
  if (seg.kind == RichTextSegment::Kind::Hyperlink) return s.font();
  const TextStyle &ts = seg.style.textStyle;
  return s.font(seg.style.sizeName, ts.bold, ts.italic, ts.monospace);
}

}  // namespace

std::vector<RichBlock> richBlocks(const RichText &r, const Style &s) {
  std::vector<RichBlock> blocks;
  int tag = 0;
  RichBlock *open = nullptr;  // the block that inline segments continue
  const auto textSeg = [&](const RichTextSegment &seg, bool startsBlock) {
    if (!open || startsBlock) {
      blocks.emplace_back();
      blocks.back().alignment = seg.kind == RichTextSegment::Kind::Hyperlink ? seg.alignment : seg.style.alignment;
      open = &blocks.back();
    }
    open->runs.push_back({seg.text, richFont(seg, s), tag++});
  };
  // Every text of a nested segment, in richSegments' order, into the open block.
  const auto flatten = [&](const auto &self, const RichTextSegment &seg) -> void {
    if (seg.kind == RichTextSegment::Kind::Text || seg.kind == RichTextSegment::Kind::Hyperlink) {
      textSeg(seg, false);
      return;
    }
    for (const auto &item : seg.items) self(self, item);
  };
  for (const auto &seg : r.segments) {
    switch (seg.kind) {
      case RichTextSegment::Kind::Text:
        textSeg(seg, !seg.style.inlineStyle);
        if (!seg.style.inlineStyle) open = nullptr;
        break;
      case RichTextSegment::Kind::Hyperlink: textSeg(seg, false); break;
      case RichTextSegment::Kind::Paragraph:
        open = nullptr;
        for (const auto &item : seg.items) flatten(flatten, item);
        open = nullptr;
        break;
      case RichTextSegment::Kind::List: {
        open = nullptr;
        int n = 1;
        for (const auto &item : seg.items) {
          if (item.kind == RichTextSegment::Kind::Text || item.kind == RichTextSegment::Kind::Hyperlink) {
            textSeg(item, true);
            blocks.back().prefix = seg.ordered ? std::to_string(n) + "." : "\u2022";
            ++n;
          } else {
            // Nested lists and paragraphs read as one further item.
            flatten(flatten, item);
          }
          open = nullptr;
        }
        break;
      }
      case RichTextSegment::Kind::Separator:
        blocks.push_back({RichBlock::Kind::Separator, {}, {}, TextAlign::Leading});
        open = nullptr;
        break;
    }
  }
  // Runs point into the segments; their tags must follow richSegments' order,
  // which visits the same segments in the same order.
  return blocks;
}

// ---------------------------------------------------------------------------
// Minimum sizes

QSizeF minSize(const Object &obj, const Style &style) {
  MinSizer m(style);
  return m.minSize(obj);
}

std::optional<float> MinSizer::hint(const Object &obj) const {
  auto it = hints_.find(&obj);
  if (it == hints_.end()) return std::nullopt;
  return it->second;
}

QSizeF MinSizer::minSize(const Object &obj) {
  if (obj.hidden) return {0, 0};
  if (kept_ && hints_.empty()) {
    if (const MinSizeCache::Entry *e = kept_->find(obj.id())) {
      widthDependent_ = widthDependent_ || e->widthDependent;
      return e->size;
    }
    const bool outer = widthDependent_;
    widthDependent_ = false;
    const QSizeF m = compute(obj);
    kept_->store(obj.id(), {m, widthDependent_});
    widthDependent_ = outer || widthDependent_;
    return m;
  }
  if (auto it = cache_.find(&obj); it != cache_.end()) return it->second;
  const QSizeF m = compute(obj);
  cache_.emplace(&obj, m);
  return m;
}

namespace {

struct BoxTotals {
  float along = 0, across = 0;
  int items = 0;
};

}  // namespace

// Container layouts: minimum size and the rectangles of the objects.
class ContainerGeometry {
 public:
  ContainerGeometry(MinSizer &ms, const Container &c, const ResolvedLayout &l)
      : ms_(ms), c_(c), l_(l), pad_(ms.style().size(tsize::Padding)) {}

  QSizeF minSize();
  // One rectangle per object of the container (hidden: empty, at 0,0).
  std::vector<QRectF> layout(QSizeF size);

 private:
  using K = ResolvedLayout::Kind;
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
    const int count = static_cast<int>(std::clamp<std::int64_t>(l_.count, 1, 1 << 20));
    const int other = (n + count - 1) / count;
    cols = l_.byRows ? other : count;
    rows = l_.byRows ? count : other;
  }
  int wrapColumns(float width) const {
    const float cw = l_.cellWidth;
    if (cw + pad_ <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((width + pad_) / (cw + pad_))));
  }

  MinSizer &ms_;
  const Container &c_;
  const ResolvedLayout &l_;
  float pad_;
};

QSizeF ContainerGeometry::minSize() {
  switch (l_.kind) {
    case K::VBox:
    case K::HBox: {
      const bool vertical = l_.kind == K::VBox;
      BoxTotals t;
      for (const auto &o : c_.objects) {
        if (!visible(o)) continue;
        const QSizeF m = min(o);
        if (isExpandingSpacer(*o, vertical)) continue;
        t.along += static_cast<float>(vertical ? m.height() : m.width());
        t.across = std::max(t.across, static_cast<float>(vertical ? m.width() : m.height()));
        ++t.items;
      }
      if (t.items > 1) t.along += pad_ * static_cast<float>(t.items - 1);
      return vertical ? QSizeF(t.across, t.along) : QSizeF(t.along, t.across);
    }
    case K::Stack:
    case K::Center: {
      QSizeF m(0, 0);
      for (const auto &o : c_.objects)
        if (visible(o)) m = maxSize(m, min(o));
      return m;
    }
    case K::Padded: {
      QSizeF m(0, 0);
      for (const auto &o : c_.objects)
        if (visible(o)) m = maxSize(m, min(o));
      return m + QSizeF(2 * pad_, 2 * pad_);
    }
    case K::Grid: {
      const int n = visibleCount();
      if (n == 0) return QSizeF(0, 0);
      QSizeF cell(0, 0);
      for (const auto &o : c_.objects)
        if (visible(o)) cell = maxSize(cell, min(o));
      int cols, rows;
      gridShape(n, cols, rows);
      return {cols * cell.width() + pad_ * (cols - 1), rows * cell.height() + pad_ * (rows - 1)};
    }
    case K::GridWrap: {
      const int n = visibleCount();
      if (n == 0) return QSizeF(0, 0);
      int rows = 1;
      ms_.widthDependent_ = true;
      if (auto w = ms_.hint(c_)) {
        const int cols = wrapColumns(*w);
        rows = (n + cols - 1) / cols;
      }
      return {l_.cellWidth, rows * l_.cellHeight + pad_ * (rows - 1)};
    }
    case K::Border: {
      const QSizeF top = edgeMin(l_.top), bottom = edgeMin(l_.bottom), left = edgeMin(l_.left),
                   right = edgeMin(l_.right);
      QSizeF middle(0, 0);
      bool hasMiddle = false;
      for (const auto &o : c_.objects) {
        if (!visible(o) || isEdge(o.get())) continue;
        middle = maxSize(middle, min(o));
        hasMiddle = true;
      }
      float w = static_cast<float>(middle.width()), h = static_cast<float>(middle.height());
      if (edgeShown(l_.left)) w += static_cast<float>(left.width()) + (hasMiddle || edgeShown(l_.right) ? pad_ : 0);
      if (edgeShown(l_.right)) w += static_cast<float>(right.width()) + (hasMiddle ? pad_ : 0);
      h = std::max({h, static_cast<float>(left.height()), static_cast<float>(right.height())});
      const bool anyMiddleRow = hasMiddle || edgeShown(l_.left) || edgeShown(l_.right);
      if (edgeShown(l_.top)) h += static_cast<float>(top.height()) + (anyMiddleRow || edgeShown(l_.bottom) ? pad_ : 0);
      if (edgeShown(l_.bottom)) h += static_cast<float>(bottom.height()) + (anyMiddleRow ? pad_ : 0);
      w = std::max({w, static_cast<float>(top.width()), static_cast<float>(bottom.width())});
      return {w, h};
    }
    case K::Form: {
      float labelW = 0, fieldW = 0, h = 0;
      int rows = 0;
      for (std::size_t i = 0; i < c_.objects.size(); i += 2) {
        const ObjectPtr &label = c_.objects[i];
        const ObjectPtr empty;
        const ObjectPtr &field = i + 1 < c_.objects.size() ? c_.objects[i + 1] : empty;
        if (!visible(label) && !visible(field)) continue;
        const QSizeF lm = min(label), fm = min(field);
        labelW = std::max(labelW, static_cast<float>(lm.width()));
        fieldW = std::max(fieldW, static_cast<float>(fm.width()));
        h += static_cast<float>(std::max(lm.height(), fm.height()));
        ++rows;
      }
      if (rows == 0) return QSizeF(0, 0);
      return {labelW + pad_ + fieldW, h + pad_ * (rows - 1)};
    }
  }
  return QSizeF(0, 0);
}

std::vector<QRectF> ContainerGeometry::layout(QSizeF size) {
  const auto W = static_cast<float>(size.width()), H = static_cast<float>(size.height());
  std::vector<QRectF> out(c_.objects.size());
  const auto each = [&](auto f) {
    for (std::size_t i = 0; i < c_.objects.size(); ++i)
      if (visible(c_.objects[i])) f(i, *c_.objects[i]);
  };
  switch (l_.kind) {
    case K::VBox:
    case K::HBox: {
      const bool vertical = l_.kind == K::VBox;
      const float space = vertical ? H : W;
      float used = 0;
      int items = 0, spacers = 0;
      each([&](std::size_t, const Object &o) {
        if (isExpandingSpacer(o, vertical)) {
          ++spacers;
          return;
        }
        const QSizeF m = ms_.minSize(o);
        used += static_cast<float>(vertical ? m.height() : m.width());
        ++items;
      });
      if (items > 1) used += pad_ * static_cast<float>(items - 1);
      const float share = spacers > 0 ? std::max(0.0f, space - used) / static_cast<float>(spacers) : 0;
      // Padding goes between two objects that are not spacers, just before the second.
      float at = 0;
      bool placedOne = false;
      each([&](std::size_t i, const Object &o) {
        if (isExpandingSpacer(o, vertical)) {
          out[i] = vertical ? QRectF(0, at, W, share) : QRectF(at, 0, share, H);
          at += share;
          return;
        }
        if (placedOne) at += pad_;
        placedOne = true;
        const QSizeF m = ms_.minSize(o);
        const float len = static_cast<float>(vertical ? m.height() : m.width());
        out[i] = vertical ? QRectF(0, at, W, len) : QRectF(at, 0, len, H);
        at += len;
      });
      break;
    }
    case K::Stack: each([&](std::size_t i, const Object &) { out[i] = QRectF(0, 0, W, H); }); break;
    case K::Padded:
      each([&](std::size_t i, const Object &) {
        out[i] = QRectF(pad_, pad_, std::max(0.0f, W - 2 * pad_), std::max(0.0f, H - 2 * pad_));
      });
      break;
    case K::Center:
      each([&](std::size_t i, const Object &o) {
        const QSizeF m = ms_.minSize(o);
        out[i] = QRectF((W - m.width()) / 2, (H - m.height()) / 2, m.width(), m.height());
      });
      break;
    case K::Grid: {
      const int n = visibleCount();
      if (n == 0) break;
      int cols, rows;
      gridShape(n, cols, rows);
      const float cw = (W - pad_ * static_cast<float>(cols - 1)) / static_cast<float>(cols);
      const float ch = (H - pad_ * static_cast<float>(rows - 1)) / static_cast<float>(rows);
      int k = 0;
      each([&](std::size_t i, const Object &) {
        const int col = l_.byRows ? k / rows : k % cols;
        const int row = l_.byRows ? k % rows : k / cols;
        out[i] = QRectF(col * (cw + pad_), row * (ch + pad_), cw, ch);
        ++k;
      });
      break;
    }
    case K::GridWrap: {
      const int cols = wrapColumns(W);
      int k = 0;
      each([&](std::size_t i, const Object &) {
        out[i] = QRectF((k % cols) * (l_.cellWidth + pad_), (k / cols) * (l_.cellHeight + pad_), l_.cellWidth,
                        l_.cellHeight);
        ++k;
      });
      break;
    }
    case K::Border: {
      float top = 0, bottom = H, left = 0, right = W;
      bool hasMiddle = false;
      each([&](std::size_t, const Object &o) { hasMiddle |= !isEdge(&o); });
      const bool sideOrMiddle = hasMiddle || edgeShown(l_.left) || edgeShown(l_.right);
      if (edgeShown(l_.top)) {
        const float h = static_cast<float>(ms_.minSize(*l_.top).height());
        top = h + (sideOrMiddle || edgeShown(l_.bottom) ? pad_ : 0);
      }
      if (edgeShown(l_.bottom)) {
        const float h = static_cast<float>(ms_.minSize(*l_.bottom).height());
        bottom = H - h - (sideOrMiddle ? pad_ : 0);
      }
      const float midH = std::max(0.0f, bottom - top);
      if (edgeShown(l_.left)) left = static_cast<float>(ms_.minSize(*l_.left).width()) + (hasMiddle || edgeShown(l_.right) ? pad_ : 0);
      if (edgeShown(l_.right)) right = W - static_cast<float>(ms_.minSize(*l_.right).width()) - (hasMiddle ? pad_ : 0);
      for (std::size_t i = 0; i < c_.objects.size(); ++i) {
        const Object *o = c_.objects[i].get();
        if (!visible(c_.objects[i])) continue;
        // An object named by two edges takes the last of top, bottom, left, right.
        if (o == l_.right) {
          const float w = static_cast<float>(ms_.minSize(*o).width());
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
          out[i] = QRectF(left, top, std::max(0.0f, right - left), midH);
        }
      }
      break;
    }
    case K::Form: {
      float labelW = 0;
      for (std::size_t i = 0; i < c_.objects.size(); i += 2)
        if (visible(c_.objects[i])) labelW = std::max(labelW, static_cast<float>(ms_.minSize(*c_.objects[i]).width()));
      float y = 0;
      for (std::size_t i = 0; i < c_.objects.size(); i += 2) {
        const ObjectPtr &label = c_.objects[i];
        const bool hasField = i + 1 < c_.objects.size();
        const bool fieldShown = hasField && visible(c_.objects[i + 1]);
        if (!visible(label) && !fieldShown) continue;
        const float h = static_cast<float>(
            std::max(min(label).height(), hasField ? min(c_.objects[i + 1]).height() : 0.0));
        if (visible(label)) out[i] = QRectF(0, y, labelW, h);
        if (fieldShown) out[i + 1] = QRectF(labelW + pad_, y, std::max(0.0f, W - labelW - pad_), h);
        y += h + pad_;
      }
      break;
    }
  }
  return out;
}

QSizeF MinSizer::compute(const Object &obj) {
  const Style &s = s_;
  const Sizes z(s);
  const TextMetrics &m = s.metrics();
  const auto textSize = [&](std::string_view text, const TextFont &f) {
    const TextRun run{text, f};
    const TextBlock b = layoutText({&run, 1}, m, WrapMode::None, kNoWidthLimit, z.ls);
    return QSizeF(b.width, b.height);
  };
  // Labels, hyperlinks: padded text that may wrap (its height then follows
  // the width it was given) or be cut (it may then be narrow).
  const auto textWidget = [&](std::string_view text, const TextFont &f, TextWrap wrap, TextTruncation trunc) {
    const TextRun run{text, f};
    const WrapMode mode = wrapModeOf(wrap);
    const bool cuts = wrap == TextWrap::Truncate || trunc != TextTruncation::Off;
    if (mode != WrapMode::None && !cuts) {
      widthDependent_ = true;
      const float narrow = narrowestWrapWidth({&run, 1}, m, mode);
      const auto w = hint(obj);
      const TextBlock b = layoutText({&run, 1}, m, w ? mode : WrapMode::None,
                                     w ? std::max(narrow, *w - 2 * z.ip) : kNoWidthLimit, z.ls);
      return QSizeF(narrow + 2 * z.ip, b.height + 2 * z.ip);
    }
    const TextBlock b = layoutText({&run, 1}, m, WrapMode::None, kNoWidthLimit, z.ls);
    float w = b.width;
    if (cuts) w = trunc == TextTruncation::Clip ? 0 : m.width(kEllipsis, f);
    return QSizeF(w + 2 * z.ip, b.height + 2 * z.ip);
  };
  const float controlH = std::max(z.lh, z.icon) + 2 * z.ip;

  switch (obj.kind()) {
    case Kind::Label: {
      const auto &l = static_cast<const Label &>(obj);
      return textWidget(l.text, labelFont(l, s), l.wrapping, l.truncation);
    }
    case Kind::Hyperlink: {
      const auto &h = static_cast<const Hyperlink &>(obj);
      return textWidget(h.text, hyperlinkFont(h, s), h.wrapping, h.truncation);
    }
    case Kind::Button: {
      const auto &b = static_cast<const Button &>(obj);
      const float tw = b.text.empty() ? 0 : m.width(b.text, s.font());
      float content = tw;
      if (b.icon) content += z.icon + (b.text.empty() ? 0 : z.ip / 2);
      const float side = b.text.empty() ? z.ip : 2 * z.ip;
      return {content + 2 * side, controlH};
    }
    case Kind::Entry:
    case Kind::DateEntry: {
      const auto &e = static_cast<const Entry &>(obj);
      float w = 2 * z.ip + m.width("MMMMMM", s.font());
      if (obj.kind() == Kind::DateEntry) w += z.icon + z.ip;
      const int lines = e.multiLine ? 3 : 1;
      return {w, lines * z.lh + (lines - 1) * z.ls + 2 * z.ip};
    }
    case Kind::Select: {
      const auto &sel = static_cast<const Select &>(obj);
      float tw = m.width(sel.placeHolder.empty() ? std::string_view("(Select one)") : sel.placeHolder, s.font());
      tw = std::max(tw, m.width(sel.selected, s.font()));
      if (sel.options)
        for (const auto &o : *sel.options) tw = std::max(tw, m.width(o, s.font()));
      return {tw + z.icon + 3 * z.ip, controlH};
    }
    case Kind::Check: {
      const auto &c = static_cast<const Check &>(obj);
      const float tw = c.text.empty() ? 0 : z.ip / 2 + m.width(c.text, s.font());
      return {z.icon + tw + 2 * z.ip, controlH};
    }
    case Kind::RadioGroup: {
      const auto &r = static_cast<const RadioGroup &>(obj);
      if (!r.options || r.options->empty()) return QSizeF(0, 0);
      float along = 0, across = 0;
      for (const auto &o : *r.options) {
        const float w = z.icon + z.ip / 2 + m.width(o, s.font()) + 2 * z.ip;
        if (r.horizontal) {
          along += w;
          across = controlH;
        } else {
          along += controlH;
          across = std::max(across, w);
        }
      }
      if (r.horizontal) along += z.pad * static_cast<float>(r.options->size() - 1);
      return r.horizontal ? QSizeF(along, across) : QSizeF(across, along);
    }
    case Kind::Slider: {
      const auto &sl = static_cast<const Slider &>(obj);
      const float len = 3 * z.icon + 2 * z.ip, thick = z.icon + 2 * z.ip;
      return sl.orientation == Orientation::Vertical ? QSizeF(thick, len) : QSizeF(len, thick);
    }
    case Kind::ProgressBar: return {m.width("100%", s.font()) + 4 * z.ip, z.lh + 2 * z.ip};
    case Kind::Separator: return {z.sep, z.sep};
    case Kind::Icon: return {z.icon, z.icon};
    case Kind::Card: {
      const auto &c = static_cast<const Card &>(obj);
      const float cp = 2 * z.pad;
      float w = 0, h = 0;
      int parts = 0;
      if (!c.title.empty()) {
        const QSizeF t = textSize(c.title, s.font(tsize::HeadingText, true));
        w = std::max(w, static_cast<float>(t.width()));
        h += static_cast<float>(t.height());
        ++parts;
      }
      if (!c.subtitle.empty()) {
        const QSizeF t = textSize(c.subtitle, s.font(tsize::SubHeadingText));
        w = std::max(w, static_cast<float>(t.width()));
        h += static_cast<float>(t.height());
        ++parts;
      }
      if (c.content && !c.content->hidden) {
        const QSizeF cm = minSize(*c.content);
        w = std::max(w, static_cast<float>(cm.width()));
        h += static_cast<float>(cm.height());
        ++parts;
      }
      if (parts > 1) h += z.pad * static_cast<float>(parts - 1);
      return {w + 2 * cp, h + 2 * cp};
    }
    case Kind::RichText: {
      const auto &r = static_cast<const RichText &>(obj);
      const WrapMode mode = wrapModeOf(r.wrapping);
      const bool wraps = mode != WrapMode::None && r.truncation == TextTruncation::Off;
      const auto w = wraps ? hint(obj) : std::nullopt;
      if (wraps) widthDependent_ = true;
      float width = 0, height = 0;
      int n = 0;
      for (const RichBlock &b : richBlocks(r, s)) {
        if (n++ > 0) height += z.ls;
        if (b.kind == RichBlock::Kind::Separator) {
          height += z.sep + 2 * z.ls;
          continue;
        }
        const float indent = b.prefix.empty() ? 0 : z.icon + z.ip / 2;
        const float limit = w ? std::max(1.0f, *w - 2 * z.ip - indent) : kNoWidthLimit;
        const TextBlock tb = layoutText(b.runs, m, w ? mode : WrapMode::None, limit, z.ls);
        width = std::max(width, (wraps ? narrowestWrapWidth(b.runs, m, mode) : tb.width) + indent);
        height += tb.height;
      }
      return {width + 2 * z.ip, height + 2 * z.ip};
    }
    case Kind::TextGrid: {
      const auto &g = static_cast<const TextGrid &>(obj);
      const TextFont f = s.font({}, false, false, true);
      const float cw = m.width("M", f), lh = m.lineHeight(f);
      std::size_t cols = 0;
      for (const auto &row : g.rows) cols = std::max(cols, row.cells.size());
      const std::size_t rows = std::max<std::size_t>(1, g.rows.size());
      if (g.showLineNumbers) cols += std::to_string(rows).size() + 1;
      return {static_cast<float>(cols) * cw, static_cast<float>(rows) * lh};
    }
    case Kind::Toolbar: {
      const auto &t = static_cast<const Toolbar &>(obj);
      float w = 0;
      for (const auto &item : t.items) {
        if (item.kind == ToolbarItem::Kind::Action) w += z.icon + 2 * z.ip;
        else if (item.kind == ToolbarItem::Kind::Separator) w += z.sep + 2 * z.ip;
      }
      return {w, z.icon + 2 * z.ip};
    }
    case Kind::List: return {m.width("Item 100", s.font()) + 2 * z.ip, z.lh + 2 * z.ip};
    case Kind::Table: return {m.width("Cell 000, 000", s.font()) + 2 * z.ip, 2 * (z.lh + 2 * z.ip)};
    case Kind::Tree: return {z.icon + z.ip / 2 + m.width("Node 100", s.font()) + 2 * z.ip, z.lh + 2 * z.ip};
    case Kind::Form: {
      const auto &f = static_cast<const Form &>(obj);
      const bool vertical =
          f.orientation == FormOrientation::Vertical || (f.orientation == FormOrientation::Adaptive && s.mobile);
      const TextFont caption = s.font(tsize::CaptionText);
      float labelW = 0, fieldW = 0, h = 0;
      int rows = 0;
      for (const auto &item : f.items) {
        const QSizeF lm = textSize(item.text, s.font(std::string_view{}, true)) + QSizeF(0, 2 * z.ip);
        QSizeF fm = item.widget ? minSize(*item.widget) : QSizeF(0, 0);
        if (!item.hintText.empty()) {
          const QSizeF hm = textSize(item.hintText, caption);
          fm = QSizeF(std::max(fm.width(), hm.width() + 2 * z.ip), fm.height() + hm.height());
        }
        labelW = std::max(labelW, static_cast<float>(lm.width()));
        fieldW = std::max(fieldW, static_cast<float>(fm.width()));
        h += static_cast<float>(vertical ? lm.height() + fm.height() : std::max(lm.height(), fm.height()));
        ++rows;
      }
      float w = vertical ? std::max(labelW, fieldW) : labelW + (rows ? z.pad : 0) + fieldW;
      if (rows > 1) h += z.pad * static_cast<float>(rows - 1);
      if (f.hasSubmitAction || f.hasCancelAction) {
        float bw = 0;
        int buttons = 0;
        if (f.hasCancelAction) {
          bw += m.width(f.cancelText.empty() ? std::string_view("Cancel") : f.cancelText, s.font()) + 4 * z.ip;
          ++buttons;
        }
        if (f.hasSubmitAction) {
          bw += m.width(f.submitText.empty() ? std::string_view("Submit") : f.submitText, s.font()) + 4 * z.ip;
          ++buttons;
        }
        bw += z.pad * static_cast<float>(buttons - 1);
        w = std::max(w, bw);
        h += (rows ? z.pad : 0) + controlH;
      }
      return {w, h};
    }
    case Kind::Accordion: {
      const auto &a = static_cast<const Accordion &>(obj);
      float w = 0, h = 0;
      for (const auto &item : a.items) {
        w = std::max(w, z.icon + z.ip / 2 + m.width(item.title, s.font()) + 2 * z.ip);
        h += controlH;
        if (item.open && item.detail && !item.detail->hidden) {
          const QSizeF dm = minSize(*item.detail);
          w = std::max(w, static_cast<float>(dm.width()) + 2 * z.pad);
          h += static_cast<float>(dm.height()) + 2 * z.pad;
        }
      }
      return {w, h};
    }
    case Kind::AppTabs: {
      const auto &t = static_cast<const AppTabs &>(obj);
      float barW = 0;
      for (const auto &item : t.items) {
        barW += m.width(item.text, s.font()) + 2 * z.ip * 2;
        if (item.icon) barW += z.icon + z.ip / 2;
      }
      QSizeF content(0, 0);
      if (t.selectedIndex >= 0 && t.selectedIndex < static_cast<std::int64_t>(t.items.size())) {
        const ObjectPtr &c = t.items[static_cast<std::size_t>(t.selectedIndex)].content;
        if (c) content = minSize(*c);
      }
      return {std::max(barW, static_cast<float>(content.width())), controlH + z.pad + content.height()};
    }
    case Kind::Scroll: {
      const auto &sc = static_cast<const Scroll &>(obj);
      const QSizeF c = sc.content ? minSize(*sc.content) : QSizeF(0, 0);
      const float small = 32;
      switch (sc.direction) {
        case ScrollDirection::Both: return {small, small};
        case ScrollDirection::HorizontalOnly: return {small, c.height()};
        case ScrollDirection::VerticalOnly: return {c.width(), small};
        case ScrollDirection::None: return c;
      }
      return c;
    }
    case Kind::Split: {
      const auto &sp = static_cast<const Split &>(obj);
      const QSizeF a = sp.leading ? minSize(*sp.leading) : QSizeF(0, 0), b = sp.trailing ? minSize(*sp.trailing) : QSizeF(0, 0);
      const float d = 2 * z.pad;
      if (sp.horizontal) return {a.width() + d + b.width(), std::max(a.height(), b.height())};
      return {std::max(a.width(), b.width()), a.height() + d + b.height()};
    }
    case Kind::Container: {
      const auto &c = static_cast<const Container &>(obj);
      const ResolvedLayout l = resolveLayout(c, s.meta ? s.meta->find(c) : nullptr);
      ContainerGeometry g(*this, c, l);
      return g.minSize();
    }
    case Kind::Spacer:
    case Kind::Rectangle:
    case Kind::LinearGradient:
    case Kind::RadialGradient: return {0, 0};
  }
  return {0, 0};
}

// ---------------------------------------------------------------------------
// Laying out a whole tree

class LayoutEngine {
 public:
  LayoutEngine(SceneLayout &out, MinSizer &ms) : out_(out), ms_(ms), z_(ms.style()) {}

  void place(const Object &obj, QRectF rect, int parent, bool pickable, QRectF clip);
  // The node's bounds from its rectangle, parts and children's bounds.
  void updateBounds(int self);

  std::unordered_map<const Object *, float> widths() const {
    std::unordered_map<const Object *, float> w;
    for (const Node &n : out_.nodes_) w.emplace(n.object, static_cast<float>(n.rect.width()));
    return w;
  }

 private:
  void child(const ObjectPtr &c, int self, QPointF origin, QRectF rel, bool pickable, QRectF clip) {
    if (c) place(*c, rel.translated(origin), self, pickable, clip);
  }
  void placeNode(const Object &obj, QRectF rect, int parent, bool pickable, QRectF clip);
  // Shadows, strokes and anti-aliased edges reach this far past a rectangle.
  static constexpr qreal kInkMargin = 6;
  SceneLayout &out_;
  MinSizer &ms_;
  Sizes z_;
};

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

  const Style &s = ms_.style();
  const TextMetrics &m = s.metrics();
  const QPointF o = rect.topLeft();
  const auto W = static_cast<float>(rect.width()), H = static_cast<float>(rect.height());
  const float controlH = std::max(z_.lh, z_.icon) + 2 * z_.ip;
  const auto addPart = [&](QRectF r) { out_.nodes_[static_cast<std::size_t>(self)].parts.push_back(r.translated(o)); };

  switch (obj.kind()) {
    case Kind::Container: {
      const auto &c = static_cast<const Container &>(obj);
      const ResolvedLayout l = resolveLayout(c, s.meta ? s.meta->find(c) : nullptr);
      ContainerGeometry g(ms_, c, l);
      const std::vector<QRectF> rects = g.layout(rect.size());
      for (std::size_t i = 0; i < c.objects.size(); ++i) child(c.objects[i], self, o, rects[i], true, clip);
      break;
    }
    case Kind::AppTabs: {
      const auto &t = static_cast<const AppTabs &>(obj);
      addPart(QRectF(0, 0, W, controlH));
      float x = 0;
      for (const auto &item : t.items) {
        float w = m.width(item.text, s.font()) + 4 * z_.ip;
        if (item.icon) w += z_.icon + z_.ip / 2;
        addPart(QRectF(x, 0, w, controlH));
        x += w;
      }
      if (t.selectedIndex >= 0 && t.selectedIndex < static_cast<std::int64_t>(t.items.size())) {
        const float top = controlH + z_.pad;
        child(t.items[static_cast<std::size_t>(t.selectedIndex)].content, self, o,
              QRectF(0, top, W, std::max(0.0f, H - top)), true, clip);
      }
      break;
    }
    case Kind::Scroll: {
      const auto &sc = static_cast<const Scroll &>(obj);
      addPart(QRectF(0, 0, W, H));
      if (!sc.content) break;
      const QSizeF cm = ms_.minSize(*sc.content);
      const bool h = sc.direction == ScrollDirection::Both || sc.direction == ScrollDirection::HorizontalOnly;
      const bool v = sc.direction == ScrollDirection::Both || sc.direction == ScrollDirection::VerticalOnly;
      const QSizeF size(h ? std::max<qreal>(W, cm.width()) : W, v ? std::max<qreal>(H, cm.height()) : H);
      child(sc.content, self, o, QRectF(QPointF(0, 0), size), true, clip.intersected(rect));
      break;
    }
    case Kind::Split: {
      const auto &sp = static_cast<const Split &>(obj);
      const bool a = sp.leading && !sp.leading->hidden, b = sp.trailing && !sp.trailing->hidden;
      const float d = 2 * z_.pad;
      if (a && b) {
        const QSizeF am = ms_.minSize(*sp.leading), bm = ms_.minSize(*sp.trailing);
        const float total = (sp.horizontal ? W : H) - d;
        const float amin = static_cast<float>(sp.horizontal ? am.width() : am.height());
        const float bmin = static_cast<float>(sp.horizontal ? bm.width() : bm.height());
        float lead = static_cast<float>(std::isfinite(sp.offset) ? sp.offset : 0.5) * total;
        lead = std::max(std::min(lead, total - bmin), amin);
        lead = std::clamp(lead, 0.0f, std::max(0.0f, total));
        if (sp.horizontal) {
          addPart(QRectF(lead, 0, d, H));
          child(sp.leading, self, o, QRectF(0, 0, lead, H), true, clip);
          child(sp.trailing, self, o, QRectF(lead + d, 0, std::max(0.0f, W - lead - d), H), true, clip);
        } else {
          addPart(QRectF(0, lead, W, d));
          child(sp.leading, self, o, QRectF(0, 0, W, lead), true, clip);
          child(sp.trailing, self, o, QRectF(0, lead + d, W, std::max(0.0f, H - lead - d)), true, clip);
        }
      } else {
        addPart(QRectF());
        child(sp.leading, self, o, QRectF(0, 0, W, H), true, clip);
        child(sp.trailing, self, o, QRectF(0, 0, W, H), true, clip);
      }
      break;
    }
    case Kind::Card: {
      const auto &c = static_cast<const Card &>(obj);
      const float cp = 2 * z_.pad;
      float y = cp;
      const auto text = [&](const std::string &t, const TextFont &f) {
        if (t.empty()) {
          addPart(QRectF());
          return;
        }
        const TextRun run{t, f};
        const TextBlock b = layoutText({&run, 1}, m, WrapMode::None, kNoWidthLimit, z_.ls);
        addPart(QRectF(cp, y, std::max(0.0f, W - 2 * cp), b.height));
        y += b.height + z_.pad;
      };
      text(c.title, s.font(tsize::HeadingText, true));
      text(c.subtitle, s.font(tsize::SubHeadingText));
      if (c.content) child(c.content, self, o, QRectF(cp, y, std::max(0.0f, W - 2 * cp), std::max(0.0f, H - y - cp)), false, clip);
      break;
    }
    case Kind::Form: {
      const auto &f = static_cast<const Form &>(obj);
      const bool vertical =
          f.orientation == FormOrientation::Vertical || (f.orientation == FormOrientation::Adaptive && s.mobile);
      const TextFont bold = s.font(std::string_view{}, true), caption = s.font(tsize::CaptionText);
      float labelW = 0;
      for (const auto &item : f.items) labelW = std::max(labelW, m.width(item.text, bold) + 2 * z_.ip);
      float y = 0;
      for (const auto &item : f.items) {
        const float lh = m.lineHeight(bold) + 2 * z_.ip;
        const QSizeF wm = item.widget ? ms_.minSize(*item.widget) : QSizeF(0, 0);
        const float hintH = item.hintText.empty() ? 0 : m.lineHeight(caption);
        const float fieldH = static_cast<float>(wm.height());
        QRectF label, field, hintRect;
        if (vertical) {
          label = QRectF(0, y, W, lh);
          field = QRectF(0, y + lh, W, fieldH);
          y += lh + fieldH + hintH;
        } else {
          const float rowH = std::max(lh, fieldH + hintH);
          label = QRectF(0, y, labelW, std::min(rowH, std::max(lh, fieldH)));
          field = QRectF(labelW + z_.pad, y, std::max(0.0f, W - labelW - z_.pad), fieldH);
          y += rowH;
        }
        if (hintH > 0) hintRect = QRectF(field.left() + z_.ip, field.bottom(), std::max(0.0, field.width() - 2 * z_.ip), hintH);
        addPart(label);
        addPart(hintRect);
        if (item.widget) child(item.widget, self, o, field, false, clip);
        y += z_.pad;
      }
      QRectF cancel, submit;
      if (f.hasSubmitAction || f.hasCancelAction) {
        const TextFont tf = s.font();
        float x = W;
        if (f.hasSubmitAction) {
          const float w = m.width(f.submitText.empty() ? std::string_view("Submit") : f.submitText, tf) + 4 * z_.ip;
          x -= w;
          submit = QRectF(x, y, w, controlH);
          x -= z_.pad;
        }
        if (f.hasCancelAction) {
          const float w = m.width(f.cancelText.empty() ? std::string_view("Cancel") : f.cancelText, tf) + 4 * z_.ip;
          x -= w;
          cancel = QRectF(x, y, w, controlH);
        }
      }
      addPart(cancel);
      addPart(submit);
      break;
    }
    case Kind::Accordion: {
      const auto &a = static_cast<const Accordion &>(obj);
      float y = 0;
      for (const auto &item : a.items) {
        addPart(QRectF(0, y, W, controlH));
        y += controlH;
        if (item.open && item.detail && !item.detail->hidden) {
          const QSizeF dm = ms_.minSize(*item.detail);
          child(item.detail, self, o, QRectF(z_.pad, y + z_.pad, std::max(0.0f, W - 2 * z_.pad), dm.height()), false, clip);
          y += static_cast<float>(dm.height()) + 2 * z_.pad;
        }
      }
      break;
    }
    case Kind::Toolbar: {
      const auto &t = static_cast<const Toolbar &>(obj);
      float fixed = 0;
      int spacers = 0;
      for (const auto &item : t.items) {
        if (item.kind == ToolbarItem::Kind::Action) fixed += z_.icon + 2 * z_.ip;
        else if (item.kind == ToolbarItem::Kind::Separator) fixed += z_.sep + 2 * z_.ip;
        else ++spacers;
      }
      const float share = spacers ? std::max(0.0f, W - fixed) / static_cast<float>(spacers) : 0;
      float x = 0;
      for (const auto &item : t.items) {
        const float w = item.kind == ToolbarItem::Kind::Action      ? z_.icon + 2 * z_.ip
                        : item.kind == ToolbarItem::Kind::Separator ? z_.sep + 2 * z_.ip
                                                                    : share;
        addPart(QRectF(x, 0, w, H));
        x += w;
      }
      break;
    }
    case Kind::RadioGroup: {
      const auto &r = static_cast<const RadioGroup &>(obj);
      if (!r.options) break;
      float at = 0;
      for (const auto &opt : *r.options) {
        if (r.horizontal) {
          const float w = z_.icon + z_.ip / 2 + m.width(opt, s.font()) + 2 * z_.ip;
          addPart(QRectF(at, 0, w, controlH));
          at += w + z_.pad;
        } else {
          addPart(QRectF(0, at, W, controlH));
          at += controlH;
        }
      }
      break;
    }
    default: break;
  }
}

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

int SceneLayout::subtreeEnd(int node) const {
  while (!children_[static_cast<std::size_t>(node)].empty()) node = children_[static_cast<std::size_t>(node)].back();
  return node;
}

void SceneLayout::replaceSubtree(int node, SceneLayout &&sub) {
  const auto at = static_cast<std::size_t>(node);
  const int end = subtreeEnd(node);
  const int removed = end - node + 1, added = static_cast<int>(sub.nodes_.size()), delta = added - removed;
  const int parent = nodes_[at].parent;
  for (int i = node; i <= end; ++i) index_.erase(nodes_[static_cast<std::size_t>(i)].object);
  // The new nodes take the old ones' place; indexes past them move by delta.
  for (std::size_t i = 0; i < sub.nodes_.size(); ++i) {
    Node &n = sub.nodes_[i];
    n.parent = i == 0 ? parent : n.parent + node;
    for (int &k : sub.children_[i]) k += node;
  }
  if (delta != 0) {
    const auto shift = [&](int &k) {
      if (k > end) k += delta;
    };
    for (std::size_t i = static_cast<std::size_t>(end) + 1; i < nodes_.size(); ++i) shift(nodes_[i].parent);
    for (auto &kids : children_)
      for (int &k : kids) shift(k);
    for (auto &entry : index_) shift(entry.second);
  }
  const auto first = static_cast<std::ptrdiff_t>(node), last = static_cast<std::ptrdiff_t>(end) + 1;
  if (delta == 0) {
    std::move(sub.nodes_.begin(), sub.nodes_.end(), nodes_.begin() + first);
    std::move(sub.children_.begin(), sub.children_.end(), children_.begin() + first);
  } else {
    nodes_.erase(nodes_.begin() + first, nodes_.begin() + last);
    nodes_.insert(nodes_.begin() + first, std::make_move_iterator(sub.nodes_.begin()), std::make_move_iterator(sub.nodes_.end()));
    children_.erase(children_.begin() + first, children_.begin() + last);
    children_.insert(children_.begin() + first, std::make_move_iterator(sub.children_.begin()),
                     std::make_move_iterator(sub.children_.end()));
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(added); ++i) index_[nodes_[at + i].object] = node + static_cast<int>(i);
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

const Node *SceneLayout::find(const Object &obj) const {
  auto it = index_.find(&obj);
  return it == index_.end() ? nullptr : &nodes_[static_cast<std::size_t>(it->second)];
}

std::optional<QRectF> SceneLayout::rectOf(const Object &obj) const {
  const Node *n = find(obj);
  if (!n) return std::nullopt;
  return n->rect;
}

namespace {

bool inside(const QRectF &r, QPointF p) {
  return p.x() >= r.left() && p.y() >= r.top() && p.x() < r.left() + r.width() && p.y() < r.top() + r.height();
}

}  // namespace

const Object *SceneLayout::pickFrom(int node, QPointF p) const {
  const Node &n = nodes_[static_cast<std::size_t>(node)];
  const auto &kids = children_[static_cast<std::size_t>(node)];
  if (n.object->kind() == Kind::Container) {
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const Node &c = nodes_[static_cast<std::size_t>(*it)];
      if (c.visible && inside(c.rect, p)) {
        const Object *found = pickFrom(*it, p);
        return found ? found : c.object;
      }
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (inside(nodes_[static_cast<std::size_t>(*it)].rect, p)) return nodes_[static_cast<std::size_t>(*it)].object;
    return inside(n.rect, p) ? n.object : nullptr;
  }
  if (!isWidget(n.object->kind())) return nullptr;
  for (int k : kids) {
    const Node &c = nodes_[static_cast<std::size_t>(k)];
    if (!c.pickable || !c.visible || !inside(c.rect, p)) continue;
    const Object *found = pickFrom(k, p);
    return found ? found : c.object;
  }
  return n.object;
}

const Object *SceneLayout::objectAt(QPointF p) const {
  if (nodes_.empty() || !nodes_.front().visible || !inside(nodes_.front().rect, p)) return nullptr;
  const Object *found = pickFrom(0, p);
  return found ? found : nodes_.front().object;
}

}  // namespace tarvex::canvas
