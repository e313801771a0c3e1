/*
 * Paints a laid-out scene onto a QPainter and renders a whole design to an image. paintScene walks
 * the SceneLayout nodes in depth-first order. It skips subtrees whose bounds miss the exposed area
 * and switches clipping per node. It hands each node to a Painter, which draws it by object kind
 * from the node's rect and the inner parts the layout placed. Painter reuses shaped texts and
 * rounded-corner tiles in static caches shared across calls. Scroll bars of a scroll container are
 * held back until its subtree is done, so they lie over the content.
 */
#include "canvas/paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStaticText>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "canvas/icons.h"
#include "canvas/lru_cache.h"

namespace tarvex::canvas {

using namespace vumo;
namespace tcolor = vumo::theme::color;
namespace tsize = vumo::theme::size;

namespace {

// Goes through toNrgba, so the QColor gets separate 8-bit channels, not premultiplied ones.
QColor qcolor(const Color &c) {
  const Nrgba n = c.toNrgba();
  return QColor(n.r, n.g, n.b, n.a);
}

// Shaped texts kept for painting again: far more than a screenful.
constexpr std::size_t kShapedTextCacheSize = 20000;

// A string_view need not end in a null, so the length is passed explicitly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

class Painter {
 public:
  // Theme sizes are read once here. The icon painter falls back to the stock icon painter when the
  // options give none.
  Painter(QPainter &p, const Style &s, const PaintOptions &o)
      : p_(p),
        s_(s),
        m_(s.metrics()),
        icons_(o.icons ? o.icons : IconPainter(paintThemeIcon)),
        pad_(s.size(tsize::Padding)),
        ip_(s.size(tsize::InnerPadding)),
        icon_(s.size(tsize::InlineIcon)),
        ls_(s.size(tsize::LineSpacing)),
        radius_(s.size(tsize::InputRadius)) {}

  void node(const Node &n);
  // Restores the painter's state, which also brings back its earlier font.
  void restore() {
    p_.restore();
    // The restored state may hold another font, so the cached font key is reset to force setFont
    // on the next text.
    currentFont_ = ~0u;
  }

 private:
  QColor color(std::string_view name) const { return s_.color(name); }

