// Save and Preview while the user's login shell is slow: its profile sleeps
// 15 s, and the studio has started reading its environment as start-up
// does. Neither blocks the UI thread for 100 ms: between two ticks of a 5 ms
// timer, and between two paints of a widget in the window that asks for a
// frame every 10 ms, the thread never waited that long for anything (the
// login shell, gofmt). The code is still formatted, by the gofmt on the
// studio's own PATH.
//
// The kernel's accounting of the UI thread (/proc/thread-self/schedstat)
// splits each gap into running, waiting for a processor while runnable, and
// blocked (the rest). Blocked time is what a wait on the UI thread adds, and
// unlike the others it barely grows when other programs keep the processors
// busy; the wall time and the thread's own time (running and blocked) are
// printed beside it.

#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "app/preview/preview_overlay.h"
#include "app/shell.h"
#include "editors/gui_editor.h"
#include "guibuilder/go_format.h"
#include "platform/process_runner.h"
#include "platform/task_runner.h"
#include "studio/editor_area.h"
#include "studio/explorer.h"
#include "studio/gui.h"
#include "studio_window.h"
#include "telemetry/telemetry.h"
#include "test_support.h"

using namespace tarvex;

namespace {

constexpr qint64 kLongestGapMs = 100;

// The calling thread's time on a processor and waiting for one, in ms.
struct ThreadTimes {
  qint64 running = 0, runnable = 0;
};
ThreadTimes threadTimes() {
  QFile stat("/proc/thread-self/schedstat");
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> fields = stat.readAll().split(' ');
  if (fields.size() < 2) return {};
  return {fields[0].toLongLong() / 1'000'000, fields[1].toLongLong() / 1'000'000};
}

// The largest gaps between events on the UI thread: in wall time, in the
// thread's own time (without its wait for a processor), and blocked.
class Gaps {
 public:
  Gaps() { reset(); }
  void reset() {
    clock_.start();
    lastWall_ = 0;
    last_ = threadTimes();
    wall_ = own_ = blocked_ = 0;
    count_ = 0;
  }
  void mark() {
    const qint64 wall = clock_.elapsed();
    const ThreadTimes now = threadTimes();
    const qint64 gap = wall - lastWall_, runnable = now.runnable - last_.runnable, running = now.running - last_.running;
    wall_ = std::max(wall_, gap);
    own_ = std::max(own_, gap - runnable);
    blocked_ = std::max(blocked_, gap - runnable - running);
    lastWall_ = wall;
    last_ = now;
    ++count_;
  }
  qint64 wall() const { return wall_; }
  qint64 own() const { return own_; }
  qint64 blocked() const { return blocked_; }
  int count() const { return count_; }
  QString figures() const {
    return QStringLiteral("%1 ms blocked (%2 ms own time, %3 ms wall time)").arg(blocked_).arg(own_).arg(wall_);
  }

 private:
  QElapsedTimer clock_;
  qint64 lastWall_ = 0;
  ThreadTimes last_;
  qint64 wall_ = 0, own_ = 0, blocked_ = 0;
  int count_ = 0;
};

// A 5 ms timer on the UI thread.
class Ticks : public QObject {
 public:
  Ticks() {
    connect(&timer_, &QTimer::timeout, this, [this] { gaps.mark(); });
    timer_.start(5);
  }
  Gaps gaps;

 private:
  QTimer timer_;
};

// A small widget in the window that asks for a frame every 10 ms, staying
// above whatever covers the window.
class PaintProbe : public QWidget {
 public:
  explicit PaintProbe(QWidget *window) : QWidget(window) {
    setGeometry(0, 0, 8, 8);
    connect(&timer_, &QTimer::timeout, this, [this] {
      raise();
      update();
    });
    timer_.start(10);
    show();
  }
  Gaps gaps;

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter(this).fillRect(rect(), gaps.count() % 2 ? Qt::red : Qt::blue);
    gaps.mark();
  }

 private:
  QTimer timer_;
};

// Runs the event loop until `done` holds or `ms` have passed. Unlike
// QTest::qWait, it never sleeps between events, which would block the thread
// being measured.
bool turnUntil(const std::function<bool()> &done, int ms) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  return done();
}

}  // namespace

class SaveResponsiveTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir home;
  test::StudioWindow studio;
  std::unique_ptr<telemetry::Telemetry> t;
  std::unique_ptr<app::TarvexShell> shell;
  QString projectDir;
  QByteArray firstSave;

  QString codePath() const { return projectDir + "/main.gui.go"; }
  QAction *saveItem() const {
    for (QAction *item : studio.window->menuBar()->actions()[0]->menu()->actions())
      if (item->text() == "Save") return item;
    return nullptr;
  }
  QPushButton *previewButton() const {
    for (QPushButton *b : studio.window->findChildren<QPushButton *>())
      if (b->text() == "Preview") return b;
    return nullptr;
  }
  // Runs `act` on the UI thread while timer ticks and paints are measured,
  // from just before it until 200 ms after the code file was written.
  void measure(const char *what, const std::function<void()> &act) {
    PaintProbe probe(studio.window.get());
    turnUntil([] { return false; }, 50);
    Ticks ticks;
    probe.gaps.reset();
    QTimer::singleShot(20, act);
    QVERIFY(turnUntil([&] { return QFile::exists(codePath()); }, 30'000));
    turnUntil([] { return false; }, 200);
    qInfo("%s: largest gap between timer ticks %s; between paints %s; %d paints", what,
          qPrintable(ticks.gaps.figures()), qPrintable(probe.gaps.figures()), probe.gaps.count());
    QVERIFY2(ticks.gaps.blocked() < kLongestGapMs, qPrintable(ticks.gaps.figures()));
    QVERIFY2(probe.gaps.blocked() < kLongestGapMs, qPrintable(probe.gaps.figures()));
  }

  // The code file as gofmt on the test's own PATH formats it.
  QByteArray formatted(const QByteArray &code) const {
    platform::EnvironmentRunner own(QProcessEnvironment::systemEnvironment());
    guibuilder::GofmtFormatter gofmt(own);
    auto out = gofmt.format(code.toStdString());
    return out.ok() ? QByteArray::fromStdString(out.value()) : QByteArray("not formatted: ") + out.error().message().toUtf8();
  }

 private slots:
  void initTestCase() {
    // The login shell's profile sleeps 15 s; start-up begins reading it.
    QVERIFY(home.isValid());
    QVERIFY(test::writeFile(home.filePath(".bash_profile"), "sleep 15\n"));
    qputenv("HOME", home.path().toUtf8());
    qputenv("SHELL", "/bin/bash");
    platform::startReadingLoginEnvironment();
    editors::registerGuiEditor();

    projectDir = studio.project("proj", "Slow Shell").path();
    QVERIFY(test::writeFile(projectDir + "/main.gui.json", test::readFile(test::dataDir() + "/gui/links.gui.json")));
    t = telemetry::Telemetry::InitWithID("app.tarvex", "user", "session", "", telemetry::Service{});
    studio.build([this](studio::TarvexGUI &gui) {
      shell = std::make_unique<app::TarvexShell>(&gui, *t, *studio.prefs);
      gui.SetActions([this](const QList<QWidget *> &buttons) { return shell->actions(buttons); });
    });
    studio.gui->OpenProject(platform::Address::fromPath(projectDir));
    auto opened = studio.g().editorArea().openFile(platform::Address::fromPath(projectDir + "/main.gui.json"),
                                                   studio.g().explorer().files());
    QVERIFY2(opened.ok(), qPrintable(opened.error().message()));
    QVERIFY(studio.showAt(1024, 768));
    QTest::qWait(1000);  // the home page has slid away
  }

  void saveKeepsTheUiThreadTurning() {
    QFile::remove(codePath());
    QAction *save = saveItem();
    QVERIFY(save);
    measure("Save", [save] { save->trigger(); });
    QVERIFY(studio.dialogs.calls.isEmpty());
    QVERIFY(!platform::loginEnvironmentReady());  // the shell still sleeps
    firstSave = test::readFile(codePath());
    QCOMPARE(firstSave + "\n", formatted(firstSave));  // gofmt ends the file with a line break
  }

  void previewKeepsTheWindowPainting() {
    QPushButton *preview = previewButton();
    QVERIFY(preview);
    QFile::remove(codePath());
    measure("Preview", [preview] { preview->click(); });
    QVERIFY(studio.window->findChild<app::preview::PreviewOverlay *>());
    QCOMPARE(test::readFile(codePath()), firstSave);  // the second save writes the same bytes
  }

  void cleanupTestCase() {
    shell.reset();
    studio.window.reset();
    // As quitting does: the login shell's read is cancelled and its shell ended.
    QVERIFY(platform::taskRunner().shutdown(std::chrono::seconds(3)));
  }
};

QTEST_MAIN(SaveResponsiveTest)
#include "save_responsive_qtest.moc"
