#pragma once

// Small object trees for tests: labels by text, plain containers of objects
// (with their layout in the metadata), and the texts of a container's objects.

#include <memory>
#include <string>
#include <vector>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::test {

inline std::shared_ptr<vumo::Label> label(std::string text) {
  auto l = vumo::make<vumo::Label>();
  l->text = std::move(text);
  return l;
}

inline std::shared_ptr<vumo::Container> box(std::vector<vumo::ObjectPtr> objects) {
  auto c = vumo::make<vumo::Container>();
  c->objects = std::move(objects);
  return c;
}

// A plain container whose metadata holds its layout ("VBox", "Grid", ...) and
// any other properties; an empty layout name sets none.
inline std::shared_ptr<vumo::Container> box(vumo::ObjectMetadata &meta, std::string layout,
                                            std::vector<vumo::ObjectPtr> objects, vumo::ObjectProperties props = {}) {
  auto c = box(std::move(objects));
  if (!layout.empty()) props["layout"] = std::move(layout);
  if (!props.empty()) meta.set(*c, std::move(props));
  return c;
}

// A label's text for each object of the container, "[box]" for a container
// and "?" for anything else.
inline std::vector<std::string> texts(const vumo::Container &c) {
  std::vector<std::string> out;
  for (const vumo::ObjectPtr &o : c.objects) {
    if (const auto *l = vumo::objectCast<vumo::Label>(o.get()))
      out.push_back(l->text);
    else
      out.push_back(vumo::objectCast<vumo::Container>(o.get()) ? "[box]" : "?");
  }
  return out;
}

}  // namespace tarvex::test
