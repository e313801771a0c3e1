/*
 * Converts between plain text and text grid rows, decoding and encoding UTF-8 characters through
 * gocompat, one cell per character.
 */
#include "guibuilder/text_grid_text.h"

#include "gocompat/utf8.h"

namespace tarvex::guibuilder {

std::vector<vumo::TextGridRow> textGridRows(std::string_view text) {
  // Starting with one row makes "" give a single empty row, and each line break opens the next
  // row.
  std::vector<vumo::TextGridRow> rows(1);
  for (std::size_t pos = 0; pos < text.size();) {
    gocompat::DecodedRune r = gocompat::decodeRune(text, pos);
    pos += r.size;
    if (r.rune == U'\n') {
      rows.emplace_back();
      continue;
    }
    rows.back().cells.push_back(vumo::TextGridCell{r.rune, std::nullopt});
  }
  return rows;
}

std::string textGridText(const std::vector<vumo::TextGridRow> &rows) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out += '\n';
    for (const vumo::TextGridCell &cell : rows[i].cells) gocompat::appendRune(out, cell.rune);
  }
  return out;
}

}  // namespace tarvex::guibuilder
