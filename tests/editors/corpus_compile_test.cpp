// Every fixture and every seed of the fuzz corpus, saved by the GUI editor
// under its own file name, gives code that builds with the Go toolchain
// against the stand-in toolkit (one module, offline). The app's action
// methods, which main.go would hold, are declared beside the code.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <set>

#include "../guibuilder/go_build_check.h"
#include "../support/test_support.h"
#include "editors/gui_editor.h"
#include "gui_fixture.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/go_export.h"
#include "platform/error_log.h"
#include "vumo/tree.h"

namespace tarvex::editors {
namespace {

// "func (g *S) m() {}" for each action the code may call: a method name that
// isn't also a field of the struct.
std::string actionMethods(const GuiEditor &editor, const std::string &structName) {
  std::set<std::string> fields;
  platform::ErrorLogCapture log;
  for (const std::string &line : guibuilder::varsRequired(*editor.RootObject(), editor.Metadata()))
    fields.insert(line.substr(0, line.find(' ')));
  std::set<std::string> methods;
  vumo::walkTree(editor.RootObject(), [&](const vumo::ObjectPtr &obj, const vumo::Object *) {
    if (const vumo::ObjectProperties *props = editor.Metadata().find(*obj)) {
      const std::string method = guibuilder::actionMethodName(vumo::property(*props, "OnTapped"));
      if (!method.empty() && !fields.count(method)) methods.insert(method);
    }
    return vumo::WalkAction::Continue;
  });
  std::string out;
  for (const std::string &m : methods) out += "\nfunc (g *" + structName + ") " + m + "() {}\n";
  return out;
}

TEST(CorpusCompile, EveryFixtureAndSeedBuildsAfterASave) {
  if (!QDir(QStringLiteral(TARVEX_VUMO_STUB_DIR)).exists()) GTEST_SKIP() << "stand-in toolkit module not built";
  guibuilder::InitOnce();
  QTemporaryDir project;
  ASSERT_TRUE(project.isValid());
  test::FakeUI ui;
  guibuilder::test::GoBuildCheck check;
  QStringList saved, refused;
  int n = 0;
  for (const QString &folder : {QStringLiteral("gui"), QStringLiteral("fuzz")}) {
    const QDir seeds(tarvex::test::dataDir() + QLatin1Char('/') + folder);
    const QStringList files = seeds.entryList({QStringLiteral("*.gui.json")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << seeds.path().toStdString();
    for (const QString &file : files) {
      ASSERT_TRUE(tarvex::test::writeFile(project.filePath(file), tarvex::test::readFile(seeds.filePath(file))));
      platform::ErrorLogCapture log;
      platform::StandardLogCapture standard;
      auto made = makeGuiEditor(platform::Address::fromPath(project.filePath(file)), ui);
      if (!made.ok()) {
        // Files the studio won't open generate nothing.
        refused << file + QStringLiteral(": ") + made.error().message();
        continue;
      }
      std::shared_ptr<GuiEditor> editor = made.value();
      const platform::Error err = editor->Save();
      ASSERT_FALSE(err) << file.toStdString() << ": " << err.message().toStdString();
      QString stem = file;
      stem.chop(int(std::string_view(".gui.json").size()));
      const QByteArray code = tarvex::test::readFile(project.filePath(stem + QStringLiteral(".gui.go")));
      ASSERT_FALSE(code.isEmpty()) << file.toStdString();
      const std::string name = stem.toStdString();
      check.add("seed" + std::to_string(++n) + ".gui.go",
                code.toStdString() + actionMethods(*editor, guibuilder::guiStructName(name)),
                guibuilder::guiConstructorName(name));
      saved << file;
    }
  }
  // Only the seed made for that is refused (its screen has no type).
  ASSERT_EQ(refused.size(), 1) << refused.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(refused.front().startsWith(QStringLiteral("untyped_root.gui.json"))) << refused.front().toStdString();
  for (const char *odd : {"my-window.gui.json", "2nd window.gui.json", "it's a.b.gui.json", "func.gui.json",
                          "actions_crafted.gui.json", "all_kinds.gui.json"})
    EXPECT_TRUE(saved.contains(QString::fromUtf8(odd))) << odd;
  const guibuilder::test::GoBuildResult r = check.run();
  EXPECT_TRUE(r.ok) << r.step << " failed:\n" << r.output << "\nfiles: " << saved.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace tarvex::editors
