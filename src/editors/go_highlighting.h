#pragma once

class QPlainTextEdit;

namespace KSyntaxHighlighting {
class Repository;
}

namespace tarvex::editors {

// Colours the entry's text as Go source in the "Solarized Dark" style, its
// background and plain text included. Without the syntax definitions the text
// stays plain.
void highlightGo(QPlainTextEdit *entry);

// The syntax definitions and styles, loaded once; use on the UI thread.
KSyntaxHighlighting::Repository &syntaxRepository();

}  // namespace tarvex::editors
