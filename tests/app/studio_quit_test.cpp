// Quitting the studio while everything that can hold it up runs at once: a
// generation waiting 45 s on the model service, a Run whose program has a
// child, an upload to a build server that never reads it, and telemetry
// reports to a server that answers after 10 s. The session runs in its own
// process (quit_studio_main.cpp) and is quit as a service manager quits it.

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "local_http_server.h"
#include "platform/preferences.h"
#include "test_support.h"

using namespace tarvex;

namespace {

// A build server that takes connections and never reads from them or
// answers: an upload to it stalls once the socket buffers are full.
class StalledServer {
 public:
  StalledServer() {
    listener_ = test::listenOnLoopback(&port_);
    if (listener_ < 0) return;
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
      }
    });
  }
  ~StalledServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (const int connection : connections_) ::close(connection);
    if (listener_ >= 0) ::close(listener_);
  }
  StalledServer(const StalledServer &) = delete;
  StalledServer &operator=(const StalledServer &) = delete;

  bool listening() const { return port_ > 0; }
  QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

  // The bytes that have arrived on the connections and wait unread.
  qint64 unreadBytes() const {
    std::lock_guard lock(mutex_);
    qint64 total = 0;
    for (const int connection : connections_) {
      int waiting = 0;
      if (::ioctl(connection, FIONREAD, &waiting) == 0) total += waiting;
    }
    return total;
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<int> connections_;
};

// Whether the process runs (exists and isn't a zombie) with `marker` in its
// environment; a process ID taken over by an unrelated process doesn't count.
bool runsMarked(pid_t pid, const QByteArray &marker) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) return false;
  if (test::processState(pid) == 'Z') return false;
  return test::readFile(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0').contains(marker);
}

// The running processes whose environment holds `marker`.
QList<pid_t> processesMarked(const QByteArray &marker) {
  QList<pid_t> found;
  for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    if (number && runsMarked(pid, marker)) found << pid;
  }
  return found;
}

// Everything in a folder, at any depth, as paths relative to it.
QStringList contentsOf(const QString &folder) {
  QStringList found;
  const QDir root(folder);
  for (const QFileInfo &info :
       root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    found << info.fileName();
    if (info.isDir() && !info.isSymLink())
      for (const QString &inner : contentsOf(info.filePath())) found << info.fileName() + '/' + inner;
  }
  return found;
}

// A project whose program starts a child, writes its own and the child's
// process IDs to `pidFile` and waits for the child; it holds a file of
// random bytes larger than the socket buffers, so that its upload stalls.
bool writeProject(const QString &folder, const QString &pidFile) {
  QByteArray program = R"(package main

import (
	"fmt"
	"os"
	"os/exec"
)

func main() {
	child := exec.Command("sleep", "600")
	if err := child.Start(); err != nil {
		panic(err)
	}
	const file = `PID_FILE`
	pids := fmt.Sprintf("%d %d\n", os.Getpid(), child.Process.Pid)
	if err := os.WriteFile(file+".new", []byte(pids), 0o600); err != nil {
		panic(err)
	}
	if err := os.Rename(file+".new", file); err != nil {
		panic(err)
	}
	child.Wait()
}
)";
  program.replace("PID_FILE", pidFile.toUtf8());
  QByteArray noise(8 << 20, Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
  return test::writeFile(folder + "/go.mod", "module quitting\n\ngo 1.19\n") &&
         test::writeFile(folder + "/VumoApp.toml",
                         "[Details]\n  Name = \"Quitting\"\n  ID = \"com.example.quitting\"\n") &&
         test::writeFile(folder + "/main.go", program) && test::writeFile(folder + "/assets.bin", noise);
}

