// The built-in app templates and themes: their files as creation overrides,
// the generated code matching the generator, and the theme texts.
#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/templates.h"
#include "editors/gui_save.h"
#include "guibuilder/go_format.h"
#include "guibuilder/go_export.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "studio/create_project.h"
#include "test_support.h"

using namespace tarvex;

namespace {

const app::Template &templateNamed(const QString &name) {
  for (const app::Template &t : app::templates())
    if (t.name == name) return t;
  throw std::runtime_error("no template " + name.toStdString());
}

const app::Style &themeNamed(const QString &name) {
  for (const app::Style &s : app::themes())
    if (s.name == name) return s;
  throw std::runtime_error("no theme " + name.toStdString());
}

}  // namespace

TEST(Templates, ListsInOrder) {
  QStringList names, titles, themes;
  for (const app::Template &t : app::templates()) names << t.name, titles << t.title;
  for (const app::Style &s : app::themes()) themes << s.name;
  EXPECT_EQ(names, QStringList({"bmicalculator", "currencyconverter", "infotabs", "markdowneditor"}));
  EXPECT_EQ(titles, QStringList({"BMI Calculator", "Currency Converter", "Tabbed Information", "Markdown Editor"}));
  EXPECT_EQ(themes, QStringList({"default", "matrix", "pastel"}));
  EXPECT_TRUE(themeNamed("default").data.isEmpty());
}