  // One line of text with its top-left corner at `topLeft`. Laid-out texts
  // are kept (per font and text), so painting again does not shape them again.
  void text(std::string_view t, const TextFont &f, const QColor &c, QPointF topLeft, bool underline = false) {
    if (t.empty()) return;
    struct Key {
      unsigned font;
      std::string text;
      bool operator==(const Key &) const = default;
    };
    struct KeyHash {
      // Combines the text hash with the font key. Equal texts in different fonts or underline
      // states are then separate entries.
      std::size_t operator()(const Key &k) const { return std::hash<std::string>()(k.text) * 31 + k.font; }
    };
    // Static, so every Painter and every paintScene call shares one bounded cache of shaped texts.
    static LruCache<Key, QStaticText, KeyHash> cache(kShapedTextCacheSize);
    // Underlined copies of fonts, one per font key, kept for as long as the program runs. The map
    // is not bounded.
    static std::unordered_map<unsigned, QFont> underlinedFonts;
    // The low bit marks underlining, so the same text shapes separately with and without it.
    // Example: textFontKey 5 gives 10 plain and 11 underlined.
    const unsigned fontKey = textFontKey(f) << 1 | (underline ? 1u : 0u);
    Key key{fontKey, std::string(t)};
    QStaticText *shaped = cache.find(key);
    const QFont *font = &canvasFont(f);
    if (underline) {
      auto u = underlinedFonts.find(fontKey);
      if (u == underlinedFonts.end()) {
        QFont copy = *font;
        copy.setUnderline(true);
        u = underlinedFonts.emplace(fontKey, copy).first;
      }
      font = &u->second;
    }
    // QStaticText is shaped once for the exact font it will be drawn with, which is why the
    // underlined copy is chosen first.
    if (!shaped) {
      QStaticText st(qs(t));
      st.setTextFormat(Qt::PlainText);
      st.prepare(QTransform(), *font);
      // insert returns the stored entry. The pointer is used right away, before any other insert
      // could evict it.
      shaped = &cache.insert(std::move(key), std::move(st));
    }
    // setFont is skipped when the painter already holds this font, which saves a font change on
    // runs of text in one font.
    if (fontKey != currentFont_) {
      p_.setFont(*font);
      currentFont_ = fontKey;
    }
    p_.setPen(c);
    p_.drawStaticText(topLeft, *shaped);
  }
  // One line of text centred vertically in `r`, aligned by `align`.
  void textIn(std::string_view t, const TextFont &f, const QColor &c, const QRectF &r, TextAlign align = TextAlign::Leading,
              bool underline = false) {
    const float w = m_.width(t, f);
    qreal x = r.left();
    // Example: in a rect from x = 10 with width 100, a 40-wide text centres at x = 40. Vertically
    // the line height is centred in r.
    if (align == TextAlign::Center) x = r.left() + (r.width() - w) / 2;
    if (align == TextAlign::Trailing) x = r.right() - w;
    text(t, f, c, QPointF(x, r.top() + (r.height() - m_.lineHeight(f)) / 2), underline);
  }
  // A text block inside `r` (already inset), lines aligned, cut per the truncation.
  void block(const TextBlock &b, const QRectF &r, TextAlign align, TextTruncation trunc,
             const std::function<QColor(int tag)> &colorOf, const std::function<bool(int tag)> &underlined) {
    qreal y = r.top();
    for (const TextLine &line : b.lines) {
      qreal x = r.left();
      if (align == TextAlign::Center) x += (r.width() - line.width) / 2;
      if (align == TextAlign::Trailing) x += r.width() - line.width;
      // An ellipsis-cut line wider than the box starts at the left, so the cut falls at the
      // trailing edge whatever the alignment.
      if (trunc == TextTruncation::Ellipsis && line.width > r.width()) x = r.left();
      for (const TextFragment &f : line.fragments) {
        std::string t = f.text;
        // A 0.01 tolerance keeps rounding from eliding text that just fits. The space left is
        // never taken below zero.
        if (trunc == TextTruncation::Ellipsis && x + f.x + f.width > r.right() + 0.01)
          t = elide(f.text, f.font, m_, static_cast<float>(std::max<qreal>(0, r.right() - (x + f.x))));
        // Each fragment is raised by its own font's ascent from the line's ascent, so mixed fonts
        // share one baseline.
        text(t, f.font, colorOf(f.tag), QPointF(x + f.x, y + line.ascent - m_.ascent(f.font)), underlined(f.tag));
      }
      y += line.height + ls_;
    }
  }
  // A rounded rectangle, filled and optionally bordered. On a painter that
  // only translates, it is snapped to whole device pixels and put together
  // from a cached picture of its corners and solid fills, which is several
  // times faster than rasterising the curve every time.
  void roundRect(const QRectF &r, qreal radius, const QColor &fill, const QColor &stroke = Qt::transparent,
                 qreal strokeWidth = 0) {
    if (r.isEmpty()) return;
    const bool bordered = stroke.alpha() && strokeWidth > 0;
    if (!bordered && !fill.alpha()) return;
    // The radius is at most half the shorter side, so the corners cannot overlap.
    radius = std::clamp<qreal>(radius, 0, std::min(r.width(), r.height()) / 2);
    const QTransform &t = p_.deviceTransform();
    const int R = static_cast<int>(std::ceil(radius));
    const QRectF dev = t.mapRect(r);
    // QRect corners are inclusive, hence the -1 on the rounded device right and bottom edges.
    const QRect snapped(QPoint(static_cast<int>(std::lround(dev.left())), static_cast<int>(std::lround(dev.top()))),
                        QPoint(static_cast<int>(std::lround(dev.right())) - 1, static_cast<int>(std::lround(dev.bottom())) - 1));
    const int bw = bordered ? static_cast<int>(std::ceil(strokeWidth)) : 0;
    // Draws the full path instead in these cases: the painter does more than translate, the radius
    // is over 48, the box is too small for two corners plus one middle pixel, or the stroke width
    // is not whole, which a tile cannot reproduce.
    if (t.type() > QTransform::TxTranslate || R > 48 || snapped.width() < 2 * std::max(R, bw) + 1 ||
        snapped.height() < 2 * std::max(R, bw) + 1 || std::fabs(strokeWidth - bw) > 0.01) {
      slowRoundRect(r, radius, fill, stroke, strokeWidth);
      return;
    }
    const QImage &tile = cornerTile(R, radius, fill, bordered ? stroke : QColor(Qt::transparent), bw);
    const int n = tile.width() / 2;  // corner size: max(R, bw)
    // Maps the snapped device rect back into painter coordinates. Only a translation can remain
    // here, so subtracting dx and dy is exact.
    const QRectF d(QPointF(snapped.left() - t.dx(), snapped.top() - t.dy()), QSizeF(snapped.width(), snapped.height()));
    const qreal x0 = d.left(), y0 = d.top(), x1 = d.right() - n, y1 = d.bottom() - n, w = d.width() - 2 * n,
                h = d.height() - 2 * n;
    // The tile's corners are copied unscaled. Its middle row and column, at index n, are stretched
    // along the edges. Example: with R = 6 the tile is 13 px, the corners come from pixels 0–5 and
    // 7–12, and the edges come from pixel 6.
    p_.drawImage(QRectF(x0, y0, n, n), tile, QRectF(0, 0, n, n));
    p_.drawImage(QRectF(x1, y0, n, n), tile, QRectF(n + 1, 0, n, n));
    p_.drawImage(QRectF(x0, y1, n, n), tile, QRectF(0, n + 1, n, n));
    p_.drawImage(QRectF(x1, y1, n, n), tile, QRectF(n + 1, n + 1, n, n));
    p_.drawImage(QRectF(x0 + n, y0, w, n), tile, QRectF(n, 0, 1, n));
    p_.drawImage(QRectF(x0 + n, y1, w, n), tile, QRectF(n, n + 1, 1, n));
    p_.drawImage(QRectF(x0, y0 + n, n, h), tile, QRectF(0, n, n, 1));
    p_.drawImage(QRectF(x1, y0 + n, n, h), tile, QRectF(n + 1, n, n, 1));
    // The centre is a plain fill. When only a border is drawn, it stays empty.
    if (fill.alpha()) p_.fillRect(QRectF(x0 + n, y0 + n, w, h), fill);
  }
  // The picture of a (2n + 1)-pixel square rounded rectangle, n = max(R, border).
  static const QImage &cornerTile(int R, qreal radius, const QColor &fill, const QColor &stroke, int bw) {
    struct Key {
      int R, radius4, bw;
      QRgb fill, stroke;
      bool operator==(const Key &) const = default;
    };
    struct KeyHash {
      std::size_t operator()(const Key &k) const {
        return ((static_cast<std::size_t>(k.R) * 131 + k.radius4) * 131 + k.bw) * 1000003 + k.fill * 31 + k.stroke;
      }
    };
    static std::unordered_map<Key, QImage, KeyHash> cache;
    // The radius is keyed to quarter pixels, so nearby fractional radii share a tile.
    const Key key{R, static_cast<int>(std::lround(radius * 4)), bw, fill.rgba(), stroke.rgba()};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Bounded by emptying the whole cache past 512 tiles.
    if (cache.size() > 512) cache.clear();
    const int n = std::max(R, bw), side = 2 * n + 1;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter q(&img);
      q.setRenderHint(QPainter::Antialiasing);
      paintRoundRect(q, QRectF(0, 0, side, side), radius, fill, stroke, bw);
    }
    // Elements of an unordered_map keep their address across rehashing, so the returned reference
    // stays valid until the cache is next cleared.
    return cache.emplace(key, std::move(img)).first->second;
  }
  static void paintRoundRect(QPainter &q, const QRectF &r, qreal radius, const QColor &fill, const QColor &stroke,
                             qreal strokeWidth) {
    q.setPen(Qt::NoPen);
    if (stroke.alpha() && strokeWidth > 0) {
      // The border as a filled ring: cheaper to rasterise than a stroke.
      const qreal w = std::min<qreal>(strokeWidth, std::min(r.width(), r.height()) / 2);
      const QRectF in = r.adjusted(w, w, -w, -w);
      const qreal ir = std::max<qreal>(0, radius - w);
      QPainterPath ring;
      // With odd-even filling, the inner rounded rect cuts a hole in the outer one and leaves only
      // the border.
      ring.setFillRule(Qt::OddEvenFill);
      ring.addRoundedRect(r, radius, radius);
      ring.addRoundedRect(in, ir, ir);
      q.fillPath(ring, stroke);
      if (fill.alpha()) {
        q.setBrush(fill);
        q.drawRoundedRect(in, ir, ir);
      }
    } else if (fill.alpha()) {
      q.setBrush(fill);
      q.drawRoundedRect(r, radius, radius);
    }
  }
  void slowRoundRect(const QRectF &r, qreal radius, const QColor &fill, const QColor &stroke, qreal strokeWidth) {
    paintRoundRect(p_, r, radius, fill, stroke, strokeWidth);
  }
  void iconAt(const std::optional<IconResource> &icon, const QRectF &square, const QColor &c) {
    if (icon) icons_(p_, square, icon->name, c);
  }
  // size is the full extent. Direction 0 draws a downward V and any other value a right-pointing
  // one.
  void chevron(QPointF c, qreal size, const QColor &color, int dir /*0 down, 1 right*/) {
    QPainterPath path;
    const qreal h = size / 2;
    if (dir == 0) {
      path.moveTo(c.x() - h, c.y() - h / 2);
      path.lineTo(c.x(), c.y() + h / 2);
      path.lineTo(c.x() + h, c.y() - h / 2);
    } else {
      path.moveTo(c.x() - h / 2, c.y() - h);
      path.lineTo(c.x() + h / 2, c.y());
      path.lineTo(c.x() - h / 2, c.y() + h);
    }
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(color, std::max<qreal>(1.5, size / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.drawPath(path);
  }
  // A small calendar page: the date entry's button.
  void calendar(const QRectF &sq, const QColor &c) {
    // Draws the page outline, a filled header band over its top 28%, and two binding lines rising
    // above the page.
    const QRectF r = sq.adjusted(sq.width() * 0.15, sq.height() * 0.18, -sq.width() * 0.15, -sq.height() * 0.12);
    const qreal w = std::max<qreal>(1.5, sq.width() / 12);
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.drawRoundedRect(r, w, w);
    p_.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.28), c);
    p_.drawLine(QPointF(r.left() + r.width() * 0.28, sq.top() + sq.height() * 0.08), QPointF(r.left() + r.width() * 0.28, r.top() + 1));
    p_.drawLine(QPointF(r.right() - r.width() * 0.28, sq.top() + sq.height() * 0.08), QPointF(r.right() - r.width() * 0.28, r.top() + 1));
  }
  QRectF iconSquare(qreal x, const QRectF &row) const { return QRectF(x, row.center().y() - icon_ / 2, icon_, icon_); }

