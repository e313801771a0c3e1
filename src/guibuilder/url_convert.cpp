/*
 * Converts addresses to and from text through gocompat's URL parsing; unparsable text gives none.
 */
#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder {

std::optional<vumo::Url> parseAddress(std::string_view text) {
  return gocompat::parseUrl(text).url;
}

std::string addressText(const vumo::Url &u) { return u.toString(); }

}  // namespace tarvex::guibuilder
