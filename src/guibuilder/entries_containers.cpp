// Catalogue entries of the containers: the plain container, whose children a
// layout arranges, and App Tabs, Scroll and Split, whose children sit in
// fixed slots.

#include <QCheckBox>
#include <QLabel>
#include <cmath>

#include "gocompat/float_format.h"
#include "gocompat/go_syntax.h"
#include "gocompat/parse_number.h"
#include "gocompat/quote.h"
#include "guibuilder/catalogue_entries.h"
#include "guibuilder/container_defaults.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/layout_rows.h"
#include "guibuilder/layouts.h"

namespace tarvex::guibuilder {

using vumo::Container;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

// ---- plain container ----------------------------------------------------

// The rows of one plain container: "Layout", then the chosen layout's rows.
// Lives as long as any of its controls.
class ContainerEditor : public std::enable_shared_from_this<ContainerEditor> {
 public:
  // props_ keeps only the address of the caller's properties, so they must outlive every control
  // whose slot still holds this editor.
  ContainerEditor(std::shared_ptr<Container> container, ObjectProperties &props, RefreshRows refresh,
                  OnChanged onchanged)
      : container_(std::move(container)), props_(&props), refresh_(std::move(refresh)),
        onchanged_(std::move(onchanged)) {}

  // The stored layout is rebuilt only when findLayout knows its name. During that choose, ready_
  // is still false, so refresh receives rows but onchanged does not fire. An unknown or empty name
  // leaves the container's layout untouched.
  PropertyRows build() {
    const std::string layout = vumo::property(*props_, layoutkeys::kLayout);
    if (findLayout(layout)) choose(layout);
    ready_ = true;
    return rows();
  }

 private:
  // current is the stored layout's position in layoutNames(), or -1 when the name is not among
  // them. For example, with names {"A","B","C"} and layout "B", current is 1. A value of -1 leaves
  // the select without a choice and adds no layout rows.
  PropertyRows rows() {
    const std::vector<std::string> &names = layoutNames();
    const std::string layout = vumo::property(*props_, layoutkeys::kLayout);
    const auto it = std::find(names.begin(), names.end(), layout);
    const int current = it == names.end() ? -1 : static_cast<int>(it - names.begin());

    auto select = rowcontrols::select(rowcontrols::toQStringList(names), current);
    // The slot captures the editor by shared pointer, so the editor lives at least as long as this
    // select. A negative index, which means no item, is ignored.
    QObject::connect(select.get(), qOverload<int>(&QComboBox::currentIndexChanged),
                     [self = shared_from_this()](int index) {
                       if (index >= 0) self->choose(layoutNames().at(static_cast<std::size_t>(index)));
                     });
    PropertyRows out;
    out.push_back(PropertyRow{QStringLiteral("Layout"), std::move(select)});
    if (current >= 0) {
      // Only a layout that has an Edit function adds rows of its own. They follow the "Layout" row
      // in the order Edit returns them.
      if (const LayoutInfo *info = findLayout(layout); info->Edit) {
        for (PropertyRow &row : info->Edit(container_, *props_, onchanged_)) out.push_back(std::move(row));
      }
    }
    return out;
  }

  // The select's change: record the layout, rebuild it from the properties,
  // hand out the new rows. Called from inside the select's own signal, so the
  // receiver of refresh must delete replaced controls later, not at once.
  void choose(const std::string &layout) {
    (*props_)[std::string(layoutkeys::kLayout)] = layout;
    // The old layout is replaced by a fresh one built from the container and the properties just
    // updated.
    container_->layout = findLayout(layout)->Create(*container_, *props_);
    if (refresh_) refresh_(rows());
    // ready_ keeps the choose made inside build from marking the design edited; only a later
    // choice from the select does.
    if (ready_ && onchanged_) onchanged_();
  }

  std::shared_ptr<Container> container_;
  ObjectProperties *props_;
  RefreshRows refresh_;
  OnChanged onchanged_;
  // Becomes true once build has finished, and stays true afterwards.
  bool ready_ = false;
};

// Nothing else keeps the editor: once build returns, only the slots that captured it through
// shared_from_this hold it alive.
PropertyRows editContainer(const ObjectPtr &obj, ObjectProperties &props, RefreshRows refresh,
                           OnChanged onchanged) {
  auto editor = std::make_shared<ContainerEditor>(vumo::objectCast<Container>(obj), props, std::move(refresh),
                                                  std::move(onchanged));
  return editor->build();
}

// meta.find may give no properties, and effectiveLayoutName receives that result as it is.
// widgetRef gets the layout expression and, per GoDefs, stores it as a definition only for an
// object named among the field names.
std::string containerGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &c = static_cast<const Container &>(obj);
  const std::string layout = effectiveLayoutName(c, meta.find(c));
  return widgetRef(meta, defs, obj, layoutExpression(layout, c, meta, defs));
}

// ---- scroll -------------------------------------------------------------

std::vector<ObjectPtr> scrollChildren(const vumo::Object &obj) {
  // Returns an empty list when the scroll has no content, otherwise exactly one element. The
  // catalogue's Children function is how go_export walks into the scroll.
  const auto &s = static_cast<const vumo::Scroll &>(obj);
  if (!s.content) return {};
  return {s.content};
}

