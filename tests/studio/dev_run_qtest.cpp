/*
 * Tests the studio's Run and Install actions against fake dialogs, a fake process runner and, in
 * one case, real processes. Each test gets a fresh project binding, task runner and DevActions
 * from init. The DevActions is wired to the fake dialogs, the fake runner and a callback that
 * counts saves. A test binds a project with open, starts an action, and uses finish to wait for
 * the finished signal. It then checks the recorded process requests and dialog calls, and that no
 * built program is left in the TMPDIR set for the whole case.
 */
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtMath>
#include <QtTest>

#include "fake_dialogs.h"
#include "platform/dialogs.h"
#include "fake_process_runner.h"
#include "studio/dev_run.h"
#include "test_support.h"

using namespace tarvex;
using test::FakeDialogs;

class DevRunTest : public QObject {
  Q_OBJECT

 private:
  // Parent of the project folder that open creates and rewrites.
  QTemporaryDir tmp;
  QTemporaryDir tmpdir;  // TMPDIR of the runs
  FakeDialogs dialogs;
  test::FakeProcessRunner runner;
  std::unique_ptr<platform::TaskRunner> tasks;
  std::unique_ptr<model::ProjectBinding> binding;
  std::unique_ptr<studio::DevActions> actions;
  // Counts calls of the save callback given to DevActions in init; each action is expected to save
  // once before doing anything else.
  int saves = 0;

  // Writes the TOML as VumoApp.toml in tmp/proj and binds a new project on that folder; calling it
  // again overwrites the same file and rebinds.
  void open(const QByteArray &toml) {
    const QString dir = tmp.filePath("proj");
    QDir().mkpath(dir);
    test::writeFile(dir + "/VumoApp.toml", toml);
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
  }
  platform::Address projectDir() const { return binding->GetProject()->Dir; }
  // Built programs still in the runs' TMPDIR; an empty list means every program a run made was
  // deleted again.
  QStringList programsLeft() const { return QDir(tmpdir.path()).entryList({"main-*"}, QDir::Files); }

  // A result for a process that ran and exited with that code and error output; failedToStart
  // gives one carrying only an Error, as for a program that could not be started.
  static platform::ProcessResult exited(int code, QByteArray err = {}) {
    platform::ProcessResult r;
    r.exitCode = code;
    r.err = std::move(err);
    return r;
  }
  static platform::ProcessResult failedToStart(const QString &why) { return platform::ProcessResult{platform::Error(why)}; }

  // Runs an action and waits until it has finished.
  void finish(void (studio::DevActions::*action)()) {
    // The spy is attached before the call, and wait gives up after 10 seconds; a failed QVERIFY
    // here only leaves finish, so the calling test goes on with its own checks.
    QSignalSpy done(actions.get(), &studio::DevActions::finished);
    (actions.get()->*action)();
    QVERIFY(done.wait(10000));
  }

  // Scans newest first and returns nullptr when no call of that kind was recorded.
  const FakeDialogs::Call *lastOf(FakeDialogs::Kind kind) const {
    for (int i = dialogs.calls.size() - 1; i >= 0; --i)
      if (dialogs.calls.at(i).kind == kind) return &dialogs.calls.at(i);
    return nullptr;
  }

 private slots:
  // Set once for the whole case so the temporary program of every run is created inside tmpdir,
  // where programsLeft looks.
  void initTestCase() { qputenv("TMPDIR", tmpdir.path().toUtf8()); }
  // Fakes are reset and every object is rebuilt, so requests, dialog calls and saves never carry
  // over from an earlier test.
  void init() {
    dialogs = FakeDialogs();
    runner = test::FakeProcessRunner();
    saves = 0;
    binding = std::make_unique<model::ProjectBinding>();
    tasks = std::make_unique<platform::TaskRunner>();
    actions = std::make_unique<studio::DevActions>(*binding, [this] { ++saves; }, &dialogs, &runner, nullptr);
    actions->setTaskRunner(*tasks);
  }
  void cleanup() {
    // The actions go first; the task runner must then finish what is left within 10 seconds, or
    // the test fails.
    actions.reset();
    QVERIFY(tasks->shutdown(std::chrono::seconds(10)));
  }