  // Importance colours: fill and text of buttons, text of labels.
  QColor importanceFill(Importance i) const {
    // Low gets no fill, so a low-importance button shows only its content. Medium uses the plain
    // button colour.
    switch (i) {
      case Importance::High: return color(tcolor::Primary);
      case Importance::Danger: return color(tcolor::Error);
      case Importance::Warning: return color(tcolor::Warning);
      case Importance::Success: return color(tcolor::Success);
      case Importance::Low: return Qt::transparent;
      case Importance::Medium: break;
    }
    return color(tcolor::Button);
  }
  QColor importanceOn(Importance i) const {
    // Low and Medium text sits on the plain button colour or on no fill, so it uses the foreground
    // colour.
    switch (i) {
      case Importance::High: return color(tcolor::ForegroundOnPrimary);
      case Importance::Danger: return color(tcolor::ForegroundOnError);
      case Importance::Warning: return color(tcolor::ForegroundOnWarning);
      case Importance::Success: return color(tcolor::ForegroundOnSuccess);
      default: break;
    }
    return color(tcolor::Foreground);
  }
  QColor importanceText(Importance i) const {
    switch (i) {
      case Importance::High: return color(tcolor::Primary);
      case Importance::Danger: return color(tcolor::Error);
      case Importance::Warning: return color(tcolor::Warning);
      case Importance::Success: return color(tcolor::Success);
      // Low-importance labels are drawn dimmed in the disabled colour.
      case Importance::Low: return color(tcolor::Disabled);
      case Importance::Medium: break;
    }
    return color(tcolor::Foreground);
  }

  void button(const QRectF &r, std::string_view label, const std::optional<IconResource> &icon, Importance imp,
              ButtonAlign align = ButtonAlign::Center, ButtonIconPlacement place = ButtonIconPlacement::LeadingText);
  void input(const QRectF &r) {
    roundRect(r, radius_, color(tcolor::InputBackground), color(tcolor::InputBorder), s_.size(tsize::InputBorder));
  }
  void label(const Label &l, const QRectF &r);
  void hyperlink(const Hyperlink &h, const QRectF &r);
  void entry(const Entry &e, const QRectF &r);
  void select(const Select &sel, const QRectF &r);
  void checkBox(const QRectF &box, bool checked, bool partial);
  void radio(const QRectF &box, bool on);
  void slider(const Slider &sl, const QRectF &r);
  void progress(const ProgressBar &pb, const QRectF &r);
  void card(const Card &c, const Node &n);
  void richText(const RichText &rt, const QRectF &r);
  void textGrid(const TextGrid &g, const QRectF &r);
  void toolbar(const Toolbar &t, const Node &n);
  void list(const List &l, const QRectF &r);
  void table(const Table &t, const QRectF &r);
  void tree(const Tree &t, const QRectF &r);
  void form(const Form &f, const Node &n);
  void accordion(const Accordion &a, const Node &n);
  void tabs(const AppTabs &t, const Node &n);
  void split(const Split &sp, const Node &n);
  void scrollBars(const Node &n, const Node *content);
  void rectangle(const vumo::Rectangle &rc, const QRectF &r);
  void linear(const LinearGradient &g, const QRectF &r);
  void radial(const RadialGradient &g, const QRectF &r);

  friend void tarvex::canvas::paintScene(QPainter &, const SceneLayout &, const Style &, const PaintOptions &);
  QPainter &p_;
  const Style &s_;
  const TextMetrics &m_;
  IconPainter icons_;
  float pad_, ip_, icon_, ls_, radius_;
  const SceneLayout *scene_ = nullptr;
  unsigned currentFont_ = ~0u;  // the font last set on the painter (save/restore keeps fonts)
};

void Painter::button(const QRectF &r, std::string_view label, const std::optional<IconResource> &icon, Importance imp,
                     ButtonAlign align, ButtonIconPlacement place) {
  roundRect(r, radius_, importanceFill(imp));
  const QColor fg = importanceOn(imp);
  const TextFont f = s_.font();
  // The gap exists only when both icon and text are present. The side inset halves for icon-only
  // buttons. Example: text 50, icon 16, ip 8 gives a gap of 4 and content of 70, centred at left +
  // 15 in a 100-wide button.
  const float tw = label.empty() ? 0 : m_.width(label, f);
  const float gap = icon && !label.empty() ? ip_ / 2 : 0;
  const float content = tw + (icon ? icon_ + gap : 0);
  const float side = label.empty() ? ip_ : 2 * ip_;
  qreal x = r.left() + (r.width() - content) / 2;
  if (align == ButtonAlign::Leading) x = r.left() + side;
  if (align == ButtonAlign::Trailing) x = r.right() - side - content;
  const bool iconFirst = place == ButtonIconPlacement::LeadingText;
  if (icon && iconFirst) {
    iconAt(icon, iconSquare(x, r), fg);
    x += icon_ + gap;
  }
  if (!label.empty()) {
    text(label, f, fg, QPointF(x, r.center().y() - m_.lineHeight(f) / 2));
    x += tw + gap;
  }
  if (icon && !iconFirst) iconAt(icon, iconSquare(x, r), fg);
}

void Painter::label(const Label &l, const QRectF &r) {
  const TextFont f = labelFont(l, s_);
  const QRectF in = r.adjusted(ip_, ip_, -ip_, -ip_);
  const TextRun run{l.text, f};
  // Cut labels lay out unwrapped, and the painter clips only when the text overflows. The Truncate
  // wrap is drawn as a clip with no ellipsis.
  const bool cuts = l.wrapping == TextWrap::Truncate || l.truncation != TextTruncation::Off;
  const TextBlock b = layoutText({&run, 1}, m_, cuts ? WrapMode::None : wrapModeOf(l.wrapping),
                                 static_cast<float>(in.width()), ls_);
  const QColor c = importanceText(l.importance);
  const bool clip = cuts && b.width > in.width();
  if (clip) {
    p_.save();
    p_.setClipRect(r, Qt::IntersectClip);
  }
  block(b, in, l.alignment, l.wrapping == TextWrap::Truncate ? TextTruncation::Clip : l.truncation,
        [&](int) { return c; }, [&](int) { return l.textStyle.underline; });
  if (clip) restore();
}

void Painter::hyperlink(const Hyperlink &h, const QRectF &r) {
  const TextFont f = hyperlinkFont(h, s_);
  const QRectF in = r.adjusted(ip_, ip_, -ip_, -ip_);
  const TextRun run{h.text, f};
  const bool cuts = h.wrapping == TextWrap::Truncate || h.truncation != TextTruncation::Off;
  // Same layout as label, but the colour is fixed and every fragment is underlined.
  const TextBlock b = layoutText({&run, 1}, m_, cuts ? WrapMode::None : wrapModeOf(h.wrapping),
                                 static_cast<float>(in.width()), ls_);
  const QColor c = color(tcolor::Hyperlink);
  const bool clip = cuts && b.width > in.width();
  if (clip) {
    p_.save();
    p_.setClipRect(r, Qt::IntersectClip);
  }
  block(b, in, h.alignment, h.truncation, [&](int) { return c; }, [](int) { return true; });
  if (clip) restore();
}

void Painter::entry(const Entry &e, const QRectF &r) {
  input(r);
  QRectF in = r.adjusted(ip_, ip_, -ip_, -ip_);
  const TextFont f = s_.font(std::string_view{}, e.textStyle.bold, e.textStyle.italic, e.textStyle.monospace);
  if (e.kind() == Kind::DateEntry) {
    // A date entry keeps an icon square at the right for the calendar, and its text stops one
    // inner padding before that square.
    const QRectF sq(in.right() - icon_, r.center().y() - icon_ / 2, icon_, icon_);
    calendar(sq, color(tcolor::Foreground));
    in.setRight(sq.left() - ip_);
  }
  std::string shown = e.text;
  bool placeholder = false;
  // A set date is shown only while the entry's text is empty.
  if (const auto *d = objectCast<DateEntry>(&e); d && d->date && shown.empty()) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d->date->day, d->date->month, d->date->year);
    shown = buf;
  }
  if (e.password && !shown.empty()) {
    std::string dots;
    // One dot per UTF-8 code point. Continuation bytes (10xxxxxx) are skipped. Example: "é" is two
    // bytes and gives one dot.
    for (unsigned char c : shown)
      if ((c & 0xc0) != 0x80) dots += "\u2022";
    shown = dots;
  }
  // The placeholder shows only when nothing, not even a date or masked text, is left to show.
  if (shown.empty()) {
    shown = e.placeHolder;
    placeholder = true;
  }
  const QColor c = color(placeholder ? tcolor::Placeholder : tcolor::Foreground);
  // The clip reaches half an inner padding above and below, so glyphs that rise or drop past the
  // text box are not cut.
  const QRectF clipRect = in.adjusted(0, -ip_ / 2, 0, ip_ / 2);
  if (e.multiLine) {
    const TextRun run{shown, f};
    const TextBlock b = layoutText({&run, 1}, m_, wrapModeOf(e.wrapping), static_cast<float>(in.width()), ls_);
    const bool clip = b.width > in.width() || b.height > clipRect.height();
    if (clip) {
      p_.save();
      p_.setClipRect(clipRect, Qt::IntersectClip);
    }
    block(b, in, TextAlign::Leading, TextTruncation::Off, [&](int) { return c; }, [](int) { return false; });
    if (clip) restore();
  } else {
    // A single-line entry shows the text up to its first newline. With no newline, npos keeps the
    // whole text.
    const std::string_view firstLine = std::string_view(shown).substr(0, shown.find('\n'));
    const bool clip = m_.width(firstLine, f) > in.width();
    if (clip) {
      p_.save();
      p_.setClipRect(clipRect, Qt::IntersectClip);
    }
    text(firstLine, f, c, QPointF(in.left(), r.center().y() - m_.lineHeight(f) / 2));
    if (clip) restore();
  }
}

