/*
 * Holds one window design (the window model, its root object taken from the first screen, and the
 * theme file) and changes it only through its own methods. Each mutating method checks its input,
 * applies the change to the tree, the metadata, the window or the theme, and builds a Change with
 * the before and after values. It then passes the Change to commit, which refreshes the
 * watched-row snapshot, marks the design edited and calls announce to emit changed plus one
 * specific signal. Tree changes record which children the border edge keys name before the change
 * (edgesOf) and rewrite those keys afterwards (keepEdges), committing these as extra property
 * changes after the tree change. watchRows and rowsEdited let a form edit an object's metadata in
 * place; rowsEdited finds those edits by comparing against the snapshot in rows_.
 */
#include "editors/design_document.h"

#include <array>
#include <cmath>

#include "guibuilder/layout_settings.h"
#include "guibuilder/layouts.h"
#include "vumo/tree.h"

namespace tarvex::editors {

namespace {

using Error = platform::Error;

// The metadata key holding an object's ID, changed only through rename.
const std::string kName = "name";

// A missing key gives Null rather than an empty string, so a Change can tell an absent property
// from an empty one.
vumo::Value propertyValue(const vumo::ObjectProperties &props, std::string_view key) {
  const auto it = props.find(key);
  if (it == props.end()) return vumo::Null{};
  return it->second;
}

// Null for a null pointer or any object that is not a vumo::Container; the methods below use it to
// restrict tree edits to plain containers.
vumo::Container *plain(const vumo::ObjectPtr &o) { return vumo::objectCast<vumo::Container>(o.get()); }

// Compares by identity and returns -1 when obj is not a direct child.
int indexIn(const vumo::Container &c, const vumo::Object &obj) {
  for (std::size_t i = 0; i < c.objects.size(); ++i)
    if (c.objects[i].get() == &obj) return static_cast<int>(i);
  return -1;
}

namespace keys = guibuilder::layoutkeys;
// Kept in the same order as the BorderPositions fields top, bottom, left, right that edgesOf and
// keepEdges line up with these keys.
constexpr std::array<std::string_view, 4> kEdgeKeys{keys::kTop, keys::kBottom, keys::kLeft, keys::kRight};

// Accepts either numeric alternative of the value; any other type gives none.
std::optional<double> number(const vumo::Value &v) {
  if (const auto *d = std::get_if<double>(&v)) return *d;
  if (const auto *i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nullopt;
}

}  // namespace

std::string_view changeName(Change::What what) {
  switch (what) {
    case Change::What::Insert: return "insert";
    case Change::What::Remove: return "remove";
    case Change::What::Move: return "move";
    case Change::What::SetField: return "set field";
    case Change::What::SetProperty: return "set property";
    case Change::What::Rename: return "rename";
    case Change::What::SetLayout: return "set layout";
    case Change::What::SetWindowSetting: return "set window setting";
    case Change::What::SetThemeColor: return "set theme colour";
    case Change::What::SetThemeSize: return "set theme size";
  }
  // Reached only for a value outside the enumerators.
  return "change";
}

// Requires a non-null window with at least one screen; root_ is that first screen's object.
DesignDocument::DesignDocument(model::WindowPtr window, model::ThemeFile theme, QObject *parent)
    : QObject(parent), window_(std::move(window)), root_(window_->Screens.front()->Object), theme_(std::move(theme)) {}

DesignDocument::~DesignDocument() = default;

// True for the root itself or for any object that has a container within the root's tree.
bool DesignDocument::contains(const vumo::Object &obj) const {
  return &obj == root_.get() || containerOf(obj, root_) != nullptr;
}

Place DesignDocument::placeOf(const vumo::Object &obj) const {
  const vumo::ObjectPtr parent = containerOf(obj, root_);
  const vumo::Container *c = plain(parent);
  // parent is null when obj is outside the tree; the index is -1 when the parent is not a plain
  // container.
  if (!c) return {parent, -1};
  return {parent, indexIn(*c, obj)};
}

Error DesignDocument::checkObject(const vumo::ObjectPtr &obj) const {
  if (!obj) return Error(QStringLiteral("no object"));
  if (!contains(*obj)) return Error(QStringLiteral("the object is not part of this design"));
  return {};
}

// --- tree changes ----------------------------------------------------------

Error DesignDocument::insert(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, int index) {
  if (!obj) return Error(QStringLiteral("no object to insert"));
  // An object may appear only once in the tree.
  if (contains(*obj)) return Error(QStringLiteral("the object is part of the design already"));
  if (Error err = checkObject(parent)) return err;
  vumo::Container *c = plain(parent);
  if (!c) return Error(QStringLiteral("only a plain container takes new objects"));
  // Captured before inserting, because the insert shifts the indices the edge keys hold: if top is
  // "1" and the new object goes in at 0, keepEdges rewrites top to "2".
  const std::vector<EdgeNames> edges = edgesOf({parent});
  if (Error err = InsertIntoContainer(obj, *c, index)) return err;
  Change change;
  change.what = Change::What::Insert;
  change.object = obj;
  // The index is read back from the container after the insert rather than taken from the
  // argument.
  change.to = Place{parent, indexIn(*c, *obj)};
  commitTreeChange(std::move(change), keepEdges(edges));
  return {};
}

Error DesignDocument::remove(const vumo::ObjectPtr &obj) {
  if (Error err = checkObject(obj)) return err;
  if (obj == root_) return Error(QStringLiteral("the window's root can't be removed"));
  const Place from = placeOf(*obj);
  vumo::Container *c = plain(from.parent);
  // The root and children of non-plain containers are refused.
  if (!c || from.index < 0) return Error(QStringLiteral("only an object of a plain container can be removed"));
  // The subtree's tables leave with it, kept in the change.
  auto removed = std::make_shared<vumo::ObjectMetadata>();
  vumo::walkTree(obj, [&](const vumo::ObjectPtr &o, const vumo::Object *) {
    if (const vumo::ObjectProperties *p = window_->Metadata.find(*o)) removed->set(*o, *p);
    return vumo::WalkAction::Continue;
  });
  const std::vector<EdgeNames> edges = edgesOf({from.parent});
  removeFromContainer(*c, *obj);
  vumo::eraseMetadata(obj, window_->Metadata);
  // The watched object may be the removed one or one of its descendants; the snapshot is dropped
  // once it has left the design.
  if (rows_.object && !contains(*rows_.object)) rows_ = {};
  Change change;
  change.what = Change::What::Remove;
  change.object = obj;
  change.from = from;
  change.removedMetadata = std::move(removed);
  commitTreeChange(std::move(change), keepEdges(edges));
  return {};
}

bool DesignDocument::canMove(const vumo::ObjectPtr &obj, Move move) const {
  return obj && contains(*obj) && moveDestination(move, obj, root_).has_value();
}

Error DesignDocument::move(const vumo::ObjectPtr &obj, Move move) {
  if (Error err = checkObject(obj)) return err;
  const std::optional<Place> to = moveDestination(move, obj, root_);
  if (!to) return Error(QStringLiteral("the object can't move that way"));
  return moveTo(obj, *to);
}

Error DesignDocument::moveTo(const vumo::ObjectPtr &obj, const Place &to) {
  const Place from = placeOf(*obj);
  vumo::Container *source = plain(from.parent);
  vumo::Container *target = plain(to.parent);
  if (!source || !target || from.index < 0) return Error(QStringLiteral("the object can't move that way"));
  // obj may refer to the container's own shared pointer, which removeFromContainer drops; this
  // copy keeps the object alive and the reference valid through the move.
  const vumo::ObjectPtr keep = obj;
  // When source and target are the same container, edgesOf records it once.
  const std::vector<EdgeNames> edges = edgesOf({from.parent, to.parent});
  removeFromContainer(*source, *keep);
  if (Error err = InsertIntoContainer(keep, *target, to.index)) {
    // Back where it was: it left that place just now, so this can't fail.
    (void)InsertIntoContainer(keep, *source, from.index);
    return err;
  }
  Change change;
  change.what = Change::What::Move;
  change.object = keep;
  change.from = from;
  change.to = Place{to.parent, indexIn(*target, *keep)};
  commitTreeChange(std::move(change), keepEdges(edges));
  return {};
}

// Records, for each plain container whose metadata sets at least one edge key, the object each
// edge names (null for none). Containers without metadata or edges and repeated containers are
// skipped.
std::vector<DesignDocument::EdgeNames> DesignDocument::edgesOf(std::initializer_list<vumo::ObjectPtr> containers) const {
  std::vector<EdgeNames> out;
  for (const vumo::ObjectPtr &container : containers) {
    const vumo::Container *c = plain(container);
    const vumo::ObjectProperties *props = c ? window_->Metadata.find(*c) : nullptr;
    if (!props) continue;
    bool any = false;
    for (std::string_view key : kEdgeKeys) any = any || !vumo::property(*props, key).empty();
    if (!any) continue;
    bool seen = false;
    for (const EdgeNames &e : out) seen = seen || e.container == container;
    if (seen) continue;
    const guibuilder::BorderPositions pos = guibuilder::borderPositions(c->objects.size(), *props);
    EdgeNames names{container, {}};
    for (const std::optional<std::size_t> &at : {pos.top, pos.bottom, pos.left, pos.right})
      names.named.push_back(at ? c->objects[*at].get() : nullptr);
    out.push_back(std::move(names));
  }
  return out;
}

// Called after the tree change with edgesOf's result, so every container here is plain. Each edge
// whose named object now sits elsewhere gets its key set to that object's new index, or to an
// empty string if it left the container; each rewrite becomes a SetProperty change.
std::vector<Change> DesignDocument::keepEdges(const std::vector<EdgeNames> &edges) {
  std::vector<Change> changes;
  for (const EdgeNames &e : edges) {
    auto *c = plain(e.container);
    vumo::ObjectProperties &props = window_->Metadata.ensure(*c);
    const guibuilder::BorderPositions now = guibuilder::borderPositions(c->objects.size(), props);
    const std::array<std::optional<std::size_t>, 4> nowAt{now.top, now.bottom, now.left, now.right};
    for (std::size_t k = 0; k < kEdgeKeys.size(); ++k) {
      const vumo::Object *named = e.named[k];
      const vumo::Object *namesNow = nowAt[k] ? c->objects[*nowAt[k]].get() : nullptr;
      if (named == namesNow) continue;  // an edge that named nothing and still does keeps its text
      const int at = named ? indexIn(*c, *named) : -1;
      const std::string key(kEdgeKeys[k]);
      Change change;
      change.what = Change::What::SetProperty;
      change.object = e.container;
      change.key = key;
      change.before = propertyValue(props, key);
      props[key] = at >= 0 ? std::to_string(at) : std::string();
      change.after = props[key];
      changes.push_back(std::move(change));
    }
    // The layout names the edges' objects, never one that left.
    if (c->layout.kind == vumo::LayoutKind::Border) c->layout = guibuilder::borderLayout(*c, props);
  }
  return changes;
}

// --- object changes ----------------------------------------------------------

Error DesignDocument::setField(const vumo::ObjectPtr &obj, std::string_view name, const vumo::Value &value) {
  if (Error err = checkObject(obj)) return err;
  // No value means the object's kind has no field of that name.
  std::optional<vumo::Value> before = vumo::readField(*obj, name);
  if (!before) return Error(QStringLiteral("the object has no field ") + QString::fromUtf8(name.data(), int(name.size())));
  // Refuses to set a child object that is already in the tree, so it is never placed twice.
  if (const auto *child = std::get_if<vumo::ObjectPtr>(&value); child && *child && contains(**child))
    return Error(QStringLiteral("the object is part of the design already"));
  const vumo::WriteResult written = vumo::writeField(*obj, name, value);
  if (!written.written()) return Error(QString::fromStdString(written.message));
  Change change;
  change.what = Change::What::SetField;
  change.object = obj;
  change.key = std::string(name);
  change.before = std::move(*before);
  // Read back from the object, so after holds what writeField stored, which may differ from the
  // value passed in.
  change.after = vumo::readField(*obj, name).value_or(vumo::Null{});
  commit(std::move(change));
  return {};
}

Error DesignDocument::setAction(const vumo::ObjectPtr &obj, const std::string &onTapped) {
  if (Error err = checkObject(obj)) return err;
  // The action the button has already (none: absent or empty) is no change.
  const vumo::ObjectProperties *props = window_->Metadata.find(*obj);
  // An absent and an empty action compare equal here.
  if ((props ? vumo::property(*props, "OnTapped") : std::string()) == onTapped) return {};
  return setProperty(obj, "OnTapped", onTapped);
}

Error DesignDocument::setProperty(const vumo::ObjectPtr &obj, std::string_view key, std::optional<std::string> value) {
  if (Error err = checkObject(obj)) return err;
  if (key.empty()) return Error(QStringLiteral("a property needs a key"));
  // These two keys go through rename and setLayout so their changes carry their own What.
  if (key == kName || key == guibuilder::layoutkeys::kLayout)
    return Error(QStringLiteral("the ID and the layout have their own changes"));
  vumo::ObjectProperties &props = window_->Metadata.ensure(*obj);
  Change change;
  change.what = Change::What::SetProperty;
  change.object = obj;
  change.key = std::string(key);
  change.before = propertyValue(props, key);
  // A value of none removes the key; before and after then show the property's absence as Null.
  if (value)
    props[std::string(key)] = *value;
  else if (const auto it = props.find(key); it != props.end())
    props.erase(it);
  change.after = propertyValue(props, key);
  commit(std::move(change));
  return {};
}

Error DesignDocument::rename(const vumo::ObjectPtr &obj, const QString &name) {
  if (Error err = checkObject(obj)) return err;
  vumo::ObjectProperties &props = window_->Metadata.ensure(*obj);
  Change change;
  change.what = Change::What::Rename;
  change.object = obj;
  change.key = kName;
  change.before = propertyValue(props, kName);
  props[kName] = name.toStdString();
  change.after = props[kName];
  commit(std::move(change));
  return {};
}

// info->Create may write the "dir" key into props, which is why dir.after is read only after the
// layout is built.
Error DesignDocument::setLayout(const vumo::ObjectPtr &obj, const std::string &layoutName) {
  if (Error err = checkObject(obj)) return err;
  const auto container = vumo::objectCast<vumo::Container>(obj);
  if (!container) return Error(QStringLiteral("only a plain container has a layout"));
  const guibuilder::LayoutInfo *info = guibuilder::findLayout(layoutName);
  if (!info) return Error(QStringLiteral("no layout named ") + QString::fromStdString(layoutName));
  vumo::ObjectProperties &props = window_->Metadata.ensure(*obj);
  const std::string key(guibuilder::layoutkeys::kLayout);
  const std::string dirKey(guibuilder::layoutkeys::kDir);
  // The layout is built from the settings the container keeps (the grid's
  // count, the border's edges), so the canvas, the form, the code and the
  // saved file all show the same layout; the box layouts record "dir".
  Change dir;
  dir.what = Change::What::SetProperty;
  dir.object = obj;
  dir.key = dirKey;
  dir.before = propertyValue(props, dirKey);
  Change change;
  change.what = Change::What::SetLayout;
  change.object = obj;
  change.key = key;
  change.before = propertyValue(props, key);
  container->layout = info->Create(*container, props);
  props[key] = layoutName;
  change.after = layoutName;
  dir.after = propertyValue(props, dirKey);
  // The dir change is committed first and only when the value changed, so listeners to the
  // SetLayout change see the new direction already in place.
  if (dir.after != dir.before) commit(std::move(dir));
  commit(std::move(change));
  return {};
}

// --- window and theme ----------------------------------------------------------

Error DesignDocument::setWindowSetting(WindowSetting setting, const vumo::Value &value) {
  model::Window &w = *window_;
  Change change;
  change.what = Change::What::SetWindowSetting;
  change.setting = setting;
  switch (setting) {
    case WindowSetting::Title: {
      const auto *text = std::get_if<std::string>(&value);
      if (!text) return Error(QStringLiteral("the title is a text"));
      change.before = w.Title.toStdString();
      w.Title = QString::fromStdString(*text);
      change.after = *text;
      break;
    }
    case WindowSetting::Width:
    case WindowSetting::Height: {
      const std::optional<double> n = number(value);
      // Accepts finite numbers from 0 to 1e9.
      if (!n || !std::isfinite(*n) || *n < 0 || *n > 1e9) return Error(QStringLiteral("a window size is a number from 0"));
      float &field = setting == WindowSetting::Width ? w.Width : w.Height;
      change.before = static_cast<double>(field);
      field = static_cast<float>(*n);
      // Read back from the float field, so after shows the stored rounding: 0.1 gives
      // 0.10000000149011612.
      change.after = static_cast<double>(field);
      break;
    }
    case WindowSetting::FixedSize:
    case WindowSetting::FullScreen: {
      const auto *on = std::get_if<bool>(&value);
      if (!on) return Error(QStringLiteral("the setting is on or off"));
      bool &field = setting == WindowSetting::FixedSize ? w.FixedSize : w.FullScreen;
      change.before = field;
      field = *on;
      change.after = *on;
      break;
    }
  }
  commit(std::move(change));
  return {};
}

Error DesignDocument::setThemeColor(const std::string &name, vumo::theme::Variant variant, vumo::Nrgba color) {
  if (name.empty()) return Error(QStringLiteral("a theme colour needs a name"));
  model::EditableTheme &t = theme_.theme();
  // A reference into the theme taken before setColor and searched again after, so before stays
  // unset for a new name and after shows what setColor stored.
  const model::EditableTheme::ColorTable &table = variant == vumo::theme::Variant::Light ? t.light() : t.dark();
  Change change;
  change.what = Change::What::SetThemeColor;
  change.key = name;
  change.variant = variant;
  if (const auto it = table.find(name); it != table.end()) change.before = it->second;
  t.setColor(name, variant, color);
  if (const auto it = table.find(name); it != table.end()) change.after = it->second;
  commit(std::move(change));
  return {};
}

Error DesignDocument::setThemeSize(const std::string &name, float size) {
  if (name.empty()) return Error(QStringLiteral("a theme size needs a name"));
  if (!std::isfinite(size) || size < 0) return Error(QStringLiteral("a theme size is a number from 0"));
  model::EditableTheme &t = theme_.theme();
  Change change;
  change.what = Change::What::SetThemeSize;
  change.key = name;
  if (const auto it = t.sizes().find(name); it != t.sizes().end()) change.before = static_cast<double>(it->second);
  t.setSize(name, size);
  // after is the float passed in, converted to double.
  change.after = static_cast<double>(size);
  commit(std::move(change));
  return {};
}

// --- the catalogue's rows ------------------------------------------------------

DesignDocument::Snapshot DesignDocument::snapshot(const vumo::ObjectPtr &obj) const {
  Snapshot s;
  s.object = obj;
  if (!obj) return s;
  // Field values follow the order of fieldsOf, which rowsEdited relies on to compare by position.
  for (const vumo::FieldDescriptor &f : vumo::fieldsOf(obj->kind())) s.fields.push_back(f.read(*obj));
  if (const vumo::ObjectProperties *p = window_->Metadata.find(*obj)) s.props = *p;
  return s;
}

vumo::ObjectProperties &DesignDocument::watchRows(const vumo::ObjectPtr &obj) {
  // Returns the metadata for the caller to edit in place; the snapshot taken here is the baseline
  // that rowsEdited compares against.
  vumo::ObjectProperties &props = window_->Metadata.ensure(*obj);
  rows_ = snapshot(obj);
  return props;
}

void DesignDocument::rowsEdited(const vumo::ObjectPtr &obj) {
  if (!obj || !contains(*obj)) return;
  // When a different object was being watched, the new baseline equals the current state, so
  // nothing is reported.
  if (rows_.object != obj) rows_ = snapshot(obj);  // nothing to compare with: record no values
  Snapshot now = snapshot(obj);
  std::vector<Change> changes;
  const auto fields = vumo::fieldsOf(obj->kind());
  // Fields are compared position by position, up to the shortest of the three lists.
  for (std::size_t i = 0; i < fields.size() && i < now.fields.size() && i < rows_.fields.size(); ++i) {
    if (now.fields[i] == rows_.fields[i]) continue;
    Change c;
    c.what = Change::What::SetField;
    c.object = obj;
    c.key = std::string(fields[i].name);
    c.before = rows_.fields[i];
    c.after = now.fields[i];
    changes.push_back(std::move(c));
  }
  const auto propertyChange = [&](const std::string &key) {
    Change c;
    c.object = obj;
    c.key = key;
    // Edits to the ID or layout keys are reported under their own What, just as rename and
    // setLayout report them.
    c.what = key == kName ? Change::What::Rename
             : key == guibuilder::layoutkeys::kLayout ? Change::What::SetLayout
                                                      : Change::What::SetProperty;
    c.before = propertyValue(rows_.props, key);
    c.after = propertyValue(now.props, key);
    if (c.before != c.after) changes.push_back(std::move(c));
  };
  for (const auto &[key, value] : now.props) propertyChange(key);
  // Keys that were deleted are reported with Null as their after value.
  for (const auto &[key, value] : rows_.props)
    if (!now.props.count(key)) propertyChange(key);
  rows_ = std::move(now);

  // These changes are emitted directly rather than through announce; the design is marked edited
  // even when nothing differs.
  edited_.set(true);
  if (changes.empty()) return;
  for (const Change &c : changes) emit changed(c);
  emit objectChanged(obj);
}

// --- commit ----------------------------------------------------------------------

void DesignDocument::commit(Change change) {
  // Refreshes the baseline, so a later rowsEdited on the watched object does not report this
  // change again.
  if (rows_.object && rows_.object == change.object) rows_ = snapshot(rows_.object);
  edited_.set(true);
  announce(change);
}

void DesignDocument::commitTreeChange(Change change, std::vector<Change> edgeChanges) {
  // The edges are in place before anything is announced: views that follow
  // the tree change see them already.
  for (const Change &e : edgeChanges)
    if (rows_.object && rows_.object == e.object) rows_ = snapshot(rows_.object);
  commit(std::move(change));
  // The edge changes are announced after the tree change they follow.
  for (Change &e : edgeChanges) commit(std::move(e));
}

void DesignDocument::announce(const Change &change) {
  // changed goes out for every Change; the switch then adds the signal specific to its kind.
  emit changed(change);
  switch (change.what) {
    case Change::What::Insert: emit objectInserted(change.object, change.to.parent, change.to.index); break;
    case Change::What::Remove: emit objectRemoved(change.object, change.from.parent, change.from.index); break;
    case Change::What::Move:
      emit objectMoved(change.object, change.from.parent, change.from.index, change.to.parent, change.to.index);
      break;
    case Change::What::SetField:
    case Change::What::SetProperty:
    case Change::What::Rename:
    case Change::What::SetLayout: emit objectChanged(change.object); break;
    case Change::What::SetWindowSetting: emit windowSettingChanged(change.setting); break;
    case Change::What::SetThemeColor:
    case Change::What::SetThemeSize: emit themeChanged(); break;
  }
}

}  // namespace tarvex::editors
