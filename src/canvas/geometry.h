#pragma once

// Geometry of a designed window as the generated app lays it out: the
// minimum size of every kind, the ten container layouts with padding from
// the theme and expanding spacers, the inner parts of composite widgets,
// absolute rectangles and the object under a point. Plain functions over
// vumo objects and a Style: no painting, no widgets. Each group of kinds has
// its geometry in a file of its own (see geometry_engine.h).

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "canvas/style.h"
#include "canvas/text_layout.h"
#include "vumo/object.h"

namespace tarvex::canvas {

// A container's layout as the generated code builds it. The "layout"
// property names it when the screen's property table has one (an unknown
// name is a VBox; "Max" is a Stack); otherwise the container's own layout
// object counts, and a container without one is a VBox.
struct ResolvedLayout {
  enum class Kind : std::uint8_t { Border, Center, Form, Grid, GridWrap, HBox, VBox, Padded, Stack };
  Kind kind = Kind::VBox;
  std::int64_t count = 2;  // Grid: columns, or rows when byRows
  bool byRows = false;
  float cellWidth = 100, cellHeight = 100;  // GridWrap
  const vumo::Object *top = nullptr, *bottom = nullptr, *left = nullptr, *right = nullptr;  // Border
};
ResolvedLayout resolveLayout(const vumo::Container &c, const vumo::ObjectProperties *props);

// One object of a laid-out tree.
struct Node {
  const vumo::Object *object = nullptr;
  int parent = -1;       // index of the parent node; -1 for the root
  QRectF rect;           // relative to the root's top-left corner
  QRectF clip;           // the area it may paint in (scroll viewports clip)
  bool visible = true;   // hidden objects and those under them are not visible and take no space
  bool pickable = true;  // whether taps look into it: the root, containers' objects and the
                         // children of App Tabs, Scroll and Split (not card, form or accordion content)
  // Inner parts of composite widgets, relative to the root, for painting:
  //   AppTabs: the tab bar, then one rectangle per tab
  //   Form: per item its label and hint; then the cancel and submit buttons (empty when absent)
  //   Card: title, subtitle
  //   Accordion: one header per item
  //   Split: the divider
  //   Scroll: the viewport
  //   Toolbar: one rectangle per item
  //   RadioGroup: one rectangle per option
  std::vector<QRectF> parts;
  // Everything the node and its subtree may paint: the rectangle grown to
  // the minimum size where layout squeezed it, the parts, a margin for
  // shadows and strokes, and the children's bounds. Painting skips subtrees
  // whose bounds miss the exposed area.
  QRectF bounds;
};

// Minimum sizes kept from one layout of a design to the next, by object
// identity, for one style: an object's entry holds while neither it nor
// anything inside it changes. Sizes that depend on the width an object is
// given are not kept; the entry only says the subtree has such objects.
class MinSizeCache {
 public:
  struct Entry {
    QSizeF size;
    bool widthDependent = false;  // wrapping text or grid-wrap somewhere in the subtree
  };
  const Entry *find(vumo::ObjectId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
  }
  void store(vumo::ObjectId id, Entry e) { entries_[id] = e; }
  // Drops the entry and gives it back.
  std::optional<Entry> forget(vumo::ObjectId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return std::nullopt;
    const Entry e = it->second;
    entries_.erase(it);
    return e;
  }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<vumo::ObjectId, Entry> entries_;
};

class SceneLayout {
 public:
  // Lays out the tree under root to fill `size`. With a cache, minimum sizes
  // are read from it and stored in it.
  static SceneLayout build(const vumo::ObjectPtr &root, QSizeF size, const Style &style,
                           MinSizeCache *cache = nullptr);

  // After a change of `changed` (its fields, properties or children), whose
  // node is in this layout: forgets the cached minimum sizes of the object
  // and everything above it, and lays out again only the smallest subtree
  // whose own place can't have moved, giving what a whole build would.
  // False, with the cache entries forgotten, when that subtree would be the
  // whole design and the root's minimum size changed (the frame around it
  // may change), when the object isn't laid out, or when the design holds
  // width-dependent objects: lay it all out again then.
  bool update(const vumo::Object &changed, const Style &style, MinSizeCache &cache);