// Each template's definition: the window size of the list, the project's
// name as its title ("%s"), one unnamed screen, bytes as a save writes them
// (so opening and saving changes nothing). The window's code is not handed
// over: creation generates it as a save writes it.
TEST(Templates, DefinitionsAsASaveWritesThem) {
  const struct {
    const char *name;
    float width, height;
  } sizes[] = {{"bmicalculator", 245, 204},
               {"currencyconverter", 252, 408},
               {"infotabs", 248, 400},
               {"markdowneditor", 252, 408}};
  for (const auto &c : sizes) {
    SCOPED_TRACE(c.name);
    const studio::CreationOverrides files = app::overrides(templateNamed(c.name));
    EXPECT_EQ(files.keys(), QStringList({"main.go", "main.gui.json"}));
    for (const QString &text : files) {
      EXPECT_FALSE(text.isEmpty());
      EXPECT_FALSE(text.contains("@TOOLKIT@"));
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
      EXPECT_EQ(app::templateFileText(templateNamed(c.name), it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(app::templateFileText(templateNamed(c.name), "app.theme.json").isEmpty());

    const QByteArray definition = files.value("main.gui.json").toUtf8();
    auto window = model::DecodeWindow(definition);
    ASSERT_TRUE(window.ok()) << window.error().message().toStdString();
    model::Window &w = *window.value();
    EXPECT_EQ(w.Width, c.width);
    EXPECT_EQ(w.Height, c.height);
    EXPECT_EQ(w.Title, "%s");
    ASSERT_EQ(w.Screens.size(), 1u);
    EXPECT_TRUE(w.Screens.front()->Name.isEmpty());

    auto resaved = model::encodeWindowText(w);
    ASSERT_TRUE(resaved.ok());
    EXPECT_EQ(resaved.value().toStdString(), definition.toStdString());
  }
}

// main.go opens the window through makeWindow, so the Window palette's title
// and size apply; it has no "%s" of its own, other percent signs are doubled.
TEST(Templates, MainOpensTheWindowThroughMakeWindow) {
  for (const app::Template &t : app::templates()) {
    SCOPED_TRACE(t.name.toStdString());
    const QString main = app::overrides(t).value("main.go");
    EXPECT_EQ(QString(main).remove("%%").count('%'), 0);
    EXPECT_TRUE(main.contains("loadTheme(a)"));
    EXPECT_TRUE(main.contains("g := newGUI()\n\tw := g.makeWindow(a)\n"));
    EXPECT_FALSE(main.contains("NewWindow"));
    EXPECT_FALSE(main.contains("SetContent"));
    EXPECT_TRUE(main.contains("g.setupActions()"));
  }
}

// Under another toolkit module path the built-in Go files are still as gofmt
// writes them (imports in order).
TEST(Templates, BuiltInGoFilesStayFormattedUnderAnotherModulePath) {
  const QString module = "example.org/vumo/v2";
  QMap<QString, QString> sources;
  for (const app::Template &t : app::templates()) sources.insert(t.name + "/main.go", app::overrides(t, module).value("main.go"));
  for (const QString &name : studio::defaultProjectFiles())
    if (name.endsWith(".go")) sources.insert("default/" + name, studio::defaultFileText(name, module));
  for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    EXPECT_TRUE(it.value().contains("\"" + module));
    EXPECT_FALSE(it.value().contains("@TOOLKIT@"));
    const auto formatted = guibuilder::defaultGoFormatter().format(it.value().toStdString());
    ASSERT_TRUE(formatted.ok()) << formatted.error().message().toStdString();
    EXPECT_EQ(formatted.value(), it.value().toStdString());
  }
}

// "matrix" and "pastel": both variants, seven colours each in the listed
// order, the variants differing only in "background".
TEST(Templates, ThemeTexts) {
  const QStringList order{"background",  "hyperlink",      "foreground",
                          "primary",     "inputBorder",    "disabledButton",
                          "korbelinPanelBackground"};
  const struct {
    const char *name;
    QStringList dark, lightBackground;
  } cases[] = {
      {"matrix",
       {"#111111ff", "#003300ff", "#339966ff", "#00ff0099", "#00ff0099", "#003300", "#00330099"},
       {"#eeeeeeff"}},
      {"pastel",
       {"#2a2d34ff", "#a8c1d1ff", "#c4b0e6ff", "#e6b0aa99", "#fad5bb99", "#a8bfbf", "#e7cfd299"},
       {"#fbfbfe"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString text = themeNamed(c.name).data;
    EXPECT_TRUE(text.startsWith("{\n  \"Colors-dark\": {\n    \"background\": "));
    EXPECT_TRUE(text.endsWith("\n  }\n}\n"));
    EXPECT_LT(text.indexOf("\"Colors-dark\""), text.indexOf("\"Colors-light\""));
    // Member order in each variant, as written.
    for (const char *variant : {"\"Colors-dark\"", "\"Colors-light\""}) {
      const int from = text.indexOf(variant);
      int at = from;
      for (const QString &name : order) {
        const int next = text.indexOf("\"" + name + "\"", at);
        EXPECT_GT(next, at) << name.toStdString();
        at = next;
      }
    }
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    EXPECT_EQ(json.keys(), QStringList({"Colors-dark", "Colors-light"}));
    const QJsonObject dark = json.value("Colors-dark").toObject(), light = json.value("Colors-light").toObject();
    ASSERT_EQ(dark.size(), 7);
    ASSERT_EQ(light.size(), 7);
    for (int i = 0; i < order.size(); ++i) {
      EXPECT_EQ(dark.value(order[i]).toString(), c.dark[i]) << order[i].toStdString();
      EXPECT_EQ(light.value(order[i]).toString(), i == 0 ? c.lightBackground[0] : c.dark[i]) << order[i].toStdString();
    }

    // The studio's theme reader takes it, and the variants differ in the background.
    model::EditableTheme theme(model::Variant::Light);
    ASSERT_FALSE(model::decodeTheme(text.toUtf8(), theme));
    EXPECT_EQ(theme.dark().size(), 7u);
    EXPECT_EQ(theme.light().size(), 7u);
  }
}

TEST(Templates, CreateHandsOverTheFilesAndTheTheme) {
  const studio::CreationOverrides files =
      app::creationOverrides(templateNamed("markdowneditor"), themeNamed("matrix"));
  EXPECT_EQ(files.keys(), QStringList({"app.theme.json", "main.go", "main.gui.json"}));
  EXPECT_EQ(files.value("app.theme.json"), themeNamed("matrix").data);
  EXPECT_EQ(app::templateLabel(templateNamed("markdowneditor"), themeNamed("matrix")),
            "markdowneditor and matrix theme");
  EXPECT_EQ(app::templateLabel(templateNamed("bmicalculator"), themeNamed("pastel")), "bmicalculator and pastel theme");
}

// Created through project creation: the template's files, the theme file
// (empty for "default"), the defaults for the rest, and the name as the
// window title, quoted for Go.
TEST(Templates, ProjectFromATemplate) {
  QTemporaryDir tmp;
  const platform::Address parent = platform::Address::fromPath(tmp.path());
  const app::Template &bmi = templateNamed("bmicalculator");

  auto created = studio::CreateProject("Body Mass", parent, app::creationOverrides(bmi, themeNamed("default")));
  ASSERT_TRUE(created.ok()) << created.error().message().toStdString();
  const QString dir = created.value().path();
  EXPECT_TRUE(QFileInfo::exists(dir + "/app.theme.json"));
  EXPECT_EQ(test::readFile(dir + "/app.theme.json"), QByteArray());
  const QByteArray definition = test::readFile(dir + "/main.gui.json");
  EXPECT_EQ(definition, studio::formatFileText(app::overrides(bmi).value("main.gui.json"), {"Body Mass"}).toUtf8());
  // The window's code as a save of that definition writes it, makeWindow included.
  auto window = model::DecodeWindow(definition);
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(window.value()->Title, "Body Mass");
  const editors::WindowCode code = editors::windowCode(*window.value(), "main", &guibuilder::defaultGoFormatter());
  ASSERT_FALSE(code.error);
  ASSERT_FALSE(code.formatError) << code.formatError.message().toStdString();
  EXPECT_EQ(test::readFile(dir + "/main.gui.go").toStdString(), code.text);
  EXPECT_TRUE(code.text.find("w := a.NewWindow(\"Body Mass\")\n\tw.Resize(vumo.NewSize(245, 204))") != std::string::npos);
  EXPECT_EQ(test::readFile(dir + "/go.mod"), studio::formatFileText(studio::defaultFileText("go.mod"), {"Body_Mass"}).toUtf8());
  const QByteArray main = test::readFile(dir + "/main.go");
  EXPECT_TRUE(main.contains("w := g.makeWindow(a)"));
  EXPECT_TRUE(main.contains("fmt.Sprintf(\"%.6f\""));

  created = studio::CreateProject("Say \"hi\" \\ 100%s", parent, app::creationOverrides(bmi, themeNamed("pastel")));
  ASSERT_TRUE(created.ok()) << created.error().message().toStdString();
  EXPECT_TRUE(test::readFile(created.value().path() + "/main.gui.go").contains("a.NewWindow(\"Say \\\"hi\\\" \\\\ 100%s\")"));
  EXPECT_EQ(test::readFile(created.value().path() + "/app.theme.json"), themeNamed("pastel").data.toUtf8());
}
