/*
 * Keeps one shared syntax repository and attaches a Go highlighter with the "Solarized Dark" theme
 * to a plain text edit. It then copies that theme's background, normal text and selection colours
 * into the edit's palette so the widget matches the highlighting. When either the definition or
 * the theme is missing, the entry is left untouched.
 */
#include "editors/go_highlighting.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/SyntaxHighlighter>
#include <KSyntaxHighlighting/Theme>
#include <QPalette>
#include <QPlainTextEdit>

namespace tarvex::editors {

KSyntaxHighlighting::Repository &syntaxRepository() {
  // A function-local static, so it is loaded on the first call and shared afterwards.
  static KSyntaxHighlighting::Repository repo;
  return repo;
}

void highlightGo(QPlainTextEdit *entry) {
  const KSyntaxHighlighting::Definition go = syntaxRepository().definitionForName(QStringLiteral("Go"));
  const KSyntaxHighlighting::Theme theme = syntaxRepository().theme(QStringLiteral("Solarized Dark"));
  if (!go.isValid() || !theme.isValid()) return;
  // The highlighter is parented to the entry's document, so it lives as long as that document.
  auto *highlighter = new KSyntaxHighlighting::SyntaxHighlighter(entry->document());
  highlighter->setTheme(theme);
  highlighter->setDefinition(go);

  QPalette palette = entry->palette();
  palette.setColor(QPalette::Base, QColor::fromRgba(theme.editorColor(KSyntaxHighlighting::Theme::BackgroundColor)));
  palette.setColor(QPalette::Text, QColor::fromRgba(theme.textColor(KSyntaxHighlighting::Theme::Normal)));
  palette.setColor(QPalette::Highlight,
                   QColor::fromRgba(theme.editorColor(KSyntaxHighlighting::Theme::TextSelection)));
  entry->setPalette(palette);
}

}  // namespace tarvex::editors