  const std::vector<Node> &nodes() const { return nodes_; }
  const Node *find(const vumo::Object &obj) const;
  // The object's rectangle relative to the root; none when it is not in the tree.
  std::optional<QRectF> rectOf(const vumo::Object &obj) const;
  const vumo::Object *root() const { return nodes_.empty() ? nullptr : nodes_.front().object; }

  // The object that a tap at p (relative to the root) selects: the deepest
  // visible pickable object whose rectangle holds p (right and bottom edges
  // excluded), searching each container's objects from the last to the
  // first; a widget when none of its children holds p; none when p lies
  // outside the root.
  const vumo::Object *objectAt(QPointF p) const;

 private:
  std::vector<Node> nodes_;
  std::unordered_map<const vumo::Object *, int> index_;
  std::vector<std::vector<int>> children_;
  const vumo::Object *pickFrom(int node, QPointF p) const;
  int subtreeEnd(int node) const;
  void replaceSubtree(int node, SceneLayout &&sub);
  friend class LayoutEngine;
};

// Theme sizes that most kinds use.
struct Sizes {
  explicit Sizes(const Style &s);
  float pad, ip, icon, ls, sep, lh;
  float controlH;  // a one-line control: the taller of a line and an icon, padded
};

// Minimum sizes, cached per object for one layout.
class MinSizer {
 public:
  explicit MinSizer(const Style &style, MinSizeCache *kept = nullptr) : s_(style), z_(style), kept_(kept) {}
  // Zero for hidden objects.
  QSizeF minSize(const vumo::Object &obj);
  const Style &style() const { return s_; }
  // The style's sizes, read once.
  const Sizes &sizes() const { return z_; }

  // Widths given to objects whose height follows their width (wrapping
  // text, grid-wrap), from an earlier pass.
  void setWidthHints(std::unordered_map<const vumo::Object *, float> hints) {
    hints_ = std::move(hints);
    cache_.clear();
  }
  bool usedWidthHints() const { return widthDependent_; }

  // For the sizes of such objects: the width the object was given, if any,
  // and a note that the size being computed follows it.
  std::optional<float> hint(const vumo::Object &obj) const;
  void markWidthDependent() { widthDependent_ = true; }

 private:
  // The size by kind (geometry_engine.cpp).
  QSizeF compute(const vumo::Object &obj);
  const Style &s_;
  Sizes z_;
  MinSizeCache *kept_;  // used while no width hints are given
  std::unordered_map<const vumo::Object *, QSizeF> cache_;
  std::unordered_map<const vumo::Object *, float> hints_;
  bool widthDependent_ = false;
};

// The minimum size of one object (and everything inside it).
QSizeF minSize(const vumo::Object &obj, const Style &style);

// Text helpers shared with painting.
WrapMode wrapModeOf(vumo::TextWrap wrap);
TextFont labelFont(const vumo::Label &l, const Style &s);
TextFont hyperlinkFont(const vumo::Hyperlink &h, const Style &s);
// Rich text as blocks: headings, paragraphs, list items and separators.
struct RichBlock {
  enum class Kind : std::uint8_t { Text, Separator };
  Kind kind = Kind::Text;
  std::vector<TextRun> runs;    // tag: index of the segment in the flattened list (see richSegments)
  std::string prefix;            // list bullet or number
  vumo::TextAlign alignment = vumo::TextAlign::Leading;
};
// Every text and hyperlink segment of rich text in reading order (list items
// and paragraph texts flattened); RichBlock run tags index this list.
std::vector<const vumo::RichTextSegment *> richSegments(const vumo::RichText &r);
std::vector<RichBlock> richBlocks(const vumo::RichText &r, const Style &s);

// Sample content of the collection widgets.
inline constexpr int kSampleRows = 50;

}  // namespace tarvex::canvas