void Painter::select(const Select &sel, const QRectF &r) {
  input(r);
  // The right side is kept free for the chevron: one inner padding, an icon width, and half a
  // padding.
  const QRectF in = r.adjusted(ip_, 0, -(ip_ + icon_ + ip_ / 2), 0);
  const bool none = sel.selected.empty();
  const std::string_view shown = none ? (sel.placeHolder.empty() ? std::string_view("(Select one)") : std::string_view(sel.placeHolder))
                                      : std::string_view(sel.selected);
  const bool clip = m_.width(shown, s_.font()) > in.width();
  if (clip) {
    p_.save();
    p_.setClipRect(in, Qt::IntersectClip);
  }
  textIn(shown, s_.font(), color(none ? tcolor::Placeholder : tcolor::Foreground), in, sel.alignment);
  if (clip) restore();
  chevron(QPointF(r.right() - ip_ - icon_ / 2, r.center().y()), icon_ * 0.45, color(tcolor::Foreground), 0);
}

void Painter::checkBox(const QRectF &box, bool checked, bool partial) {
  const QRectF b = box.adjusted(2, 2, -2, -2);
  // The box is inset by 2. Its corner radius is a quarter of its width, but never more than 4.
  const qreal rr = std::min<qreal>(4, b.width() / 4);
  if (checked || partial) {
    roundRect(b, rr, color(tcolor::Primary));
    const QColor on = color(tcolor::ForegroundOnPrimary);
    p_.setPen(QPen(on, std::max<qreal>(1.5, b.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(Qt::NoBrush);
    if (partial) {
      p_.drawLine(QPointF(b.left() + b.width() * 0.28, b.center().y()), QPointF(b.right() - b.width() * 0.28, b.center().y()));
    } else {
      QPainterPath tick;
      tick.moveTo(b.left() + b.width() * 0.25, b.top() + b.height() * 0.52);
      tick.lineTo(b.left() + b.width() * 0.43, b.top() + b.height() * 0.70);
      tick.lineTo(b.left() + b.width() * 0.76, b.top() + b.height() * 0.32);
      p_.drawPath(tick);
    }
  } else {
    roundRect(b, rr, color(tcolor::InputBackground), color(tcolor::InputBorder), std::max<qreal>(1.5, b.width() / 11));
  }
}

void Painter::radio(const QRectF &box, bool on) {
  const QRectF b = box.adjusted(2, 2, -2, -2);
  p_.setBrush(color(tcolor::InputBackground));
  p_.setPen(QPen(on ? color(tcolor::Primary) : color(tcolor::InputBorder), std::max<qreal>(1.5, b.width() / 11)));
  // The stroke is centred on the path, so a 0.75 inset keeps most of it inside the box.
  p_.drawEllipse(b.adjusted(0.75, 0.75, -0.75, -0.75));
  if (on) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(color(tcolor::Primary));
    const qreal d = b.width() * 0.27;
    p_.drawEllipse(b.adjusted(d, d, -d, -d));
  }
}

void Painter::slider(const Slider &sl, const QRectF &r) {
  const bool vertical = sl.orientation == Orientation::Vertical;
  // An empty or reversed range and a non-finite value all give 0. The result is then held to [0,
  // 1]. Example: min 0, max 10, value 2.5 gives 0.25.
  double frac = sl.max > sl.min ? (sl.value - sl.min) / (sl.max - sl.min) : 0;
  if (!std::isfinite(frac)) frac = 0;
  frac = std::clamp(frac, 0.0, 1.0);
  const qreal thumb = icon_ * 0.8, track = std::max<qreal>(3, icon_ / 5);
  const QRectF in = r.adjusted(ip_, ip_, -ip_, -ip_);
  // The thumb centre travels the inner length less one thumb, so it never crosses the ends. A
  // vertical slider fills from the bottom up.
  const qreal len = (vertical ? in.height() : in.width()) - thumb;
  QPointF c;
  QRectF full, done;
  if (vertical) {
    const qreal x = in.center().x();
    c = QPointF(x, in.bottom() - thumb / 2 - frac * len);
    full = QRectF(x - track / 2, in.top() + thumb / 2, track, len);
    done = QRectF(x - track / 2, c.y(), track, in.bottom() - thumb / 2 - c.y());
  } else {
    const qreal y = in.center().y();
    c = QPointF(in.left() + thumb / 2 + frac * len, y);
    full = QRectF(in.left() + thumb / 2, y - track / 2, len, track);
    done = QRectF(full.left(), y - track / 2, c.x() - full.left(), track);
  }
  roundRect(full, track / 2, color(tcolor::InputBorder));
  roundRect(done, track / 2, color(tcolor::Primary));
  p_.setPen(Qt::NoPen);
  p_.setBrush(color(tcolor::Background));
  // A ring in the background colour, 1 px wider than the thumb, separates it from the track
  // beneath.
  p_.drawEllipse(c, thumb / 2 + 1, thumb / 2 + 1);
  p_.setBrush(color(tcolor::Primary));
  p_.drawEllipse(c, thumb / 2 - 1, thumb / 2 - 1);
}

void Painter::progress(const ProgressBar &pb, const QRectF &r) {
  double frac = pb.max > pb.min ? (pb.value - pb.min) / (pb.max - pb.min) : 0;
  if (!std::isfinite(frac)) frac = 0;
  frac = std::clamp(frac, 0.0, 1.0);
  roundRect(r, radius_, color(tcolor::InputBackground), color(tcolor::InputBorder), s_.size(tsize::InputBorder));
  // The filled part is at least two radii wide, so its rounded ends fit even at small fractions.
  if (frac > 0) roundRect(QRectF(r.left(), r.top(), std::max<qreal>(2 * radius_, r.width() * frac), r.height()), radius_, color(tcolor::Primary));
  // The tiny addition keeps products just under a whole number from flooring one too low. Example:
  // 0.29 × 100 = 28.999… gives 29.
  const std::string pct = std::to_string(static_cast<int>(std::floor(frac * 100 + 1e-9))) + "%";
  // Past half, the centred label sits mostly over the fill, so it switches to the colour drawn on
  // primary.
  textIn(pct, s_.font(), frac > 0.5 ? color(tcolor::ForegroundOnPrimary) : color(tcolor::Foreground), r, TextAlign::Center);
}

void Painter::card(const Card &c, const Node &n) {
  const QRectF r = n.rect;
  const qreal rr = radius_ * 1.5;
  // A soft shadow under a raised surface.
  QColor sh = color(tcolor::Shadow);
  // Three layers at 22% of the shadow's alpha each, offset further down than sideways, with
  // growing radii, build a soft shadow under the card.
  for (int i = 3; i >= 1; --i) {
    QColor layer = sh;
    layer.setAlphaF(sh.alphaF() * 0.22);
    roundRect(r.adjusted(-i * 0.5, i * 0.6, i * 0.5, i * 1.2), rr + i, layer);
  }
  roundRect(r, rr, color(tcolor::OverlayBackground), color(tcolor::Separator), 1);
  // The layout places title and subtitle as parts 0 and 1. Text is drawn only when the part
  // exists.
  if (!c.title.empty() && n.parts.size() > 0)
    text(c.title, s_.font(tsize::HeadingText, true), color(tcolor::Foreground), n.parts[0].topLeft());
  if (!c.subtitle.empty() && n.parts.size() > 1)
    text(c.subtitle, s_.font(tsize::SubHeadingText), color(tcolor::Placeholder), n.parts[1].topLeft());
}

void Painter::richText(const RichText &rt, const QRectF &r) {
  const std::vector<const RichTextSegment *> segs = richSegments(rt);
  const QRectF in = r.adjusted(ip_, ip_, -ip_, -ip_);
  const bool cuts = rt.truncation != TextTruncation::Off;
  const WrapMode mode = cuts ? WrapMode::None : wrapModeOf(rt.wrapping);
  // Tags from richBlocks index the richSegments list. A tag outside it falls back to the
  // foreground colour.
  const auto colorOf = [&](int tag) -> QColor {
    const RichTextSegment *seg = tag >= 0 && tag < static_cast<int>(segs.size()) ? segs[static_cast<std::size_t>(tag)] : nullptr;
    if (!seg) return color(tcolor::Foreground);
    if (seg->kind == RichTextSegment::Kind::Hyperlink) return color(tcolor::Hyperlink);
    return color(seg->style.colorName.empty() ? std::string_view(tcolor::Foreground) : std::string_view(seg->style.colorName));
  };
  const auto underlined = [&](int tag) {
    const RichTextSegment *seg = tag >= 0 && tag < static_cast<int>(segs.size()) ? segs[static_cast<std::size_t>(tag)] : nullptr;
    return seg && (seg->kind == RichTextSegment::Kind::Hyperlink || seg->style.textStyle.underline);
  };
  p_.save();
  p_.setClipRect(r, Qt::IntersectClip);
  qreal y = in.top();
  bool first = true;
  for (const RichBlock &b : richBlocks(rt, s_)) {
    if (!first) y += ls_;
    first = false;
    // The line lies ls below the gap, and then one more ls follows. This matches the height that
    // richTextMinSize gives separators.
    if (b.kind == RichBlock::Kind::Separator) {
      const qreal t = s_.size(tsize::Separator);
      p_.fillRect(QRectF(in.left(), y + ls_, in.width(), t), color(tcolor::Separator));
      y += t + 2 * ls_;
      continue;
    }
    const float indent = b.prefix.empty() ? 0 : icon_ + ip_ / 2;
    const TextBlock tb = layoutText(b.runs, m_, mode, static_cast<float>(std::max<qreal>(1, in.width() - indent)), ls_);
    if (!b.prefix.empty()) {
      const TextFont pf = b.runs.empty() ? s_.font() : b.runs.front().font;
      const qreal asc = tb.lines.empty() ? 0 : tb.lines.front().ascent - m_.ascent(pf);
      // The prefix ends half an inner padding before the text column. It is raised to the first
      // line's baseline in its own font.
      text(b.prefix, pf, color(tcolor::Foreground), QPointF(in.left() + indent - ip_ / 2 - m_.width(b.prefix, pf), y + asc));
    }
    block(tb, QRectF(in.left() + indent, y, in.width() - indent, tb.height), b.alignment, rt.truncation, colorOf, underlined);
    y += tb.height;
  }
  restore();
}

void Painter::textGrid(const TextGrid &g, const QRectF &r) {
  const TextFont f = s_.font({}, false, false, true);
  const float cw = m_.width("M", f), lh = m_.lineHeight(f);
  const QColor fg = color(tcolor::Foreground);
  // Line numbers take the digit count of the row count plus one column. There is at least one
  // digit even with no rows.
  std::size_t numberCols = g.showLineNumbers ? std::to_string(std::max<std::size_t>(1, g.rows.size())).size() + 1 : 0;
  p_.save();
  p_.setClipRect(r, Qt::IntersectClip);
  qreal y = r.top();
  for (std::size_t i = 0; i < g.rows.size() && y < r.bottom(); ++i, y += lh) {
    const TextGridRow &row = g.rows[i];
    if (g.showLineNumbers)
      text(std::to_string(i + 1), f, color(tcolor::Disabled), QPointF(r.left(), y));
    qreal x = r.left() + static_cast<qreal>(numberCols) * cw;
    for (const TextGridCell &cell : row.cells) {
      // A cell's own style replaces its row's style entirely, not field by field.
      const std::optional<TextGridStyle> &st = cell.style ? cell.style : row.style;
      if (st && !st->backgroundColor.isNone()) p_.fillRect(QRectF(x, y, cw, lh), qcolor(st->backgroundColor));
      char32_t ch = cell.rune;
      if (g.showWhitespace && ch == U' ') ch = U'\u00b7';
      if (g.showWhitespace && ch == U'\t') ch = U'\u2192';
      // Only characters above space are drawn, so space, tab, and control characters leave empty
      // cells unless marked. The whitespace markers are drawn in the disabled colour.
      if (ch > U' ') {
        const QColor c = st && !st->textColor.isNone() ? qcolor(st->textColor) : fg;
        const QString t = QString::fromUcs4(&ch, 1);
        p_.setFont(canvasFont(f));
        p_.setPen(g.showWhitespace && (cell.rune == U' ' || cell.rune == U'\t') ? color(tcolor::Disabled) : c);
        p_.drawText(QPointF(x, y + m_.ascent(f)), t);
      }
      x += cw;
    }
  }
  restore();
}

void Painter::toolbar(const Toolbar &t, const Node &n) {
  roundRect(n.rect, radius_, color(tcolor::HeaderBackground));
  // Part i belongs to item i. Items without a part are not drawn, and spacers draw nothing.
  for (std::size_t i = 0; i < t.items.size() && i < n.parts.size(); ++i) {
    const QRectF &part = n.parts[i];
    switch (t.items[i].kind) {
      case ToolbarItem::Kind::Action:
        iconAt(t.items[i].icon, QRectF(part.center().x() - icon_ / 2, part.center().y() - icon_ / 2, icon_, icon_),
               color(tcolor::Foreground));
        break;
      case ToolbarItem::Kind::Separator: {
        const qreal t2 = s_.size(tsize::Separator);
        p_.fillRect(QRectF(part.center().x() - t2 / 2, part.top() + ip_, t2, part.height() - 2 * ip_), color(tcolor::Separator));
        break;
      }
      case ToolbarItem::Kind::Spacer: break;
    }
  }
}

void Painter::list(const List &l, const QRectF &r) {
  const float rowH = m_.lineHeight(s_.font()) + 2 * ip_;
  p_.save();
  p_.setClipRect(r, Qt::IntersectClip);
  int i = 0;
  // Placeholder rows, up to kSampleRows. The separator is left out under the row that reaches the
  // bottom.
  for (qreal y = r.top(); y < r.bottom() && i < kSampleRows; y += rowH, ++i) {
    const QRectF row(r.left(), y, r.width(), rowH);
    textIn("Item " + std::to_string(i + 1), s_.font(), color(tcolor::Foreground), row.adjusted(ip_, 0, -ip_, 0));
    if (!l.hideSeparators && y + rowH < r.bottom())
      p_.fillRect(QRectF(r.left(), y + rowH - 0.5, r.width(), s_.size(tsize::Separator)), color(tcolor::Separator));
  }
  restore();
}

void Painter::table(const Table &t, const QRectF &r) {
  const TextFont f = s_.font();
  const float rowH = m_.lineHeight(f) + 2 * ip_;
  // Column width comes from a sample cell text. Header columns are lettered A onward, at most 26
  // columns.
  const float colW = m_.width("Cell 000, 000", f) + 2 * ip_;
  const float headW = t.showHeaderColumn ? m_.width("000", f) + 2 * ip_ : 0;
  const QColor sep = color(tcolor::Separator), fg = color(tcolor::Foreground);
  const qreal st = s_.size(tsize::Separator);
  p_.save();
  p_.setClipRect(r, Qt::IntersectClip);
  qreal y = r.top();
  if (t.showHeaderRow) {
    p_.fillRect(QRectF(r.left(), y, r.width(), rowH), color(tcolor::HeaderBackground));
    int c = 0;
    for (qreal x = r.left() + headW; x < r.right() && c < 26; x += colW, ++c)
      textIn(std::string(1, static_cast<char>('A' + c)), s_.font({}, true), fg, QRectF(x + ip_, y, colW - 2 * ip_, rowH));
    y += rowH;
  }
  for (int row = 0; y < r.bottom() && row < kSampleRows; y += rowH, ++row) {
    if (t.showHeaderColumn) {
      p_.fillRect(QRectF(r.left(), y, headW, rowH), color(tcolor::HeaderBackground));
      textIn(std::to_string(row + 1), s_.font({}, true), fg, QRectF(r.left() + ip_, y, headW - 2 * ip_, rowH));
    }
    int c = 0;
    for (qreal x = r.left() + headW; x < r.right() && c < 26; x += colW, ++c) {
      textIn("Cell " + std::to_string(row) + ", " + std::to_string(c), f, fg, QRectF(x + ip_, y, colW - 2 * ip_, rowH));
      if (!t.hideSeparators) p_.fillRect(QRectF(x + colW - st / 2, y, st, rowH), sep);
    }
    if (!t.hideSeparators) p_.fillRect(QRectF(r.left(), y + rowH - st / 2, r.width(), st), sep);
  }
  restore();
}

void Painter::tree(const Tree &t, const QRectF &r) {
  const TextFont f = s_.font();
  const float rowH = m_.lineHeight(f) + 2 * ip_;
  const QColor fg = color(tcolor::Foreground);
  p_.save();
  p_.setClipRect(r, Qt::IntersectClip);
  // Sample: branches "Node n", the first one open with three leaves.
  qreal y = r.top();
  int n = 0, row = 0;
  while (y < r.bottom() && row < kSampleRows) {
    // Only the first branch is open. It shows three leaves indented by two icon-and-padding
    // widths.
    const bool open = n == 0;
    const QRectF line(r.left(), y, r.width(), rowH);
    chevron(QPointF(r.left() + ip_ + icon_ / 2, line.center().y()), icon_ * 0.4, fg, open ? 0 : 1);
    textIn("Node " + std::to_string(n + 1), f, fg, line.adjusted(ip_ + icon_ + ip_ / 2, 0, 0, 0));
    if (!t.hideSeparators) p_.fillRect(QRectF(r.left(), y + rowH - 0.5, r.width(), s_.size(tsize::Separator)), color(tcolor::Separator));
    y += rowH;
    ++row;
    if (open) {
      for (int leaf = 0; leaf < 3 && y < r.bottom(); ++leaf, ++row, y += rowH) {
        const QRectF l(r.left(), y, r.width(), rowH);
        textIn("Leaf " + std::to_string(leaf + 1), f, fg, l.adjusted(2 * (ip_ + icon_) , 0, 0, 0));
        if (!t.hideSeparators) p_.fillRect(QRectF(r.left(), y + rowH - 0.5, r.width(), s_.size(tsize::Separator)), color(tcolor::Separator));
      }
    }
    ++n;
  }
  restore();
}

void Painter::form(const Form &f, const Node &n) {
  const TextFont bold = s_.font({}, true), caption = s_.font(tsize::CaptionText);
  // The layout gives two parts per item, label then hint, followed by the cancel part and the
  // submit part.
  for (std::size_t i = 0; i < f.items.size() && 2 * i + 1 < n.parts.size(); ++i) {
    const QRectF &label = n.parts[2 * i], &hint = n.parts[2 * i + 1];
    textIn(f.items[i].text, bold, color(tcolor::Foreground), label.adjusted(ip_, 0, -ip_, 0), TextAlign::Leading);
    if (!f.items[i].hintText.empty() && !hint.isEmpty())
      text(f.items[i].hintText, caption, color(tcolor::Placeholder), hint.topLeft());
  }
  const std::size_t k = 2 * f.items.size();
  // Buttons are drawn only when both button parts exist, even if just one action is enabled.
  if (k + 1 < n.parts.size() + 1 && n.parts.size() >= k + 2) {
    if (f.hasCancelAction)
      button(n.parts[k], f.cancelText.empty() ? std::string_view("Cancel") : std::string_view(f.cancelText), std::nullopt,
             Importance::Medium);
    if (f.hasSubmitAction)
      button(n.parts[k + 1], f.submitText.empty() ? std::string_view("Submit") : std::string_view(f.submitText),
             std::nullopt, Importance::High);
  }
}

void Painter::accordion(const Accordion &a, const Node &n) {
  const QColor fg = color(tcolor::Foreground);
  for (std::size_t i = 0; i < a.items.size() && i < n.parts.size(); ++i) {
    const QRectF &h = n.parts[i];
    chevron(QPointF(h.left() + ip_ + icon_ / 2, h.center().y()), icon_ * 0.4, fg, a.items[i].open ? 0 : 1);
    textIn(a.items[i].title, s_.font(), fg, h.adjusted(2 * ip_ + icon_, 0, -ip_, 0));
    p_.fillRect(QRectF(h.left(), h.bottom() - s_.size(tsize::Separator), h.width(), s_.size(tsize::Separator)),
                color(tcolor::Separator));
  }
}

void Painter::tabs(const AppTabs &t, const Node &n) {
  if (n.parts.empty()) return;
  // Part 0 is the tab bar, and tab i is part i + 1.
  const QRectF bar = n.parts[0];
  const qreal st = s_.size(tsize::Separator);
  p_.fillRect(QRectF(bar.left(), bar.bottom() - st, bar.width(), st), color(tcolor::Separator));
  for (std::size_t i = 0; i < t.items.size() && i + 1 < n.parts.size(); ++i) {
    const QRectF &tab = n.parts[i + 1];
    // The index is compared as a signed 64-bit value, so a negative selectedIndex selects no tab.
    const bool selected = static_cast<std::int64_t>(i) == t.selectedIndex;
    const QColor c = selected ? color(tcolor::Primary) : color(tcolor::Foreground);
    qreal x = tab.left() + 2 * ip_;
    if (t.items[i].icon) {
      iconAt(t.items[i].icon, iconSquare(x, tab), c);
      x += icon_ + ip_ / 2;
    }
    textIn(t.items[i].text, s_.font(), c, QRectF(x, tab.top(), tab.right() - x, tab.height()));
    if (selected) roundRect(QRectF(tab.left() + ip_, tab.bottom() - 3, tab.width() - 2 * ip_, 3), 1.5, color(tcolor::Primary));
  }
}

void Painter::split(const Split &sp, const Node &n) {
  // Part 0 is the divider. A horizontal split gets a vertical line and a tall grip, and a vertical
  // split gets the reverse.
  if (n.parts.empty() || n.parts[0].isEmpty()) return;
  const QRectF d = n.parts[0];
  const qreal st = s_.size(tsize::Separator);
  const QColor sep = color(tcolor::Separator);
  if (sp.horizontal) {
    p_.fillRect(QRectF(d.center().x() - st / 2, d.top(), st, d.height()), sep);
    roundRect(QRectF(d.center().x() - 2, d.center().y() - icon_, 4, 2 * icon_), 2, color(tcolor::Disabled));
  } else {
    p_.fillRect(QRectF(d.left(), d.center().y() - st / 2, d.width(), st), sep);
    roundRect(QRectF(d.center().x() - icon_, d.center().y() - 2, 2 * icon_, 4), 2, color(tcolor::Disabled));
  }
}

void Painter::scrollBars(const Node &n, const Node *content) {
  // The content is the scroll node's first child, which comes right after it in depth-first order.
  if (!content || !content->visible) return;
  const QRectF v = n.rect, c = content->rect;
  const qreal thick = s_.size(tsize::ScrollBarSmall);
  const QColor col = color(tcolor::ScrollBar);
  if (c.height() > v.height() + 0.5) {
    // Thumb length is the viewport squared over the content size, at least four thicknesses.
    // Example: a viewport of 200 over 800 of content gives 50.
    const qreal len = std::max<qreal>(thick * 4, v.height() * v.height() / c.height());
    roundRect(QRectF(v.right() - thick - 2, v.top() + 2, thick, len - 4), thick / 2, col);
  }
  if (c.width() > v.width() + 0.5) {
    const qreal len = std::max<qreal>(thick * 4, v.width() * v.width() / c.width());
    roundRect(QRectF(v.left() + 2, v.bottom() - thick - 2, len - 4, thick), thick / 2, col);
  }
}

void Painter::rectangle(const vumo::Rectangle &rc, const QRectF &r) {
  // The corner radius is held between 0 and half the shorter side.
  const qreal radius = std::min<qreal>(rc.cornerRadius, std::min(r.width(), r.height()) / 2);
  roundRect(r, std::max<qreal>(0, radius), qcolor(rc.fillColor), qcolor(rc.strokeColor), rc.strokeWidth);
}

void Painter::linear(const LinearGradient &g, const QRectF &r) {
  // Angle 0 runs from top to bottom; angles turn clockwise from there
  // (270 runs from left to right).
  double a = std::isfinite(g.angle) ? qDegreesToRadians(g.angle) : 0;
  const QPointF dir(-std::sin(a), std::cos(a));
  // half is the rect's half-extent along the direction, so the gradient runs from edge to edge.
  // Example: at angle 0 and height 100 it runs 50 each way from the centre.
  const qreal half = (std::abs(dir.x()) * r.width() + std::abs(dir.y()) * r.height()) / 2;
  QLinearGradient lg(r.center() - dir * half, r.center() + dir * half);
  lg.setColorAt(0, qcolor(g.startColor));
  lg.setColorAt(1, qcolor(g.endColor));
  p_.fillRect(r, lg);
}

void Painter::radial(const RadialGradient &g, const QRectF &r) {
  const double ox = std::isfinite(g.centerOffsetX) ? g.centerOffsetX : 0, oy = std::isfinite(g.centerOffsetY) ? g.centerOffsetY : 0;
  // Offsets are fractions of the rect's size. The radius is half the longer side.
  const QPointF c(r.center().x() + ox * r.width(), r.center().y() + oy * r.height());
  QRadialGradient rg(c, std::max(r.width(), r.height()) / 2);
  rg.setColorAt(0, qcolor(g.startColor));
  rg.setColorAt(1, qcolor(g.endColor));
  p_.fillRect(r, rg);
}

void Painter::node(const Node &n) {
  const Object &o = *n.object;
  const QRectF &r = n.rect;
  // The height of a one-line control: the taller of text and icon, plus padding on both sides.
  // Select and Check are centred vertically on it.
  const float controlH = std::max(m_.lineHeight(s_.font()), icon_) + 2 * ip_;
  switch (o.kind()) {
    case Kind::Button: {
      const auto &b = static_cast<const Button &>(o);
      button(r, b.text, b.icon, b.importance, b.alignment, b.iconPlacement);
      break;
    }
    case Kind::Hyperlink: hyperlink(static_cast<const Hyperlink &>(o), r); break;
    case Kind::Label: label(static_cast<const Label &>(o), r); break;
    case Kind::Entry:
    case Kind::DateEntry: entry(static_cast<const Entry &>(o), r); break;
    case Kind::Icon: {
      const auto &i = static_cast<const Icon &>(o);
      const qreal side = std::min(r.width(), r.height());
      iconAt(i.resource, QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side), color(tcolor::Foreground));
      break;
    }
    case Kind::RichText: richText(static_cast<const RichText &>(o), r); break;
    case Kind::Check: {
      const auto &c = static_cast<const Check &>(o);
      const QRectF row(r.left(), r.center().y() - controlH / 2, r.width(), controlH);
      checkBox(iconSquare(r.left() + ip_, row), c.checked, c.partial);
      textIn(c.text, s_.font(), color(tcolor::Foreground), row.adjusted(ip_ + icon_ + ip_ / 2, 0, -ip_, 0));
      break;
    }
    case Kind::RadioGroup: {
      const auto &rg = static_cast<const RadioGroup &>(o);
      // With no options list there is nothing to draw.
      if (!rg.options) break;
      for (std::size_t i = 0; i < rg.options->size() && i < n.parts.size(); ++i) {
        const QRectF &row = n.parts[i];
        // An option is on when its text equals the selected text.
        radio(iconSquare(row.left() + ip_, row), (*rg.options)[i] == rg.selected);
        textIn((*rg.options)[i], s_.font(), color(tcolor::Foreground), row.adjusted(ip_ + icon_ + ip_ / 2, 0, -ip_, 0));
      }
      break;
    }
    case Kind::Select: select(static_cast<const Select &>(o), QRectF(r.left(), r.center().y() - controlH / 2, r.width(), controlH)); break;
    case Kind::ProgressBar: {
      const qreal h = m_.lineHeight(s_.font()) + 2 * ip_;
      progress(static_cast<const ProgressBar &>(o), QRectF(r.left(), r.center().y() - h / 2, r.width(), h));
      break;
    }
    case Kind::Separator: p_.fillRect(r, color(tcolor::Separator)); break;
    case Kind::Slider: slider(static_cast<const Slider &>(o), r); break;
    case Kind::TextGrid: textGrid(static_cast<const TextGrid &>(o), r); break;
    case Kind::Toolbar: toolbar(static_cast<const Toolbar &>(o), n); break;
    case Kind::List: list(static_cast<const List &>(o), r); break;
    case Kind::Table: table(static_cast<const Table &>(o), r); break;
    case Kind::Tree: tree(static_cast<const Tree &>(o), r); break;
    case Kind::Card: card(static_cast<const Card &>(o), n); break;
    case Kind::Form: form(static_cast<const Form &>(o), n); break;
    case Kind::Accordion: accordion(static_cast<const Accordion &>(o), n); break;
    case Kind::AppTabs: tabs(static_cast<const AppTabs &>(o), n); break;
    case Kind::Split: split(static_cast<const Split &>(o), n); break;
    case Kind::Rectangle: rectangle(static_cast<const vumo::Rectangle &>(o), r); break;
    case Kind::LinearGradient: linear(static_cast<const LinearGradient &>(o), r); break;
    case Kind::RadialGradient: radial(static_cast<const RadialGradient &>(o), r); break;
    case Kind::Scroll:  // its bars are drawn over the content, below
    case Kind::Spacer:
    case Kind::Container: break;
  }
}

}  // namespace

