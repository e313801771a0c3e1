// Geometry of the plain controls: Button, Entry and DateEntry, Select, Check,
// RadioGroup, Slider and Toolbar.

#include <algorithm>

#include "canvas/geometry_engine.h"

namespace tarvex::canvas {

using namespace vumo;

namespace {

// The width of one radio option: its icon and text, padded.
float radioOptionWidth(const std::string &option, const Style &s, const Sizes &z) {
  // The icon, a half-padding gap, the text, then inner padding on both sides. An icon of 20, inner
  // padding 8 and text 50 wide give 20+4+50+16 = 90.
  return z.icon + z.ip / 2 + s.metrics().width(option, s.font()) + 2 * z.ip;
}

// The width of a toolbar item that is not a spacer.
float toolbarItemWidth(const ToolbarItem &item, const Sizes &z) {
  // Only Action items are icon-sized; every other kind is sized as a separator. Callers must
  // handle spacers before calling this.
  return item.kind == ToolbarItem::Kind::Action ? z.icon + 2 * z.ip : z.sep + 2 * z.ip;
}

}  // namespace

// ---------------------------------------------------------------------------
// Minimum sizes

QSizeF buttonMinSize(MinSizer &ms, const Button &b, const Sizes &z) {
  const Style &s = ms.style();
  const float tw = b.text.empty() ? 0 : s.metrics().width(b.text, s.font());
  float content = tw;
  // The half-padding gap between icon and text applies only when both are present.
  if (b.icon) content += z.icon + (b.text.empty() ? 0 : z.ip / 2);
  // A button with text gets double inner padding on each side; icon-only gets single. An icon of
  // 20 with padding 8 alone gives 20+16 = 36.
  const float side = b.text.empty() ? z.ip : 2 * z.ip;
  return {content + 2 * side, z.controlH};
}

QSizeF entryMinSize(MinSizer &ms, const Entry &e, const Sizes &z) {
  const Style &s = ms.style();
  // The width of six capital Ms sets a fixed minimum regardless of the entry's text. The date form
  // adds room for its icon and a gap.
  float w = 2 * z.ip + s.metrics().width("MMMMMM", s.font());
  if (e.kind() == Kind::DateEntry) w += z.icon + z.ip;
  const int lines = e.multiLine ? 3 : 1;
  // A multi-line entry reserves three lines: 3 line heights, 2 line spacings and the padding.
  return {w, lines * z.lh + (lines - 1) * z.ls + 2 * z.ip};
}

QSizeF selectMinSize(MinSizer &ms, const Select &sel, const Sizes &z) {
  const Style &s = ms.style();
  const TextMetrics &m = s.metrics();
  // Without a placeholder, the default prompt's width counts. The select is as wide as the widest
  // of the prompt, the selection and any option.
  float tw = m.width(sel.placeHolder.empty() ? std::string_view("(Select one)") : sel.placeHolder, s.font());
  tw = std::max(tw, m.width(sel.selected, s.font()));
  if (sel.options)
    for (const auto &o : *sel.options) tw = std::max(tw, m.width(o, s.font()));
  return {tw + z.icon + 3 * z.ip, z.controlH};
}

QSizeF checkMinSize(MinSizer &ms, const Check &c, const Sizes &z) {
  const Style &s = ms.style();
  const float tw = c.text.empty() ? 0 : z.ip / 2 + s.metrics().width(c.text, s.font());
  return {z.icon + tw + 2 * z.ip, z.controlH};
}

QSizeF radioGroupMinSize(MinSizer &ms, const RadioGroup &r, const Sizes &z) {
  // With no options, or an empty list, the group takes no room.
  if (!r.options || r.options->empty()) return QSizeF(0, 0);
  float along = 0, across = 0;
  for (const auto &o : *r.options) {
    const float w = radioOptionWidth(o, ms.style(), z);
    if (r.horizontal) {
      along += w;
      across = z.controlH;
    } else {
      along += z.controlH;
      across = std::max(across, w);
    }
  }
  // Horizontal options have padding between them. Vertical options stack control-height rows with
  // no gap.
  if (r.horizontal) along += z.pad * static_cast<float>(r.options->size() - 1);
  return r.horizontal ? QSizeF(along, across) : QSizeF(across, along);
}

QSizeF sliderMinSize(const Slider &sl, const Sizes &z) {
  const float len = 3 * z.icon + 2 * z.ip, thick = z.icon + 2 * z.ip;
  return sl.orientation == Orientation::Vertical ? QSizeF(thick, len) : QSizeF(len, thick);
}

// Spacers take no room.
QSizeF toolbarMinSize(const Toolbar &t, const Sizes &z) {
  float w = 0;
  for (const auto &item : t.items)
    if (item.kind != ToolbarItem::Kind::Spacer) w += toolbarItemWidth(item, z);
  return {w, z.icon + 2 * z.ip};
}

// ---------------------------------------------------------------------------
// Parts

// One part per option: in a row, or one under another across the width.
void LayoutEngine::placeRadioGroup(const RadioGroup &r, const Slot &at) {
  // Parts follow the same widths and steps as radioGroupMinSize, one per option.
  if (!r.options) return;
  float pos = 0;
  for (const auto &opt : *r.options) {
    if (r.horizontal) {
      const float w = radioOptionWidth(opt, ms_.style(), z_);
      addPart(at, QRectF(pos, 0, w, z_.controlH));
      pos += w + z_.pad;
    } else {
      addPart(at, QRectF(0, pos, static_cast<float>(at.rect.width()), z_.controlH));
      pos += z_.controlH;
    }
  }
}

// One part per item; the spacers share what the other items leave.
void LayoutEngine::placeToolbar(const Toolbar &t, const Slot &at) {
  const auto W = static_cast<float>(at.rect.width()), H = static_cast<float>(at.rect.height());
  float fixed = 0;
  int spacers = 0;
  for (const auto &item : t.items) {
    if (item.kind == ToolbarItem::Kind::Spacer) {
      ++spacers;
    } else {
      fixed += toolbarItemWidth(item, z_);
    }
  }
  // The spacers split what is left after the fixed items. A width of 300 with 120 fixed and two
  // spacers gives each spacer 90. Without spacers, the leftover stays unused at the end.
  const float share = spacers ? std::max(0.0f, W - fixed) / static_cast<float>(spacers) : 0;
  float x = 0;
  for (const auto &item : t.items) {
    const float w = item.kind == ToolbarItem::Kind::Spacer ? share : toolbarItemWidth(item, z_);
    // Each item's part spans the toolbar's full height, placed left to right.
    addPart(at, QRectF(x, 0, w, H));
    x += w;
  }
}

}  // namespace tarvex::canvas
