#pragma once

// A screen holding every kind of object, for painting tests and pictures.

#include "vumo/vumo.h"

namespace tarvex::test {

// Fills `meta` with the containers' layout properties.
vumo::ObjectPtr everyKindScreen(vumo::ObjectMetadata &meta);

}  // namespace tarvex::test
