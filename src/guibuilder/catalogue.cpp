/*
 * Builds the four catalogue tables once per process and serves them to the rest of the builder.
 * setUp fills one function-local Catalogue in a fixed order: icons first, then graphics,
 * containers (with the Scroll alias), widgets and collections, each followed by its sorted key
 * list. Last, it sets the ready flag. The table and names accessors check that flag and hand out
 * static empty values until it is set, so a caller that never ran InitOnce sees empty tables
 * rather than half-filled ones. CatalogueTable::add wraps every entry whose key names an object
 * kind so that its callbacks ignore objects of any other kind.
 */
#include "guibuilder/catalogue.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/icon_registry.h"

namespace tarvex::guibuilder {

namespace {

// All four tables and their key lists; only setUp writes them, and only before ready is set.
struct Catalogue {
  CatalogueTable widgets, collections, containers, graphics;
  std::vector<std::string> widgetNames, collectionNames, containerNames, graphicsNames;
};

// A function-local static, built on the first call and shared by setUp and every accessor.
Catalogue &catalogue() {
  static Catalogue c;
  return c;
}

// Set once the set-up has finished; Lookup finds nothing before.
std::atomic<bool> ready{false};

// Runs once under InitOnce's call_once. Each name list is taken only after its table is complete,
// and ready is stored last so that no reader sees a table still being filled.
void setUp() {
  Catalogue &c = catalogue();
  initIcons();

  addGraphicsEntries(c.graphics);
  c.graphicsNames = extractNames(c.graphics);

  addContainerEntries(c.containers);
  // The alias is a copy of the already added Scroll entry under a second key; when
  // addContainerEntries registered no "*container.Scroll", no alias is added.
  if (const WidgetInfo *scroll = c.containers.find("*container.Scroll")) {
    c.containers.add(std::string(kScrollAlias), *scroll);
  }
  // extractNames skips kScrollAlias, so the alias is in the Containers table but never in the
  // palette list.
  c.containerNames = extractNames(c.containers);

  addBasicWidgetEntries(c.widgets);
  addCompositeWidgetEntries(c.widgets);
  addCollectionEntries(c.collections);
  c.widgetNames = extractNames(c.widgets);
  c.collectionNames = extractNames(c.collections);

  // The release store pairs with the acquire loads in table and names: a reader that sees true
  // also sees every write setUp made before it.
  ready.store(true, std::memory_order_release);
}

// The member pointer picks the table, e.g. table(&Catalogue::graphics); before ready, the shared
// empty table is returned instead.
const CatalogueTable &table(CatalogueTable Catalogue::*member) {
  static const CatalogueTable empty;
  return ready.load(std::memory_order_acquire) ? catalogue().*member : empty;
}

const std::vector<std::string> &names(std::vector<std::string> Catalogue::*member) {
  static const std::vector<std::string> empty;
  return ready.load(std::memory_order_acquire) ? catalogue().*member : empty;
}

// "*widget.Button" gives "Button"; a key with no dot is returned whole.
std::string_view afterFirstDot(std::string_view key) {
  auto dot = key.find('.');
  return dot == std::string_view::npos ? key : key.substr(dot + 1);
}

}  // namespace

namespace {

// Entries may treat their objects as their own kind; objects of another kind
// get empty results instead of reaching them.
WidgetInfo guardedByKind(vumo::Kind kind, WidgetInfo info) {
  // Each callback that is present is replaced by one that runs it only for objects of `kind`;
  // absent callbacks stay empty, so IsContainer and the AddChild/Children pairing are unchanged.
  auto matches = [kind](const vumo::Object &o) { return o.kind() == kind; };
  if (info.Children) {
    info.Children = [matches, f = std::move(info.Children)](const vumo::Object &o) {
      return matches(o) ? f(o) : std::vector<vumo::ObjectPtr>{};
    };
  }
  if (info.AddChild) {
    info.AddChild = [matches, f = std::move(info.AddChild)](vumo::Object &parent, vumo::ObjectPtr child) {
      if (matches(parent)) f(parent, std::move(child));
    };
  }
  if (info.Edit) {
    info.Edit = [matches, f = std::move(info.Edit)](const vumo::ObjectPtr &o, vumo::ObjectProperties &props,
                                                    RefreshRows refresh, OnChanged onchanged) {
      // Edit also returns no rows for a null object before the kind is checked.
      return o && matches(*o) ? f(o, props, std::move(refresh), std::move(onchanged)) : PropertyRows{};
    };
  }
  if (info.Gostring) {
    info.Gostring = [matches, f = std::move(info.Gostring)](const vumo::Object &o, const vumo::ObjectMetadata &meta,
                                                            GoDefs &defs) {
      return matches(o) ? f(o, meta, defs) : std::string();
    };
  }
  if (info.Packages) {
    info.Packages = [matches, f = std::move(info.Packages)](const vumo::Object &o) {
      return matches(o) ? f(o) : std::vector<std::string>{};
    };
  }
  return info;
}

}  // namespace

void CatalogueTable::add(std::string key, WidgetInfo info) {
  // The kind guard is applied only when the key parses to a kind; adding an existing key replaces
  // its entry.
  if (std::optional<vumo::Kind> kind = vumo::kindFromTypeString(key)) info = guardedByKind(*kind, std::move(info));
  entries_[std::move(key)] = std::move(info);
}

// The map's std::less<> comparator lets a string_view be looked up without building a std::string.
const WidgetInfo *CatalogueTable::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void InitOnce() {
  static std::once_flag once;
  // call_once makes concurrent first callers wait while one runs setUp; later calls return at
  // once.
  std::call_once(once, setUp);
}

const CatalogueTable &Widgets() { return table(&Catalogue::widgets); }
const CatalogueTable &Collections() { return table(&Catalogue::collections); }
const CatalogueTable &Containers() { return table(&Catalogue::containers); }
const CatalogueTable &Graphics() { return table(&Catalogue::graphics); }

const std::vector<std::string> &WidgetNames() { return names(&Catalogue::widgetNames); }
const std::vector<std::string> &CollectionNames() { return names(&Catalogue::collectionNames); }
const std::vector<std::string> &ContainerNames() { return names(&Catalogue::containerNames); }
const std::vector<std::string> &GraphicsNames() { return names(&Catalogue::graphicsNames); }

// Tables are searched in a fixed order, so a key present in two tables resolves to the earlier
// one.
const WidgetInfo *Lookup(std::string_view clazz) {
  for (const CatalogueTable *t : {&Widgets(), &Collections(), &Containers(), &Graphics()}) {
    if (const WidgetInfo *info = t->find(clazz)) return info;
  }
  return nullptr;
}

// "*widget.Label" sorts before "*container.Scroll" because "Label" < "Scroll"; the package part is
// ignored.
bool widgetNamesLess(std::string_view a, std::string_view b) { return afterFirstDot(a) < afterFirstDot(b); }

std::vector<std::string> extractNames(const CatalogueTable &table) {
  std::vector<std::string> keys;
  keys.reserve(table.size());
  for (const auto &[key, info] : table) {
    if (key != kScrollAlias) keys.push_back(key);
  }
  // std::sort is not stable, so keys with the same part after the dot end up in no fixed order
  // relative to each other.
  std::sort(keys.begin(), keys.end(), [](const std::string &a, const std::string &b) { return widgetNamesLess(a, b); });
  return keys;
}

}  // namespace tarvex::guibuilder