void paintScene(QPainter &p, const SceneLayout &scene, const Style &style, const PaintOptions &options) {
  // Returns early, so the front node can be used below.
  if (scene.nodes().empty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  Painter painter(p, style, options);
  painter.scene_ = &scene;
  // The root's clip. Nodes clipped to it are drawn with clipping off.
  const QRectF whole = scene.nodes().front().clip;
  const auto &nodes = scene.nodes();
  // Scroll bars go over the content, once the scroll container's subtree is drawn.
  std::vector<std::pair<int, int>> pendingBars;  // (last node of the subtree, scroll node)
  bool clipped = false;
  const auto flushBars = [&](int upTo) {
    while (!pendingBars.empty() && pendingBars.back().first <= upTo) {
      const int sn = pendingBars.back().second;
      pendingBars.pop_back();
      const Node &scroll = nodes[static_cast<std::size_t>(sn)];
      const Node *content = static_cast<std::size_t>(sn + 1) < nodes.size() && nodes[static_cast<std::size_t>(sn + 1)].parent == sn
                                ? &nodes[static_cast<std::size_t>(sn + 1)]
                                : nullptr;
      p.setClipRect(scroll.clip.intersected(scroll.rect));
      clipped = true;
      painter.scrollBars(scroll, content);
    }
  };
  // Nodes are in depth-first order: a subtree ends before the next node whose
  // parent lies outside it.
  std::vector<int> subtreeEnd(nodes.size());
  // Children come after their parents, so walking backwards passes every subtree's last index up
  // to its parent. Example: parents [-1, 0, 1, 0] give ends [3, 2, 2, 3].
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    subtreeEnd[static_cast<std::size_t>(i)] = std::max(i, subtreeEnd[static_cast<std::size_t>(i)]);
    const int parent = nodes[static_cast<std::size_t>(i)].parent;
    if (parent >= 0)
      subtreeEnd[static_cast<std::size_t>(parent)] =
          std::max(subtreeEnd[static_cast<std::size_t>(parent)], subtreeEnd[static_cast<std::size_t>(i)]);
  }
  // The exposed area in root coordinates, where node rectangles are.
  const std::optional<QRectF> exposed = options.exposed;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Bars of every scroll whose subtree ended before this node are drawn now, before anything
    // that follows it.
    flushBars(static_cast<int>(i) - 1);
    const Node &n = nodes[i];
    if (exposed && !n.bounds.intersects(*exposed)) {
      // Jumps to the subtree's last node, and the loop's increment moves past it.
      i = static_cast<std::size_t>(subtreeEnd[i]);  // nothing of the subtree reaches the area
      continue;
    }
    // Only this node is skipped. Its children are still visited and judged on their own.
    if (!n.visible || n.rect.isEmpty()) continue;
    if (n.clip != whole) {
      // The clip is replaced, not intersected, because each node carries its full clip from the
      // layout.
      p.setClipRect(n.clip);
      clipped = true;
    } else if (clipped) {
      p.setClipping(false);
      clipped = false;
    }
    painter.node(n);
    // The scroll is queued after its own paint, so its bars wait for its whole subtree.
    if (n.object->kind() == Kind::Scroll) pendingBars.emplace_back(subtreeEnd[i], static_cast<int>(i));
  }
  // Flushes scrolls whose subtree ends at the last node.
  flushBars(static_cast<int>(nodes.size()));
  p.restore();
}

