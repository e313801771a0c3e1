/*
 * Tests the dev tools panel under the editor area. makeDevToolsContainer returns a splitter with
 * the editor area first and the tool area second. The tool area stays hidden while no tool is
 * listed. One tool shows on its own with a close button; two or more show as tabs without it. init
 * rebuilds the binding, a shown 800×600 window and the DevTools for each test, and cleanup
 * destroys the window, then the tools, then the binding.
 */
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QtTest>
#include <qtermwidget.h>

#include "studio/dev_tools.h"

using namespace tarvex;
using studio::DevTools;

class DevToolsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp;
  std::unique_ptr<model::ProjectBinding> binding;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<DevTools> tools;
  // QPointer fields turn null if the widget they watch is deleted.
  QPointer<QWidget> editorArea;
  QPointer<QSplitter> split;

 private slots:
  // Terminals started in these tests run a plain /bin/sh.
  void initTestCase() { qputenv("SHELL", "/bin/sh"); }
  void init() {
    binding = std::make_unique<model::ProjectBinding>();
    window = std::make_unique<QWidget>();
    tools = std::make_unique<DevTools>(*binding);
    editorArea = new QWidget;
    split = tools->makeDevToolsContainer(editorArea);
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(split);
    window->resize(800, 600);
    window->show();
  }
  void cleanup() {
    window.reset();
    tools.reset();
    binding.reset();
  }

  void panelFollowsTheToolList() {
    QCOMPARE(split->widget(0), editorArea.data());
    QVERIFY(tools->toolArea()->isHidden());  // no tool: the editor takes the whole area

    QPointer<QWidget> a = new QWidget, b = new QWidget;
    tools->ShowDevTool("A", a);
    QVERIFY(tools->toolArea()->isVisible());
    QVERIFY(tools->closeButton()->isVisible());
    QCOMPARE(tools->shownTool(), a.data());
    QVERIFY(a->isVisible());
    // The tool area gets a non-zero share, and the editor gets more than three times as much.
    QVERIFY(split->sizes().at(1) > 0 && split->sizes().at(0) > 3 * split->sizes().at(1));

    tools->ShowDevTool("B", b);
    QCOMPARE(tools->tabs()->count(), 2);
    QCOMPARE(tools->tabs()->tabText(0), QString("A"));
    QCOMPARE(tools->tabs()->tabText(1), QString("B"));
    QCOMPARE(tools->tabs()->currentIndex(), 1);
    QCOMPARE(tools->shownTool(), b.data());
    QVERIFY(!tools->closeButton()->isVisible());

    // Closing the first tab returns to the single view with its close button.
    emit tools->tabs()->tabCloseRequested(0);
    QCOMPARE(tools->tools().size(), 1);
    QCOMPARE(tools->shownTool(), b.data());
    QVERIFY(tools->closeButton()->isVisible());
    // Deletion may be deferred, so QTRY waits for the QPointer to clear.
    QTRY_VERIFY(!a);  // removed tools are deleted

    tools->closeButton()->click();
    QVERIFY(tools->tools().isEmpty());
    QVERIFY(tools->toolArea()->isHidden());

    // Hiding something that isn't there changes nothing.
    QSignalSpy changed(tools.get(), &DevTools::toolsChanged);
    QWidget other;
    tools->HideDevTool(&other);
    QCOMPARE(changed.count(), 0);
  }

  // The same widget listed twice under two names: HideDevTool removes one entry, the first one,
  // and the widget is not deleted while an entry remains.
  void theSameObjectTwiceIsRemovedOnceAtATime() {
    QPointer<QWidget> a = new QWidget;
    tools->ShowDevTool("A", a);
    tools->ShowDevTool("A again", a);
    QCOMPARE(tools->tools().size(), 2);
    tools->HideDevTool(a);
    QCOMPARE(tools->tools().size(), 1);
    QCOMPARE(tools->tools().first().name, QString("A again"));
    QCoreApplication::processEvents();
    QVERIFY(a);  // still listed, so still alive
  }

  // With no project, showDevTerminal adds nothing; with one, each call adds a new "Terminal" tab
  // and makes it current.
  void terminalRunsInTheProjectAndGoesWhenTheShellEnds() {
    tools->showDevTerminal();  // no project: nothing
    QVERIFY(tools->tools().isEmpty());

    const QString dir = tmp.filePath("proj");
    QDir().mkpath(dir);
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
    tools->showDevTerminal();
    tools->showDevTerminal();
    QCOMPARE(tools->tools().size(), 2);
    QCOMPARE(tools->tabs()->count(), 2);
    QCOMPARE(tools->tabs()->tabText(0), QString("Terminal"));
    QCOMPARE(tools->tabs()->tabText(1), QString("Terminal"));
    QCOMPARE(tools->tabs()->currentIndex(), 1);

    auto *first = qobject_cast<QTermWidget *>(tools->tools().at(0).obj);
    auto *second = qobject_cast<QTermWidget *>(tools->tools().at(1).obj);
    QVERIFY(first && second);
    QTRY_VERIFY(second->getShellPID() > 0);
    // On Linux, /proc/<pid>/cwd of the shell must resolve to the project folder.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(second->getShellPID())).canonicalFilePath(),
             QFileInfo(dir).canonicalFilePath());
    // The shell sees the terminal type.
    const QString env = tmp.filePath("env.txt");
    second->sendText("echo \"$TERM\" > '" + env + "'\n");
    // Until the shell has written the file, test_readFile returns an empty array, and QTRY retries
    // for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(test_readFile(env)).trimmed(), QString("xterm-256color"), 10000);

    // Typing exit removes that terminal; the other stays as the single tool.
    second->sendText("exit\n");
    // A terminal is removed from the list once its shell has exited.
    QTRY_COMPARE_WITH_TIMEOUT(tools->tools().size(), 1, 10000);
    QCOMPARE(tools->tools().first().obj.data(), static_cast<QWidget *>(first));
    QVERIFY(tools->closeButton()->isVisible());
    first->sendText("exit\n");
    QTRY_VERIFY_WITH_TIMEOUT(tools->tools().isEmpty(), 10000);
    QVERIFY(tools->toolArea()->isHidden());
  }

 private:
  // Returns an empty array when the file cannot be opened.
  static QByteArray test_readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

QTEST_MAIN(DevToolsTest)
#include "dev_tools_qtest.moc"
