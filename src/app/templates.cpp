/*
 * Holds the built-in lists of app templates and themes and turns a chosen pair into the files a
 * new project starts from. Each template's files sit in a resource folder named after the
 * template, registered once on the first folder lookup. templateFileText and overrides read those
 * files through studio::builtInFileText, which fills in the toolkit module path. creationOverrides
 * puts the theme's text, as app.theme.json, on top of the template's files, and templateLabel
 * names the pair.
 */
#include "app/templates.h"

#include <QDir>

// Resources of a static library are registered by name, outside any namespace.
static void initTemplateResources() { Q_INIT_RESOURCE(templates); }

namespace tarvex::app {

namespace {

// The theme files of "matrix" and "pastel", as written into app.theme.json.
constexpr char kMatrixTheme[] = R"({
  "Colors-dark": {
    "background": "#111111ff",
    "hyperlink": "#003300ff",
    "foreground": "#339966ff",
    "primary": "#00ff0099",
    "inputBorder": "#00ff0099",
    "disabledButton": "#003300",
    "korbelinPanelBackground": "#00330099"
  },
  "Colors-light": {
    "background": "#eeeeeeff",
    "hyperlink": "#003300ff",
    "foreground": "#339966ff",
    "primary": "#00ff0099",
    "inputBorder": "#00ff0099",
    "disabledButton": "#003300",
    "korbelinPanelBackground": "#00330099"
  }
}
)";

constexpr char kPastelTheme[] = R"({
  "Colors-dark": {
    "background": "#2a2d34ff",
    "hyperlink": "#a8c1d1ff",
    "foreground": "#c4b0e6ff",
    "primary": "#e6b0aa99",
    "inputBorder": "#fad5bb99",
    "disabledButton": "#a8bfbf",
    "korbelinPanelBackground": "#e7cfd299"
  },
  "Colors-light": {
    "background": "#fbfbfe",
    "hyperlink": "#a8c1d1ff",
    "foreground": "#c4b0e6ff",
    "primary": "#e6b0aa99",
    "inputBorder": "#fad5bb99",
    "disabledButton": "#a8bfbf",
    "korbelinPanelBackground": "#e7cfd299"
  }
}
)";

}  // namespace

const QList<Template> &templates() {
  // A function-local static, built once on the first call and kept for the program's life, so
  // callers can hold the reference; this order is the order the page lists them in.
  static const QList<Template> list{
      {QStringLiteral("bmicalculator"), QStringLiteral("BMI Calculator")},
      {QStringLiteral("currencyconverter"), QStringLiteral("Currency Converter")},
      {QStringLiteral("infotabs"), QStringLiteral("Tabbed Information")},
      {QStringLiteral("markdowneditor"), QStringLiteral("Markdown Editor")},
  };
  return list;
}

const QList<Style> &themes() {
  // "default" carries an empty text, which creationOverrides still writes as app.theme.json.
  static const QList<Style> list{
      {QStringLiteral("default"), QString()},
      {QStringLiteral("matrix"), QString::fromUtf8(kMatrixTheme)},
      {QStringLiteral("pastel"), QString::fromUtf8(kPastelTheme)},
  };
  return list;
}

namespace {

QDir templateFolder(const Template &t) {
  // The comma expression registers the resources once, on the first call, before any path under
  // ":/app/templates/" is used; later calls skip it.
  static const bool loaded = (initTemplateResources(), true);
  (void)loaded;
  return QDir(QStringLiteral(":/app/templates/") + t.name);
}

}  // namespace

QString templateFileText(const Template &t, const QString &fileName, const QString &toolkitModule) {
  return studio::builtInFileText(templateFolder(t).filePath(fileName), toolkitModule);
}

studio::CreationOverrides overrides(const Template &t, const QString &toolkitModule) {
  studio::CreationOverrides files;
  const QDir folder = templateFolder(t);
  // Only the folder's own files, sorted by name; subfolders are not walked.
  for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
    files.insert(name, studio::builtInFileText(folder.filePath(name), toolkitModule));
  return files;
}

studio::CreationOverrides creationOverrides(const Template &t, const Style &theme) {
  studio::CreationOverrides files = overrides(t);
  // The theme's text is added even when empty, as it is for "default".
  files.insert(QStringLiteral("app.theme.json"), theme.data);
  return files;
}

QString templateLabel(const Template &t, const Style &theme) {
  // Uses the folder names, not the list titles.
  return QStringLiteral("%1 and %2 theme").arg(t.name, theme.name);
}

}  // namespace tarvex::app