QImage renderDesign(const ObjectPtr &root, QSize size, const Style &style, const PaintOptions &options, qreal dpr) {
  // The image is in device pixels, but the painter works in logical units through the device pixel
  // ratio.
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(style.color(tcolor::Background));
  if (!root) return image;
  const float pad = style.size(tsize::Padding);
  // The layout gets the size inside the padding, never below zero. The translate below puts its
  // origin there.
  const QSizeF inner(std::max<qreal>(0, size.width() - 2 * pad), std::max<qreal>(0, size.height() - 2 * pad));
  const SceneLayout scene = SceneLayout::build(root, inner, style);
  QPainter p(&image);
  p.translate(pad, pad);
  paintScene(p, scene, style, options);
  return image;
}

QSize designSize(const vumo::Object &root, const Style &style, QSizeF windowSize) {
  const float pad = style.size(tsize::Padding);
  // The natural size is the minimum size plus padding. It grows to the window only when both
  // window sides are positive, and is never below 1 × 1.
  QSizeF natural = minSize(root, style) + QSizeF(2 * pad, 2 * pad);
  if (windowSize.width() > 0 && windowSize.height() > 0) natural = natural.expandedTo(windowSize);
  return natural.expandedTo(QSizeF(1, 1)).toSize();
}

}  // namespace tarvex::canvas
