#pragma once

// Between the object model's address record and Go's net/url forms.

#include <optional>
#include <string>
#include <string_view>

#include "gocompat/url.h"
#include "vumo/values.h"

namespace tarvex::guibuilder {

gocompat::Url toGoUrl(const vumo::Url &u);
vumo::Url fromGoUrl(const gocompat::Url &u);

// url.Parse of the text; none when it does not parse.
std::optional<vumo::Url> parseAddress(std::string_view text);

// The address as text (URL.String).
std::string addressText(const vumo::Url &u);

}  // namespace tarvex::guibuilder
