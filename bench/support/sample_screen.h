#pragma once

#include <cstddef>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::bench {

struct SampleScreen {
  vumo::ObjectPtr root;
  vumo::ObjectMetadata meta;
};

// A vertical box of rows of `objects` objects in all; each row is a
// horizontal box with a label, a button, an entry, a check and a slider, all
// named, the button with an action. Sets the catalogue up first.
SampleScreen buildSampleScreen(std::size_t objects);

}  // namespace tarvex::bench
