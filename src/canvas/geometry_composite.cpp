// Geometry of the widgets made of parts and objects: Card, Form, Accordion,
// and the containers with fixed slots, App Tabs, Scroll and Split.

#include <algorithm>
#include <cmath>

#include "canvas/geometry_engine.h"

namespace tarvex::canvas {

using namespace vumo;
namespace tsize = vumo::theme::size;

namespace {

bool verticalForm(const Form &f, const Style &s) {
  return f.orientation == FormOrientation::Vertical || (f.orientation == FormOrientation::Adaptive && s.mobile);
}

// A form button: its text, or the default text, padded.
float formButtonWidth(const std::string &text, std::string_view fallback, const Style &s, const Sizes &z) {
  return s.metrics().width(text.empty() ? fallback : text, s.font()) + 4 * z.ip;
}

}  // namespace

// ---------------------------------------------------------------------------
// Minimum sizes

// Title, subtitle and content one under another, padded all round.
QSizeF cardMinSize(MinSizer &ms, const Card &c, const Sizes &z) {
  const Style &s = ms.style();
  const float cp = 2 * z.pad;
  float w = 0, h = 0;
  int parts = 0;
  const auto add = [&](QSizeF part) {
    w = std::max(w, static_cast<float>(part.width()));
    h += static_cast<float>(part.height());
    ++parts;
  };
  if (!c.title.empty()) add(plainTextSize(c.title, s.font(tsize::HeadingText, true), s, z));
  if (!c.subtitle.empty()) add(plainTextSize(c.subtitle, s.font(tsize::SubHeadingText), s, z));
  if (c.content && !c.content->hidden) add(ms.minSize(*c.content));
  if (parts > 1) h += z.pad * static_cast<float>(parts - 1);
  return {w + 2 * cp, h + 2 * cp};
}

// Rows of a bold label beside (or above) the widget with its hint under it,
// then the cancel and submit buttons in a row of their own.
QSizeF formMinSize(MinSizer &ms, const Form &f, const Sizes &z) {
  const Style &s = ms.style();
  const bool vertical = verticalForm(f, s);
  const TextFont caption = s.font(tsize::CaptionText);
  float labelW = 0, fieldW = 0, h = 0;
  int rows = 0;
  for (const auto &item : f.items) {
    const QSizeF lm = plainTextSize(item.text, s.font(std::string_view{}, true), s, z) + QSizeF(0, 2 * z.ip);
    QSizeF fm = item.widget ? ms.minSize(*item.widget) : QSizeF(0, 0);
    if (!item.hintText.empty()) {
      const QSizeF hm = plainTextSize(item.hintText, caption, s, z);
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
      bw += formButtonWidth(f.cancelText, "Cancel", s, z);
      ++buttons;
    }
    if (f.hasSubmitAction) {
      bw += formButtonWidth(f.submitText, "Submit", s, z);
      ++buttons;
    }
    bw += z.pad * static_cast<float>(buttons - 1);
    w = std::max(w, bw);
    h += (rows ? z.pad : 0) + z.controlH;
  }
  return {w, h};
}

// A header per item, and the open items' details under theirs, padded.
QSizeF accordionMinSize(MinSizer &ms, const Accordion &a, const Sizes &z) {
  const Style &s = ms.style();
  float w = 0, h = 0;
  for (const auto &item : a.items) {
    w = std::max(w, z.icon + z.ip / 2 + s.metrics().width(item.title, s.font()) + 2 * z.ip);
    h += z.controlH;
    if (item.open && item.detail && !item.detail->hidden) {
      const QSizeF dm = ms.minSize(*item.detail);
      w = std::max(w, static_cast<float>(dm.width()) + 2 * z.pad);
      h += static_cast<float>(dm.height()) + 2 * z.pad;
    }
  }
  return {w, h};
}

// The tab bar over the selected tab's content.
QSizeF appTabsMinSize(MinSizer &ms, const AppTabs &t, const Sizes &z) {
  const Style &s = ms.style();
  float barW = 0;
  for (const auto &item : t.items) {
    barW += s.metrics().width(item.text, s.font()) + 2 * z.ip * 2;
    if (item.icon) barW += z.icon + z.ip / 2;
  }
  QSizeF content(0, 0);
  if (t.selectedIndex >= 0 && t.selectedIndex < static_cast<std::int64_t>(t.items.size())) {
    const ObjectPtr &c = t.items[static_cast<std::size_t>(t.selectedIndex)].content;
    if (c) content = ms.minSize(*c);
  }
  return {std::max(barW, static_cast<float>(content.width())), z.controlH + z.pad + content.height()};
}

// Small along the directions it scrolls, the content's size along the others.
QSizeF scrollMinSize(MinSizer &ms, const Scroll &sc) {
  const QSizeF c = sc.content ? ms.minSize(*sc.content) : QSizeF(0, 0);
  const float small = 32;
  switch (sc.direction) {
    case ScrollDirection::Both: return {small, small};
    case ScrollDirection::HorizontalOnly: return {small, c.height()};
    case ScrollDirection::VerticalOnly: return {c.width(), small};
    case ScrollDirection::None: return c;
  }
  return c;
}

// The two panes side by side (or one over the other) with the divider between.
QSizeF splitMinSize(MinSizer &ms, const Split &sp, const Sizes &z) {
  const QSizeF a = sp.leading ? ms.minSize(*sp.leading) : QSizeF(0, 0), b = sp.trailing ? ms.minSize(*sp.trailing) : QSizeF(0, 0);
  const float d = 2 * z.pad;
  if (sp.horizontal) return {a.width() + d + b.width(), std::max(a.height(), b.height())};
  return {std::max(a.width(), b.width()), a.height() + d + b.height()};
}

// ---------------------------------------------------------------------------
// Parts and objects

// Parts: the tab bar, then one per tab. Only the selected tab's content is placed.
void LayoutEngine::placeAppTabs(const AppTabs &t, const Slot &at) {
  const Style &s = ms_.style();
  const auto W = static_cast<float>(at.rect.width()), H = static_cast<float>(at.rect.height());
  addPart(at, QRectF(0, 0, W, z_.controlH));
  float x = 0;
  for (const auto &item : t.items) {
    float w = s.metrics().width(item.text, s.font()) + 4 * z_.ip;
    if (item.icon) w += z_.icon + z_.ip / 2;
    addPart(at, QRectF(x, 0, w, z_.controlH));
    x += w;
  }
  if (t.selectedIndex >= 0 && t.selectedIndex < static_cast<std::int64_t>(t.items.size())) {
    const float top = z_.controlH + z_.pad;
    child(at, t.items[static_cast<std::size_t>(t.selectedIndex)].content, QRectF(0, top, W, std::max(0.0f, H - top)),
          true, at.clip);
  }
}

// Part: the viewport. The content grows to fill it and, along the directions
// it scrolls, keeps its minimum size; the viewport clips it.
void LayoutEngine::placeScroll(const Scroll &sc, const Slot &at) {
  const auto W = static_cast<float>(at.rect.width()), H = static_cast<float>(at.rect.height());
  addPart(at, QRectF(0, 0, W, H));
  if (!sc.content) return;
  const QSizeF cm = ms_.minSize(*sc.content);
  const bool h = sc.direction == ScrollDirection::Both || sc.direction == ScrollDirection::HorizontalOnly;
  const bool v = sc.direction == ScrollDirection::Both || sc.direction == ScrollDirection::VerticalOnly;
  const QSizeF size(h ? std::max<qreal>(W, cm.width()) : W, v ? std::max<qreal>(H, cm.height()) : H);
  child(at, sc.content, QRectF(QPointF(0, 0), size), true, at.clip.intersected(at.rect));
}

// Part: the divider, at the offset as far as both panes' minimum sizes let
// it; empty when a pane is missing or hidden, and the other then fills it all.
void LayoutEngine::placeSplit(const Split &sp, const Slot &at) {
  const auto W = static_cast<float>(at.rect.width()), H = static_cast<float>(at.rect.height());
  const bool a = sp.leading && !sp.leading->hidden, b = sp.trailing && !sp.trailing->hidden;
  if (!(a && b)) {
    addPart(at, QRectF());
    child(at, sp.leading, QRectF(0, 0, W, H), true, at.clip);
    child(at, sp.trailing, QRectF(0, 0, W, H), true, at.clip);
    return;
  }
  const float d = 2 * z_.pad;
  const QSizeF am = ms_.minSize(*sp.leading), bm = ms_.minSize(*sp.trailing);
  const float total = (sp.horizontal ? W : H) - d;
  const float amin = static_cast<float>(sp.horizontal ? am.width() : am.height());
  const float bmin = static_cast<float>(sp.horizontal ? bm.width() : bm.height());
  float lead = static_cast<float>(std::isfinite(sp.offset) ? sp.offset : 0.5) * total;
  lead = std::max(std::min(lead, total - bmin), amin);
  lead = std::clamp(lead, 0.0f, std::max(0.0f, total));
  if (sp.horizontal) {
    addPart(at, QRectF(lead, 0, d, H));
    child(at, sp.leading, QRectF(0, 0, lead, H), true, at.clip);
    child(at, sp.trailing, QRectF(lead + d, 0, std::max(0.0f, W - lead - d), H), true, at.clip);
  } else {
    addPart(at, QRectF(0, lead, W, d));
    child(at, sp.leading, QRectF(0, 0, W, lead), true, at.clip);
    child(at, sp.trailing, QRectF(0, lead + d, W, std::max(0.0f, H - lead - d)), true, at.clip);
  }
}

// Parts: title and subtitle (empty when they have no text). The content
// fills the rest; taps don't reach into it.
void LayoutEngine::placeCard(const Card &c, const Slot &at) {
  const Style &s = ms_.style();
  const auto W = static_cast<float>(at.rect.width()), H = static_cast<float>(at.rect.height());
  const float cp = 2 * z_.pad;
  float y = cp;
  const auto text = [&](const std::string &t, const TextFont &f) {
    if (t.empty()) {
      addPart(at, QRectF());
      return;
    }
    const auto h = static_cast<float>(plainTextSize(t, f, s, z_).height());
    addPart(at, QRectF(cp, y, std::max(0.0f, W - 2 * cp), h));
    y += h + z_.pad;
  };
  text(c.title, s.font(tsize::HeadingText, true));
  text(c.subtitle, s.font(tsize::SubHeadingText));
  if (c.content) {
    child(at, c.content, QRectF(cp, y, std::max(0.0f, W - 2 * cp), std::max(0.0f, H - y - cp)), false, at.clip);
  }
}

// Parts: per item its label and hint (empty without one), then the cancel
// and submit buttons. The item widgets sit beside (or under) their labels;
// taps don't reach into them.
void LayoutEngine::placeForm(const Form &f, const Slot &at) {
  const Style &s = ms_.style();
  const TextMetrics &m = s.metrics();
  const auto W = static_cast<float>(at.rect.width());
  const bool vertical = verticalForm(f, s);
  const TextFont bold = s.font(std::string_view{}, true), caption = s.font(tsize::CaptionText);
  float labelW = 0;
  for (const auto &item : f.items) labelW = std::max(labelW, m.width(item.text, bold) + 2 * z_.ip);
  const float lh = m.lineHeight(bold) + 2 * z_.ip, captionH = m.lineHeight(caption);
  float y = 0;
  for (const auto &item : f.items) {
    const QSizeF wm = item.widget ? ms_.minSize(*item.widget) : QSizeF(0, 0);
    const float hintH = item.hintText.empty() ? 0 : captionH;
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
    addPart(at, label);
    addPart(at, hintRect);
    if (item.widget) child(at, item.widget, field, false, at.clip);
    y += z_.pad;
  }
  placeFormButtons(f, at, y);
}

// The cancel and submit parts at the right end of the row at y; empty when
// the form has no such action.
void LayoutEngine::placeFormButtons(const Form &f, const Slot &at, float y) {
  const Style &s = ms_.style();
  QRectF cancel, submit;
  if (f.hasSubmitAction || f.hasCancelAction) {
    auto x = static_cast<float>(at.rect.width());
    if (f.hasSubmitAction) {
      const float w = formButtonWidth(f.submitText, "Submit", s, z_);
      x -= w;
      submit = QRectF(x, y, w, z_.controlH);
      x -= z_.pad;
    }
    if (f.hasCancelAction) {
      const float w = formButtonWidth(f.cancelText, "Cancel", s, z_);
      x -= w;
      cancel = QRectF(x, y, w, z_.controlH);
    }
  }
  addPart(at, cancel);
  addPart(at, submit);
}

// Parts: one header per item. Open items' details sit under their headers;
// taps don't reach into them.
void LayoutEngine::placeAccordion(const Accordion &a, const Slot &at) {
  const auto W = static_cast<float>(at.rect.width());
  float y = 0;
  for (const auto &item : a.items) {
    addPart(at, QRectF(0, y, W, z_.controlH));
    y += z_.controlH;
    if (item.open && item.detail && !item.detail->hidden) {
      const QSizeF dm = ms_.minSize(*item.detail);
      child(at, item.detail, QRectF(z_.pad, y + z_.pad, std::max(0.0f, W - 2 * z_.pad), dm.height()), false, at.clip);
      y += static_cast<float>(dm.height()) + 2 * z_.pad;
    }
  }
}

}  // namespace tarvex::canvas
