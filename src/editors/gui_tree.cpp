#include "editors/gui_tree.h"

#include <algorithm>

#include "guibuilder/editing.h"
#include "vumo/tree.h"

namespace tarvex::editors {

std::vector<vumo::ObjectPtr> designChildren(const vumo::Object &obj) {
  if (const auto *c = vumo::objectCast<vumo::Container>(&obj)) {
    std::vector<vumo::ObjectPtr> out;
    for (const vumo::ObjectPtr &o : c->objects)
      if (o) out.push_back(o);
    return out;
  }
  std::vector<vumo::ObjectPtr> out = guibuilder::DropZonesForObject(obj);
  out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
  return out;
}

vumo::ObjectPtr containerOf(const vumo::Object &obj, const vumo::ObjectPtr &root) {
  if (!root) return nullptr;
  // Iterative depth-first search, children in order.
  std::vector<vumo::ObjectPtr> stack{root};
  while (!stack.empty()) {
    vumo::ObjectPtr cur = std::move(stack.back());
    stack.pop_back();
    const std::vector<vumo::ObjectPtr> kids = designChildren(*cur);
    for (const vumo::ObjectPtr &k : kids)
      if (k.get() == &obj) return cur;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

std::pair<vumo::ObjectPtr, int> indexInContainer(const vumo::Object &obj, const vumo::ObjectPtr &root,
                                                 const std::string &match) {
  vumo::ObjectPtr parent = containerOf(obj, root);
  if (!parent) return {nullptr, -1};
  const bool plain = vumo::objectCast<vumo::Container>(parent.get()) != nullptr;
  int index = -1;
  for (const vumo::ObjectPtr &child : designChildren(*parent)) {
    if (plain ? (match.empty() || typeName(child.get()) == match) : (!match.empty() && typeName(child.get()) == match))
      ++index;
    if (child.get() == &obj) break;
  }
  return {parent, index};
}

bool walkObjectTree(const vumo::ObjectPtr &obj, vumo::FunctionRef<bool(const vumo::ObjectPtr &)> fn) {
  if (!obj) return true;
  std::vector<vumo::ObjectPtr> kids = designChildren(*obj);
  if (vumo::objectCast<vumo::Container>(obj.get())) std::reverse(kids.begin(), kids.end());
  for (const vumo::ObjectPtr &k : kids) {
    if (k->hidden) continue;
    if (!walkObjectTree(k, fn)) return false;
  }
  return fn(obj);
}

std::string typeName(const vumo::Object *obj) {
  if (!obj) return {};
  const std::string_view t = obj->typeString();
  const std::size_t dot = t.rfind('.');
  if (dot == std::string_view::npos) return std::string(t);
  const bool pointer = !t.empty() && t.front() == '*';
  return (pointer ? "*" : "") + std::string(t.substr(dot + 1));
}

platform::Error InsertIntoContainer(const vumo::ObjectPtr &obj, vumo::Container &c, int index) {
  if (!obj) return {};  // the toolkit ignores none
  if (obj.get() == &c || vumo::wouldCreateCycle(c, obj))
    return platform::Error(QStringLiteral("cannot put an object inside itself"));
  auto &objs = c.objects;
  if (index >= static_cast<int>(objs.size()))
    objs.push_back(obj);
  else if (index < 1)
    objs.insert(objs.begin(), obj);
  else
    objs.insert(objs.begin() + index, obj);
  return {};
}

bool removeFromContainer(vumo::Container &c, const vumo::Object &obj) {
  auto &objs = c.objects;
  const auto it = std::find_if(objs.begin(), objs.end(), [&](const vumo::ObjectPtr &o) { return o.get() == &obj; });
  if (it == objs.end()) return false;
  objs.erase(it);
  return true;
}

}  // namespace tarvex::editors
