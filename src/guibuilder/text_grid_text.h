#pragma once

// A text grid's text: its rows separated by line breaks.

#include <string>
#include <string_view>
#include <vector>

#include "vumo/values.h"

namespace tarvex::guibuilder {

// One row per line of the text, one cell per character; styles are dropped.
std::vector<vumo::TextGridRow> textGridRows(std::string_view text);

// The rows' characters, rows separated by line breaks.
std::string textGridText(const std::vector<vumo::TextGridRow> &rows);

}  // namespace tarvex::guibuilder
