#pragma once

// Addresses of the object model from and to their text.

#include <optional>
#include <string>
#include <string_view>

#include "gocompat/url.h"
#include "vumo/values.h"

namespace tarvex::guibuilder {

// url.Parse of the text; none when it does not parse.
std::optional<vumo::Url> parseAddress(std::string_view text);

// The address as text (URL.String).
std::string addressText(const vumo::Url &u);

}  // namespace tarvex::guibuilder