  // With no project bound, neither action saves, queues a task, runs a process or shows a dialog;
  // processEvents lets any posted work happen before the checks.
  void noProjectDoesNothing() {
    actions->devRun();
    actions->devInstall();
    QVERIFY(tasks->running().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(saves, 0);
    QVERIFY(runner.requests.isEmpty());
    QVERIFY(dialogs.calls.isEmpty());
  }

  // A successful run makes three requests in order: go mod tidy, go build -o <temporary file> .,
  // then the built program itself, all in the project folder.
  void runTidiesBuildsStartsAndDeletesTheProgram() {
    open("[Details]\n  Name = \"N\"\n");
    QSignalSpy ended(actions.get(), &studio::DevActions::programEnded);
    finish(&studio::DevActions::devRun);
    QCOMPARE(saves, 1);
    QCOMPARE(runner.requests.size(), 3);
    const platform::ProcessRequest &tidy = runner.requests.at(0);
    QCOMPARE(tidy.program, QString("go"));
    QCOMPARE(tidy.arguments, QStringList({"mod", "tidy"}));
    QCOMPARE(tidy.workingFolder, projectDir());
    QVERIFY(tidy.echoOutput);  // captured for the error dialog, and shown on the studio's own output
    QVERIFY(!tidy.forwardOutput);
    const platform::ProcessRequest &build = runner.requests.at(1);
    QCOMPARE(build.program, QString("go"));
    QCOMPARE(build.arguments.size(), 4);
    QCOMPARE(build.arguments.at(0), QString("build"));
    QCOMPARE(build.arguments.at(1), QString("-o"));
    QCOMPARE(build.arguments.at(3), QString("."));
    QCOMPARE(build.workingFolder, projectDir());
    // Argument 2 of the build is the output path; it must be tmpdir/main-<digits>, matched against
    // the cleaned tmpdir path.
    const QString path = build.arguments.at(2);
    QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(QDir::cleanPath(tmpdir.path())) + "/main-[0-9]+$")
                 .match(path)
                 .hasMatch(),
             qPrintable(path));
    const platform::ProcessRequest &program = runner.requests.at(2);
    QCOMPARE(program.program, path);
    QVERIFY(program.arguments.isEmpty());
    QCOMPARE(program.workingFolder, projectDir());