TEST(StudioQuit, EndsInTimeWithNothingLeftWhileEveryKindOfWorkRuns) {
  test::LocalHttpServer model, reports, github;
  model.route("POST", "/v1/messages", [](const test::FakeHttpRequest &) {
    test::FakeHttpReply reply{200, {}, R"({"content":[{"type":"text","text":"package main"}]})"};
    reply.delayMs = 45'000;
    return reply;
  });
  reports.routeAll([](const test::FakeHttpRequest &) {
    test::FakeHttpReply reply{200, {}, {}, "text/plain"};
    reply.delayMs = 10'000;
    return reply;
  });
  github.route("POST", "/token", [](const test::FakeHttpRequest &) {
    return test::FakeHttpReply{200, {}, R"({"access_token":"gho_t"})"};
  });
  github.route("GET", "/user", [](const test::FakeHttpRequest &) {
    return test::FakeHttpReply{200, {}, R"({"login":"octocat"})"};
  });
  StalledServer builds;
  ASSERT_TRUE(model.start() && reports.start() && github.start() && builds.listening());

  QTemporaryDir work, temporary;  // the test's own files; the session's TMPDIR
  ASSERT_TRUE(work.isValid() && temporary.isValid());
  const QString project = work.filePath("project"), pidFile = work.filePath("pids");
  ASSERT_TRUE(writeProject(project, pidFile));
  ASSERT_TRUE(QDir().mkpath(work.filePath("config")) && QDir().mkpath(work.filePath("runtime")));
  QFile(work.filePath("runtime")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // Every process the session starts inherits the marker, unless a step drops
  // the environment on purpose (none of them runs here).
  const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QByteArray marker = "TARVEX_QUIT_TEST=" + session.toLatin1();
  QProcessEnvironment env =
      test::goProxyEnvironment(QString::fromUtf8(TARVEX_GO_TEST_ENV), QString::fromUtf8(TARVEX_VUMO_PROXY_DIR));
  env.insert("TARVEX_QUIT_TEST", session);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TMPDIR", temporary.path());
  env.insert("XDG_CONFIG_HOME", work.filePath("config"));
  env.insert("XDG_RUNTIME_DIR", work.filePath("runtime"));
  env.insert("TELEMETRY_SERVER", reports.baseUrl());
  env.insert("ANTHROPIC_API_KEY", "sk-test");
  env.insert("ANTHROPIC_BASE_URL", model.baseUrl());
  env.remove("OPENAI_KEY");
  env.insert("TAMBORIX_HOST", builds.baseUrl());

  // Whatever the outcome, nothing of the session outlives the test.
  const auto killLeftovers = qScopeGuard([&marker] {
    for (const pid_t pid : processesMarked(marker)) ::kill(pid, SIGKILL);
  });
  QProcess studio;
  studio.setProcessEnvironment(env);
  studio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  studio.start(QStringLiteral(TARVEX_QUIT_STUDIO), {project, github.baseUrl()});
  ASSERT_TRUE(studio.waitForStarted(30'000));
  QByteArray printed;
  // Waits (generously: the Run builds the program first) while the session runs.
  const auto waitFor = [&](const std::function<bool()> &done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && studio.state() == QProcess::Running && timer.elapsed() < 240'000) {
      studio.waitForReadyRead(20);
      printed += studio.readAllStandardOutput();
    }
    return done();
  };
  ASSERT_TRUE(waitFor([&] { return printed.contains("started\n"); })) << printed.constData();

  // Everything is under way: each server has its request, the program and
  // its child run, and the temporary files are there.
  QList<pid_t> pids;
  ASSERT_TRUE(waitFor([&] {
    const QList<QByteArray> recorded = test::readFile(pidFile).simplified().split(' ');
    pids.clear();
    for (const QByteArray &pid : recorded) pids << pid.toInt();
    return pids.size() == 2 && pids[0] > 0 && pids[1] > 0;
  }));
  ASSERT_TRUE(waitFor([&] { return model.requestCount() == 1; }));
  ASSERT_TRUE(waitFor([&] { return reports.requestCount() >= 1; }));
  ASSERT_TRUE(waitFor([&] { return builds.unreadBytes() > 0; }));
  const QStringList under = contentsOf(temporary.path());
  EXPECT_FALSE(under.filter(QRegularExpression("^tarvex[0-9]+$")).isEmpty()) << under.join(' ').toStdString();
  EXPECT_FALSE(under.filter(QRegularExpression("^main-[0-9]+$")).isEmpty()) << under.join(' ').toStdString();
  EXPECT_FALSE(under.filter(QRegularExpression("^tarvex-.*\\.tar\\.zstd$")).isEmpty()) << under.join(' ').toStdString();
  for (const pid_t pid : pids) ASSERT_TRUE(runsMarked(pid, marker)) << pid;
  ASSERT_EQ(studio.state(), QProcess::Running);

  QElapsedTimer quitting;
  quitting.start();
  ::kill(pid_t(studio.processId()), SIGTERM);
  ASSERT_TRUE(studio.waitForFinished(30'000));
  const qint64 quitMs = quitting.elapsed();
  EXPECT_LT(quitMs, 4000);
  EXPECT_EQ(studio.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(studio.exitCode(), 0);

  // What was killed may take a moment to be gone.
  QElapsedTimer gone;
  gone.start();
  while (!processesMarked(marker).isEmpty() && gone.elapsed() < 1000) QThread::msleep(10);
  for (const pid_t pid : pids) EXPECT_FALSE(runsMarked(pid, marker)) << pid;
  EXPECT_EQ(processesMarked(marker), QList<pid_t>());
  const QStringList left = contentsOf(temporary.path());
  EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
  // The setting changed as the quit began is on disk.
  const platform::Preferences kept(work.filePath("config/app.tarvex/app.tarvex.conf"));
  EXPECT_EQ(kept.stringValue("quitTest"), "kept");
}

}  // namespace
