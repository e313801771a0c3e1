#pragma once

class QPlainTextEdit;

namespace tarvex::editors {

// Colours the entry's text as Go source in the "Solarized Dark" style, its
// background and plain text included. Without the syntax definitions the text
// stays plain.
void highlightGo(QPlainTextEdit *entry);

}  // namespace tarvex::editors