    // The progress dialog came and went; nothing else was shown.
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls.first().kind, FakeDialogs::Kind::Custom);
    QCOMPARE(dialogs.calls.first().title, QString("Building..."));
    QVERIFY(*dialogs.calls.first().hidden);

    // programEnded may already have been emitted during finish, and wait only counts a new
    // emission, so it waits only when nothing was caught.
    if (ended.isEmpty()) QVERIFY(ended.wait(5000));
    // Once the program has ended, its file is deleted.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(programsLeft(), QStringList());
  }

  // "Building..." is up from the tap until 300 ms after the program started.
  void theProgressDialogStaysUntilAfterTheStart() {
    // Records whether the progress dialog was still up when the program was started, and starts a
    // timer as soon as the build request returns.
    struct TimedRunner : test::FakeProcessRunner {
      FakeDialogs *dialogs = nullptr;
      QElapsedTimer sinceBuilt;
      bool shownAtStart = false;
      platform::ProcessResult run(const platform::ProcessRequest &request) override {
        // The built program is recognised by its temporary path, which contains /main-.
        const bool program = request.program.contains("/main-");
        if (program) shownAtStart = !*dialogs->calls.first().hidden;
        platform::ProcessResult r = test::FakeProcessRunner::run(request);
        if (request.arguments.value(0) == "build") sinceBuilt.start();
        return r;
      }
    };
    TimedRunner timed;
    timed.dialogs = &dialogs;
    // A separate DevActions with no save callback and the timing runner, sharing the fixture's
    // task runner.
    studio::DevActions run(*binding, nullptr, &dialogs, &timed, nullptr);
    run.setTaskRunner(*tasks);
    open("[Details]\n  Name = \"N\"\n");
    QSignalSpy done(&run, &studio::DevActions::finished);
    QSignalSpy ended(&run, &studio::DevActions::programEnded);
    run.devRun();
    // The dialog is shown inside devRun itself, before any process has run.
    QCOMPARE(dialogs.calls.size(), 1);  // shown at the tap
    QVERIFY(!*dialogs.calls.first().hidden);
    QVERIFY(done.wait(10000));
    QVERIFY(timed.shownAtStart);
    QVERIFY(*dialogs.calls.first().hidden);
    // It goes 300 ms after the program is started, which is as soon as the build has ended.
    QVERIFY2(timed.sinceBuilt.elapsed() >= 300, qPrintable(QString::number(timed.sinceBuilt.elapsed())));
    if (ended.isEmpty()) QVERIFY(ended.wait(5000));
  }

  // Quitting while the program runs: the runner's shutdown ends the program
  // with what it started, and its file is removed.
  void quittingEndsTheRunningProgramAndRemovesItsFile() {
    // This case uses a real process runner, with a fake go script first on PATH.
    QTemporaryDir bin;
    const QString pidFile = bin.filePath("child.pid");
    // "go mod tidy" succeeds; "go build -o <file> ." writes a program that
    // starts a child and waits for it.
    QVERIFY(test::writeFile(bin.filePath("go"), "#!/bin/sh\nif [ \"$1\" = build ]; then\n  printf '#!/bin/sh\\nsleep 60 &\\necho $! > " +
                                                    pidFile.toUtf8() + "\\nwait\\n' > \"$3\"\n  chmod +x \"$3\"\nfi\n"));
    // The script must be executable for the runner to start it from PATH.
    QFile(bin.filePath("go")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", bin.path() + ":" + env.value("PATH"));
    platform::EnvironmentRunner real(env);
    studio::DevActions run(*binding, nullptr, &dialogs, &real, nullptr);
    run.setTaskRunner(*tasks);
    open("[Details]\n  Name = \"N\"\n");
    run.devRun();
    // The pid file gets filled only once the built program runs and has started its child.
    QVERIFY(QTest::qWaitFor([&] { return !test::readFile(pidFile).trimmed().isEmpty(); }, 10000));
    const qint64 child = test::readFile(pidFile).trimmed().toLongLong();
    QVERIFY(test::processRuns(child));
    // While it runs, exactly one built program sits in the TMPDIR.
    QCOMPARE(programsLeft().size(), 1);

    // Shutting down the task runner while the program runs must end it within 3 seconds and delete
    // its file.
    QVERIFY(tasks->shutdown(std::chrono::seconds(3)));
    QCOMPARE(programsLeft(), QStringList());
    // The child is gone (or a zombie waiting to be reaped).
    QVERIFY(QTest::qWaitFor([&] { return !test::processRuns(child); }, 2000));
    QCoreApplication::processEvents();
    // A program ended by shutdown is not reported as an error.
    QCOMPARE(dialogs.count(FakeDialogs::Kind::Error), 0);
  }

  void temporaryProgramNames() {
    // TMPDIR is restored straight after the two calls, before any check can return early and leave
    // it unset for later tests.
    QByteArray saved = qgetenv("TMPDIR");
    qunsetenv("TMPDIR");
    auto a = studio::makeTemporaryProgram();
    auto b = studio::makeTemporaryProgram();
    qputenv("TMPDIR", saved);
    QVERIFY(a.ok() && b.ok());
    QVERIFY(QRegularExpression("^/tmp/main-[0-9]+$").match(a.value()).hasMatch());
    QVERIFY(a.value() != b.value());
    // Each name is reserved by creating an empty file, so two calls give distinct paths.
    QVERIFY(QFileInfo(a.value()).isFile());
    QCOMPARE(QFileInfo(a.value()).size(), 0);
    QFile::remove(a.value());
    QFile::remove(b.value());
  }

  void aCompileErrorShowsTheCompilerOutput() {
    open("[Details]\n  Name = \"N\"\n");
    // Results are used in request order: tidy exits 0, the build exits 1 with a compiler message,
    // so no program is started.
    runner.results = {exited(0), exited(1, "./main.go:3:1: syntax error: non-declaration statement outside function body\n")};
    finish(&studio::DevActions::devRun);
    QCOMPARE(runner.requests.size(), 2);  // nothing started
    const FakeDialogs::Call *error = lastOf(FakeDialogs::Kind::Custom);
    QVERIFY(error);
    QCOMPARE(error->title, QString("Compile Error"));
    QCOMPARE(error->message, QString("OK"));
    QCOMPARE(error->texts, QStringList({"The build failed with the following output",
                                        "./main.go:3:1: syntax error: non-declaration statement outside function body\n"}));
    QVERIFY(*dialogs.calls.first().hidden);  // "Building..." gone
    QCOMPARE(programsLeft(), QStringList());
  }

  // The real dialog is wide enough for a compiler line of 100 characters.
  void theCompileErrorDialogShowsAWholeCompilerLine() {
    const QByteArray line =
        "./main.go:12:14: cannot use 123 (untyped int constant) as string value in argument to widget.NewLabe";
    QCOMPARE(line.size(), 100);
    // The offscreen screen is 800 pixels wide: with a 7-point font 100
    // columns fit on it, so the dialog must show them.
    const QFont appFont = QApplication::font();
    // Sets a 7-point monospace font for the whole application; the scope guard restores the
    // previous font even when a check returns early.
    QApplication::setFont(QFont("monospace", 7));
    auto restoreFont = qScopeGuard([appFont] { QApplication::setFont(appFont); });
    // Real dialogs, so an actual Compile Error window is built and can be found among the visible
    // top-level widgets by its title.
    platform::QtDialogs qtDialogs;
    studio::DevActions run(*binding, nullptr, &qtDialogs, &runner, nullptr);
    run.setTaskRunner(*tasks);
    open("[Details]\n  Name = \"N\"\n");
    runner.results = {exited(0), exited(1, "# demo\n" + line + "\n")};
    QSignalSpy done(&run, &studio::DevActions::finished);
    run.devRun();
    QVERIFY(done.wait(10000));
    QDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->windowTitle() == "Compile Error") dialog = d;
    QVERIFY(dialog);
    auto *text = dialog->findChild<QPlainTextEdit *>();
    QVERIFY(text);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(text->toPlainText(), QString("# demo\n" + line + "\n"));
    const QFontMetrics metrics = text->fontMetrics();
    // Thin and wide letters have equal widths only in a fixed-width font.
    QCOMPARE(metrics.horizontalAdvance("iiiii"), metrics.horizontalAdvance("MMMMM"));  // fixed width
    // needed is the pixel width of the line plus the document margin on both sides, each margin
    // rounded up; a narrower viewport would cut the line or scroll.
    const int needed = text->fontMetrics().horizontalAdvance(QString::fromUtf8(line)) +
                       2 * qCeil(text->document()->documentMargin());
    QVERIFY2(text->viewport()->width() >= needed,
             qPrintable(QString("%1 < %2").arg(text->viewport()->width()).arg(needed)));
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);  // nothing cut, nothing to scroll
    QVERIFY(dialog->maximumWidth() > dialog->width());    // resizable
    QVERIFY(dialog->width() <= dialog->screen()->availableGeometry().width());
    // Closed so the dialog does not linger into later tests.
    dialog->close();
  }

  void toolchainFailuresShowTheErrorDialog() {
    // The results given to the runner in order, the programs it reports missing, the expected
    // Error dialog title, and how many requests are made before the run stops.
    struct Case {
      QList<platform::ProcessResult> results;
      QStringList missing;
      QString error;
      int requests;
    };
    // The cases are: tidy fails with no output; tidy fails and its error output is appended after
    // a newline, with the trailing newline dropped; go is not on PATH, which still counts as one
    // request; and the build cannot be started after tidy succeeds.
    const QList<Case> cases{
        {{exited(1)}, {}, "go mod tidy: exit status 1", 1},  // tidy fails
        // ...and says why: its error output is in the dialog.
        {{exited(1, "go: go.mod file not found in current directory or any parent directory; see 'go help modules'\n")},
         {},
         "go mod tidy: exit status 1\ngo: go.mod file not found in current directory or any parent directory; see 'go "
         "help modules'",
         1},
        {{}, {"go"}, "program not found on PATH: go", 1},
        {{exited(0), failedToStart("cannot run go: killed")}, {}, "cannot run go: killed", 2},
    };
    open("[Details]\n  Name = \"N\"\n");
    for (const Case &c : cases) {
      // Reset for each case so the counts, and the hidden check on the first call, apply to this
      // case alone; the project stays open throughout.
      dialogs.calls.clear();
      runner.requests.clear();
      runner.results = c.results;
      runner.missing = c.missing;
      finish(&studio::DevActions::devRun);
      QCOMPARE(runner.requests.size(), c.requests);
      QCOMPARE(dialogs.count(FakeDialogs::Kind::Error), 1);
      QCOMPARE(lastOf(FakeDialogs::Kind::Error)->title, c.error);
      QVERIFY(*dialogs.calls.first().hidden);
      QCOMPARE(programsLeft(), QStringList());
    }
  }

  // The third request, the program, fails to start: the runner's message is shown as an error,
  // programEnded is still emitted, and the file is removed.
  void aProgramThatFailsToStartIsReportedAndDeleted() {
    open("[Details]\n  Name = \"N\"\n");
    runner.results = {exited(0), exited(0), failedToStart("cannot run main: permission denied")};
    QSignalSpy ended(actions.get(), &studio::DevActions::programEnded);
    finish(&studio::DevActions::devRun);
    if (ended.isEmpty()) QVERIFY(ended.wait(5000));
    QCOMPARE(lastOf(FakeDialogs::Kind::Error)->title, QString("cannot run main: permission denied"));
    QCOMPARE(programsLeft(), QStringList());
  }

  // Each TOML lacks either the ID or the Icon, so install refuses with an Information dialog and
  // starts no process.
  void installNeedsAnIconAndAnId() {
    const QByteArray cases[] = {"[Details]\n  Icon = \"Icon.png\"\n  Name = \"N\"\n",
                                "[Details]\n  ID = \"a.b\"\n  Name = \"N\"\n"};
    for (const QByteArray &toml : cases) {
      dialogs.calls.clear();
      open(toml);
      actions->devInstall();
      QCOMPARE(dialogs.calls.size(), 1);
      QCOMPARE(dialogs.calls.first().kind, FakeDialogs::Kind::Information);
      QCOMPARE(dialogs.calls.first().title, QString("Deploy metadata"));
      QCOMPARE(dialogs.calls.first().message,
               QString("Your app must have an icon and ID to be deployed.\nAdd this information to the \"App\" tab "
                       "and try again."));
      QVERIFY(runner.requests.isEmpty());
    }
    // Counted over both cases: the project is saved even when install then refuses.
    QCOMPARE(saves, 2);  // saved before the check
  }

  // Install runs "vumo install" in the project folder behind an "Installing..." progress dialog;
  // the later parts reuse the fixture after clearing the dialog calls.
  void installRunsThePackager() {
    open("[Details]\n  Icon = \"Icon.png\"\n  ID = \"a.b\"\n  Name = \"N\"\n");
    finish(&studio::DevActions::devInstall);
    QCOMPARE(runner.requests.size(), 1);
    QCOMPARE(runner.requests.first().program, QString("vumo"));
    QCOMPARE(runner.requests.first().arguments, QStringList{"install"});
    QCOMPARE(runner.requests.first().workingFolder, projectDir());
    QCOMPARE(dialogs.calls.size(), 1);  // only the progress dialog, hidden again
    QCOMPARE(dialogs.calls.first().title, QString("Installing..."));
    QVERIFY(*dialogs.calls.first().hidden);

    dialogs.calls.clear();
    // A non-zero exit shows the packager's error output in the Compile Error dialog, with install
    // wording.
    runner.results = {exited(2, "missing icon size\n")};
    finish(&studio::DevActions::devInstall);
    const FakeDialogs::Call *error = lastOf(FakeDialogs::Kind::Custom);
    QCOMPARE(error->title, QString("Compile Error"));
    QCOMPARE(error->texts, QStringList({"The install failed with the following output", "missing icon size\n"}));

    dialogs.calls.clear();
    // A packager missing from PATH gives an Error dialog instead, and the progress dialog is still
    // hidden.
    runner.missing = QStringList{"vumo"};
    finish(&studio::DevActions::devInstall);
    QCOMPARE(lastOf(FakeDialogs::Kind::Error)->title, QString("program not found on PATH: vumo"));
    QVERIFY(*dialogs.calls.first().hidden);
  }
};

QTEST_MAIN(DevRunTest)
#include "dev_run_qtest.moc"
