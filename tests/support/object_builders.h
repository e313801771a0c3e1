#pragma once

// Small object trees for tests: labels by text, plain containers of objects,
// and the texts of a container's objects.

#include <memory>
#include <string>
#include <vector>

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
