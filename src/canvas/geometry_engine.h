#pragma once

// Inside the geometry: the minimum size of each kind and the engine that
// places a tree's objects and the inner parts of composite widgets (the theme
// sizes they use are in geometry.h). Each group of kinds has its own file:
//   geometry_text.cpp        Label, Hyperlink, RichText, TextGrid
//   geometry_controls.cpp    Button, Entry, DateEntry, Select, Check, RadioGroup, Slider, Toolbar
//   geometry_composite.cpp   Card, Form, Accordion, AppTabs, Scroll, Split
//   geometry_containers.cpp  the plain container and its layouts
// geometry_engine.cpp picks by kind and lays out whole trees.

#include <string_view>
#include <unordered_map>

#include "canvas/geometry.h"

namespace tarvex::canvas {

// The size of the text on one line (line breaks still break it).
QSizeF plainTextSize(std::string_view text, const TextFont &f, const Style &s, const Sizes &z);

// Minimum sizes of visible objects, by kind.
QSizeF labelMinSize(MinSizer &ms, const vumo::Label &l, const Sizes &z);
QSizeF hyperlinkMinSize(MinSizer &ms, const vumo::Hyperlink &h, const Sizes &z);
QSizeF richTextMinSize(MinSizer &ms, const vumo::RichText &r, const Sizes &z);
QSizeF textGridMinSize(MinSizer &ms, const vumo::TextGrid &g);
QSizeF buttonMinSize(MinSizer &ms, const vumo::Button &b, const Sizes &z);
QSizeF entryMinSize(MinSizer &ms, const vumo::Entry &e, const Sizes &z);  // and DateEntry
QSizeF selectMinSize(MinSizer &ms, const vumo::Select &sel, const Sizes &z);
QSizeF checkMinSize(MinSizer &ms, const vumo::Check &c, const Sizes &z);
QSizeF radioGroupMinSize(MinSizer &ms, const vumo::RadioGroup &r, const Sizes &z);
QSizeF sliderMinSize(const vumo::Slider &sl, const Sizes &z);
QSizeF toolbarMinSize(const vumo::Toolbar &t, const Sizes &z);
QSizeF cardMinSize(MinSizer &ms, const vumo::Card &c, const Sizes &z);
QSizeF formMinSize(MinSizer &ms, const vumo::Form &f, const Sizes &z);
QSizeF accordionMinSize(MinSizer &ms, const vumo::Accordion &a, const Sizes &z);
QSizeF appTabsMinSize(MinSizer &ms, const vumo::AppTabs &t, const Sizes &z);
QSizeF scrollMinSize(MinSizer &ms, const vumo::Scroll &sc);
QSizeF splitMinSize(MinSizer &ms, const vumo::Split &sp, const Sizes &z);
QSizeF containerMinSize(MinSizer &ms, const vumo::Container &c);

// Places a tree's objects into a SceneLayout: one node per object, with
// its rectangle, the inner parts of composite widgets and its bounds.
class LayoutEngine {
 public:
  LayoutEngine(SceneLayout &out, MinSizer &ms) : out_(out), ms_(ms), z_(ms.sizes()) {}

  void place(const vumo::Object &obj, QRectF rect, int parent, bool pickable, QRectF clip);
  // The node's bounds from its rectangle, parts and children's bounds.
  void updateBounds(int self);

  // The width of every object placed.
  std::unordered_map<const vumo::Object *, float> widths() const;

 private:
  // The object being placed: its node, rectangle and clip.
  struct Slot {
    int self;
    QRectF rect;
    QRectF clip;
  };

  void placeNode(const vumo::Object &obj, QRectF rect, int parent, bool pickable, QRectF clip);
  // An inner part, given relative to the object.
  void addPart(const Slot &at, QRectF r) {
    out_.nodes_[static_cast<std::size_t>(at.self)].parts.push_back(r.translated(at.rect.topLeft()));
  }
  // A child object, its rectangle given relative to the object.
  void child(const Slot &at, const vumo::ObjectPtr &c, QRectF rel, bool pickable, QRectF clip) {
    if (c) place(*c, rel.translated(at.rect.topLeft()), at.self, pickable, clip);
  }

  // The objects and parts inside visible objects, by kind.
  void placeContainer(const vumo::Container &c, const Slot &at);
  void placeAppTabs(const vumo::AppTabs &t, const Slot &at);
  void placeScroll(const vumo::Scroll &sc, const Slot &at);
  void placeSplit(const vumo::Split &sp, const Slot &at);
  void placeCard(const vumo::Card &c, const Slot &at);
  void placeForm(const vumo::Form &f, const Slot &at);
  void placeFormButtons(const vumo::Form &f, const Slot &at, float y);
  void placeAccordion(const vumo::Accordion &a, const Slot &at);
  void placeToolbar(const vumo::Toolbar &t, const Slot &at);
  void placeRadioGroup(const vumo::RadioGroup &r, const Slot &at);

  // Shadows, strokes and anti-aliased edges reach this far past a rectangle.
  static constexpr qreal kInkMargin = 6;
  SceneLayout &out_;
  MinSizer &ms_;
  const Sizes &z_;
};

}  // namespace tarvex::canvas
