#pragma once

// Rich text from Markdown, as the rich-text widget reads it: ATX headings,
// paragraphs (lines joined by a blank), fenced code blocks, block quotes,
// bullet items and horizontal rules. Inline marks are kept as typed.

#include <string>
#include <string_view>
#include <vector>

#include "vumo/values.h"

namespace tarvex::guibuilder {

std::vector<vumo::RichTextSegment> parseMarkdown(std::string_view content);

// The plain text of rich text: the texts of its segments one after another.
std::string richTextString(const std::vector<vumo::RichTextSegment> &segments);

}  // namespace tarvex::guibuilder
