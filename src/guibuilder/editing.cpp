/*
 * Thin operations over the catalogue: each looks up an object's entry by type string and calls one
 * of its callbacks, returning empty or null when the entry or callback is absent.
 */
#include "guibuilder/editing.h"

#include "guibuilder/catalogue.h"

namespace tarvex::guibuilder {

vumo::ObjectPtr CreateNew(std::string_view name) {
  InitOnce();
  const WidgetInfo *info = Lookup(name);
  if (!info || !info->Create) return nullptr;
  return info->Create();
}

PropertyRows EditorFor(const vumo::ObjectPtr &o, vumo::ObjectProperties &props, RefreshRows refresh,
                       OnChanged onchanged) {
  InitOnce();
  if (!o) return {};
  const WidgetInfo *info = Lookup(o->typeString());
  if (!info || !info->Edit) return {};
  // Empty callbacks become no-ops, so entry editors can call onchanged and refresh without
  // checking.
  if (!onchanged) onchanged = [] {};
  if (!refresh) refresh = [](PropertyRows) {};
  return info->Edit(o, props, std::move(refresh), std::move(onchanged));
}

std::pair<std::string, std::string> getTypeOf(const vumo::Object &o) {
  return {NameOf(o), std::string(o.typeString())};
}

std::string NameOf(const vumo::Object &o) {
  std::string name(vumo::typeName(o.kind()));
  // Only entries are relabelled, and the password flag is checked before multiLine, so an entry
  // with both is "PasswordEntry".
  if (name != "Entry") return name;
  const auto *entry = vumo::objectCast<vumo::Entry>(&o);
  if (entry && entry->password) return "PasswordEntry";
  if (entry && entry->multiLine) return "MultiLineEntry";
  return name;
}

std::vector<vumo::ObjectPtr> DropZonesForObject(const vumo::Object &o) {
  // Before InitOnce has run, Lookup finds nothing and this returns empty.
  const WidgetInfo *info = Lookup(o.typeString());
  if (!info || !info->Children) return {};
  return info->Children(o);
}

}  // namespace tarvex::guibuilder
