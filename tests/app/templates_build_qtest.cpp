// Every template with every theme, created through the "Use Template" page
// and the project details, vets, builds and runs with the real Go toolchain
// against the stand-in toolkit (served offline by a file module proxy); the
// templates' behaviour is checked by Go tests run inside the new projects.

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/template_page.h"
#include "app/templates.h"
#include "fake_dialogs.h"
#include "gocompat/quote.h"
#include "model/gui_definition.h"
#include "test_support.h"

using namespace tarvex;

namespace {

QProcessEnvironment goEnvironment() {
  return test::goProxyEnvironment(QString::fromUtf8(TARVEX_GO_TEST_ENV), QString::fromUtf8(TARVEX_VUMO_PROXY_DIR));
}

struct Run {
  bool ok = false;
  QByteArray output;
};

Run run(const QString &dir, const QString &program, const QStringList &args) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setProcessEnvironment(goEnvironment());
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  Run r;
  if (!p.waitForFinished(600000)) {
    p.kill();
    p.waitForFinished();
    r.output = "timed out: " + p.readAll();
    return r;
  }
  r.output = p.readAll();
  r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return r;
}

}  // namespace

class TemplatesBuildTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp;
  test::FakeDialogs dialogs;
  QWidget window;

  // Creates the project through the page: the rows chosen, "Create", then
  // the project details with the name and the parent folder.
  QString createThroughThePage(int templ, int theme, const QString &name) {
    QList<platform::Address> opened;
    QPointer<studio::Wizard> wizard = app::setupWizard(
        "Use Template",
        [&](studio::Wizard *w) {
          return app::templateContent(w, [&opened](const platform::Address &a) { opened << a; }, &window);
        },
        &window, &dialogs);
    wizard->top()->findChild<QListWidget *>("templates")->item(templ)->setSelected(true);
    wizard->top()->findChild<QListWidget *>("themes")->item(theme)->setSelected(true);
    wizard->top()->findChild<QPushButton *>("create")->click();
    QWidget *details = wizard->top();
    dialogs.folderAnswers << platform::Address::fromPath(tmp.path());
    details->findChild<QPushButton *>("parentDirectory")->click();
    details->findChild<QLineEdit *>("name")->setText(name);
    details->findChild<QPushButton *>("submit")->click();
    delete wizard.data();
    if (opened.size() != 1) return {};
    return opened.first().path();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable("go").isEmpty(), "the Go toolchain is needed");
  }

  void everyTemplateWithEveryThemeBuildsAndRuns_data() {
    QTest::addColumn<int>("templ");
    QTest::addColumn<int>("theme");
    for (int t = 0; t < app::templates().size(); ++t)
      for (int s = 0; s < app::themes().size(); ++s)
        QTest::newRow(qPrintable(app::templates()[t].name + " " + app::themes()[s].name)) << t << s;
  }

  void everyTemplateWithEveryThemeBuildsAndRuns() {
    QFETCH(int, templ);
    QFETCH(int, theme);
    const app::Template &t = app::templates().at(templ);
    // One name with a quote, a backslash and a percent sign: the title must
    // still be a valid Go literal.
    const QString name = theme == 2 ? t.name + QStringLiteral(" says \"hi\" \\ 100%s %%") : t.title + " " + app::themes()[theme].name;
    QString dir = createThroughThePage(templ, theme, name);
    QVERIFY2(!dir.isEmpty(), qPrintable(dialogs.calls.isEmpty() ? QString() : dialogs.calls.last().title));
    if (name.contains('"')) {
      // The go command's embedding refuses a folder whose path holds a double
      // quote; the files are built in a folder of another name.
      const QString moved = tmp.filePath(t.name + "-quoted");
      QVERIFY(QDir().rename(dir, moved));
      dir = moved;
    }

    for (const QStringList &step : {QStringList{"mod", "tidy"}, QStringList{"vet", "./..."},
                                    QStringList{"build", "-o", "app.bin", "."}}) {
      const Run r = run(dir, "go", step);
      QVERIFY2(r.ok, qPrintable(step.join(' ') + ":\n" + QString::fromUtf8(r.output)));
    }
    const Run started = run(dir, dir + "/app.bin", {});
    QVERIFY2(started.ok, started.output.constData());
    // makeWindow opens the window: titled by the project name and sized as
    // the definition says, with the template's content.
    auto definition = model::DecodeWindow(test::readFile(dir + "/main.gui.json"));
    QVERIFY(definition.ok());
    const QByteArray window = "vumo-stub: window " + QByteArray::fromStdString(gocompat::quote(name.toStdString())) +
                              " size=" + QByteArray::number(definition.value()->Width) + "x" +
                              QByteArray::number(definition.value()->Height);
    QVERIFY2(started.output.contains(window), (window + "\n" + started.output).constData());
    if (t.name == "currencyconverter")
      QVERIFY2(started.output.contains("vumo-stub: information dialog \"Missing API key\""), started.output.constData());
    else
      QVERIFY2(!started.output.contains("dialog"), started.output.constData());
  }

  // The templates' own behaviour, by Go tests placed in the new projects.
  void templatesBehave_data() {
    QTest::addColumn<int>("templ");
    for (int t = 0; t < app::templates().size(); ++t)
      if (app::templates()[t].name != "infotabs") QTest::newRow(qPrintable(app::templates()[t].name)) << t;
  }

  void templatesBehave() {
    QFETCH(int, templ);
    const app::Template &t = app::templates().at(templ);
    const QString dir = createThroughThePage(templ, 0, t.name + " behaviour");
    QVERIFY(!dir.isEmpty());
    const QByteArray test = test::readFile(test::dataDir() + "/templates/" + t.name + "_test.go");
    QVERIFY(!test.isEmpty());
    QVERIFY(test::writeFile(dir + "/" + t.name + "_test.go", test));
    if (t.name == "currencyconverter") {
      // The user puts a key into main.go; the test serves the rates itself.
      QByteArray main = test::readFile(dir + "/main.go");
      QVERIFY(main.contains("currencyAPIKey     = \"\""));
      main.replace("currencyAPIKey     = \"\"", "currencyAPIKey     = \"test-key\"");
      QVERIFY(test::writeFile(dir + "/main.go", main));
    }
    const Run tidy = run(dir, "go", {"mod", "tidy"});
    QVERIFY2(tidy.ok, tidy.output.constData());
    const Run tested = run(dir, "go", {"test", "-count=1", "."});
    QVERIFY2(tested.ok, tested.output.constData());
  }
};

QTEST_MAIN(TemplatesBuildTest)
#include "templates_build_qtest.moc"