// Every add replaces the content, so a scroll holds only the last child added.
void scrollAddChild(vumo::Object &parent, ObjectPtr child) {
  static_cast<vumo::Scroll &>(parent).content = std::move(child);
}

std::string scrollGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &s = static_cast<const vumo::Scroll &>(obj);
  std::string out = "container.NewScroll(";
  writeGoStringOrNil(out, meta, defs, s.content);
  out += ")";
  return widgetRef(meta, defs, obj, std::move(out));
}

// ---- split --------------------------------------------------------------

std::vector<ObjectPtr> splitChildren(const vumo::Object &obj) {
  // Leading always comes before trailing. A split with only a trailing child returns it alone, at
  // position 0.
  const auto &s = static_cast<const vumo::Split &>(obj);
  std::vector<ObjectPtr> out;
  if (s.leading) out.push_back(s.leading);
  if (s.trailing) out.push_back(s.trailing);
  return out;
}

// The first add fills leading, and every later add overwrites trailing. Adding A, B and C leaves
// leading A and trailing C, so B is dropped.
void splitAddChild(vumo::Object &parent, ObjectPtr child) {
  auto &s = static_cast<vumo::Split &>(parent);
  if (!s.leading) {
    s.leading = std::move(child);
  } else {
    s.trailing = std::move(child);
  }
}

// The rows edit the live split directly. The properties and refresh are unused, because the row
// set never changes.
PropertyRows editSplit(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto split = vumo::objectCast<vumo::Split>(obj);
  // The entry uses the same formatF call with precision 6 as splitGoString, so it shows the offset
  // as the generated code will write it.
  auto offset = rowcontrols::entry(gocompat::formatF(split->offset, 6));
  QObject::connect(offset.get(), &QLineEdit::textChanged, [split, onchanged](const QString &text) {
    // Text that does not parse as a 64-bit float leaves the offset as it was. onchanged still runs
    // on every text change, whether or not the offset moved.
    const auto parsed = gocompat::parseFloat(text.toStdString(), 64);
    // Only a finite number moves the divider: the offset is written into code.
    if (parsed.ok() && std::isfinite(parsed.value) && parsed.value != split->offset) split->offset = parsed.value;
    if (onchanged) onchanged();
  });
  auto vertical = std::make_unique<QCheckBox>();
  // The checkbox is the inverse of horizontal: checked means the split is not horizontal.
  vertical->setChecked(!split->horizontal);
  QObject::connect(vertical.get(), &QCheckBox::toggled, [split, onchanged](bool checked) {
    split->horizontal = !checked;
    if (onchanged) onchanged();
  });
  PropertyRows rows;
  rows.push_back(PropertyRow{QStringLiteral("Offset"), std::move(offset)});
  rows.push_back(PropertyRow{QStringLiteral("Vertical"), std::move(vertical)});
  return rows;
}

std::string splitGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &s = static_cast<const vumo::Split &>(obj);
  // Builds a composite literal with the fields in the fixed order Horizontal, Offset, Leading,
  // Trailing, then hands it to widgetRef.
  std::string out = "&container.Split{Horizontal: ";
  out += gocompat::formatT(s.horizontal);
  out += ", Offset: ";
  out += gocompat::formatF(s.offset, 6);
  out += ", Leading: ";
  writeGoStringOrNil(out, meta, defs, s.leading);
  out += ", Trailing: ";
  writeGoStringOrNil(out, meta, defs, s.trailing);
  out += "}";
  return widgetRef(meta, defs, obj, std::move(out));
}

// Used by Split, whose code needs only the container package.
std::vector<std::string> containerPackage(const vumo::Object &) { return {"container"}; }

// A named scroll's struct field has the scroll's own type, *widget.Scroll; the
// generator drops the "widget" import again when nothing uses it.
std::vector<std::string> scrollPackages(const vumo::Object &) { return {"container", "widget"}; }

}  // namespace

// The container entry sets neither Children nor AddChild. go_export walks a container through its
// objects list directly, by kind. Entries are added in the order Container, App Tabs, Scroll,
// Split.
void addContainerEntries(CatalogueTable &containers) {
  containers.add("*vumo.Container", WidgetInfo{
                                        .Name = "Container",
                                        .Create = defaults::container,
                                        .Edit = editContainer,
                                        .Gostring = containerGoString,
                                    });
  addAppTabsEntry(containers);
  // Scroll has no editable rows: its Edit function always returns an empty list.
  containers.add("*container.Scroll", WidgetInfo{
                                          .Name = "Scroll",
                                          .Children = scrollChildren,
                                          .AddChild = scrollAddChild,
                                          .Create = defaults::scroll,
                                          .Edit = [](const ObjectPtr &, ObjectProperties &, RefreshRows,
                                                     OnChanged) { return PropertyRows{}; },
                                          .Gostring = scrollGoString,
                                          .Packages = scrollPackages,
                                      });
  containers.add("*container.Split", WidgetInfo{
                                         .Name = "Split",
                                         .Children = splitChildren,
                                         .AddChild = splitAddChild,
                                         .Create = defaults::split,
                                         .Edit = editSplit,
                                         .Gostring = splitGoString,
                                         .Packages = containerPackage,
                                     });
}

}  // namespace tarvex::guibuilder
