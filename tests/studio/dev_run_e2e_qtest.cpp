// Run end to end: a new project, as created, is tidied, vetted and built with
// the real Go toolchain against the stand-in toolkit (served offline by a file
// module proxy) and started; its output line appears and its temporary
// program goes away. Failures of the toolchain show its own messages.

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "fake_dialogs.h"
#include "platform/process_runner.h"
#include "studio/create_project.h"
#include "studio/dev_run.h"
#include "test_support.h"

using namespace tarvex;
using test::FakeDialogs;

namespace {

// The runner's environment: ours, with the offline Go settings of the build
// and the proxy that serves the stand-in toolkit.
QProcessEnvironment goEnvironment() {
  return test::goProxyEnvironment(QString::fromUtf8(TARVEX_GO_TEST_ENV), QString::fromUtf8(TARVEX_VUMO_PROXY_DIR));
}

// Sends this process's standard output into a file while alive.
class StdoutCapture {
 public:
  explicit StdoutCapture(const QString &path) {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
  ~StdoutCapture() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

}  // namespace

class DevRunEndToEndTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp;
  QTemporaryDir tmpdir;  // TMPDIR of the runs
  FakeDialogs dialogs;
  std::unique_ptr<platform::EnvironmentRunner> runner;

  QStringList programsLeft() const { return QDir(tmpdir.path()).entryList({"main-*"}, QDir::Files); }

  // A new project opened in a binding.
  platform::Address create(const QString &name) {
    auto created = studio::CreateProject(name, platform::Address::fromPath(tmp.path()), {});
    if (!created.ok()) qFatal("%s", qPrintable(created.error().message()));
    return created.value();
  }

  // Run on the project in the folder, with the dialogs cleared first, until it
  // has finished (failed, or started its program).
  bool runUntilFinished(const platform::Address &folder) {
    model::ProjectBinding binding;
    binding.SetProject(model::NewProject(folder));
    studio::DevActions actions(binding, nullptr, &dialogs, runner.get(), nullptr);
    dialogs.calls.clear();
    QSignalSpy finished(&actions, &studio::DevActions::finished);
    actions.devRun();
    return finished.wait(600000);
  }

 private slots:
  void initTestCase() {
    qputenv("TMPDIR", tmpdir.path().toUtf8());
    runner = std::make_unique<platform::EnvironmentRunner>(goEnvironment());
    QVERIFY2(runner->find("go").ok(), "the Go toolchain is needed");
  }

  void aNewProjectRunsAsCreated() {
    const platform::Address folder = create("My App");
    model::ProjectBinding binding;
    binding.SetProject(model::NewProject(folder));
    // Nothing is saved in between: the project builds as created.
    studio::DevActions actions(binding, nullptr, &dialogs, runner.get(), nullptr);
    dialogs.calls.clear();
    QSignalSpy finished(&actions, &studio::DevActions::finished);
    QSignalSpy ended(&actions, &studio::DevActions::programEnded);
    const QString out = tmp.filePath("stdout.txt");
    {
      StdoutCapture capture(out);
      actions.devRun();
      QVERIFY(finished.wait(600000));
      if (ended.isEmpty()) QVERIFY(ended.wait(60000));
    }
    for (const FakeDialogs::Call &c : dialogs.calls)
      QVERIFY2(c.kind == FakeDialogs::Kind::Custom && c.title == "Building...", qPrintable(c.title + " " + c.texts.join('\n')));
    const QByteArray printed = test::readFile(out);
    QVERIFY2(printed.contains("vumo-stub: window \"main\" size=200x140"), printed.constData());
    QVERIFY(QFile::exists(folder.path() + "/go.sum"));  // tidied
    QCOMPARE(programsLeft(), QStringList());

    // go vet finds nothing to complain about either.
    const platform::ProcessResult vet = runner->run(platform::ProcessRequest{"go", {"vet", "."}, folder});
    QVERIFY2(vet.succeeded(), vet.err.constData());
  }

  void aCompileErrorShowsTheCompilerText() {
    const platform::Address folder = create("Broken");
    QVERIFY(test::writeFile(folder.path() + "/broken.go", "package main\n\nvar count int = \"many\"\n"));
    QVERIFY(runUntilFinished(folder));
    QCOMPARE(dialogs.count(FakeDialogs::Kind::Custom), 2);
    const FakeDialogs::Call &error = dialogs.calls.last();
    QCOMPARE(error.title, QString("Compile Error"));
    QCOMPARE(error.texts.size(), 2);
    QCOMPARE(error.texts.at(0), QString("The build failed with the following output"));
    QVERIFY2(error.texts.at(1).contains("broken.go:3") && error.texts.at(1).contains("\"many\""),
             qPrintable(error.texts.at(1)));
    QCOMPARE(programsLeft(), QStringList());
  }

  void aTidyFailureShowsTheToolsMessage() {
    // A project folder without go.mod: "go mod tidy" says so.
    const platform::Address folder = create("No Module");
    QVERIFY(QFile::remove(folder.path() + "/go.mod"));
    QVERIFY(runUntilFinished(folder));
    QCOMPARE(dialogs.count(FakeDialogs::Kind::Error), 1);
    const QString text = dialogs.calls.last().title;
    QVERIFY2(text.startsWith("go mod tidy: exit status 1\n") && text.contains("go.mod file not found"), qPrintable(text));
    QCOMPARE(programsLeft(), QStringList());
  }
};

QTEST_MAIN(DevRunEndToEndTest)
#include "dev_run_e2e_qtest.moc"
