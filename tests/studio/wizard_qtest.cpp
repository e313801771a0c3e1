/*
 * Exercises the studio Wizard, a stack of titled pages shown in a dialog, through Qt Test. Every
 * slot builds its own wizard against the shared FakeDialogs, parent window and temporary folder,
 * and init clears the recorded dialog calls before each slot. The create-project slots go through
 * detailsWizard, whose create callback records its arguments in a Created record and either fails
 * with a given message or returns the new folder's address, which the open callback then appends
 * to the same record. Checks drive each page through child widgets found by object name: name,
 * submit, parentDirectory, validation, back and close.
 */
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "fake_dialogs.h"
#include "studio/wizard.h"

using namespace tarvex;
using studio::Wizard;

namespace {

// Reads the text of the page's child label named "pageTitle"; a null page or a page without that
// label gives an empty string, so a comparison fails instead of crashing.
QString pageTitle(QWidget *page) {
  auto *label = page ? page->findChild<QLabel *>("pageTitle") : nullptr;
  return label ? label->text() : QString();
}

}  // namespace

class WizardTest : public QObject {
  Q_OBJECT

 private:
  // Shared fake dialog service: tests queue folder answers in it and count the error dialogs it
  // records.
  test::FakeDialogs dialogs;
  // Parent widget passed to Show and used as the window the create wizard belongs to.
  QWidget window;
  // Real folder on disk that the fake folder chooser returns as the chosen parent directory.
  QTemporaryDir tmp;

  // Everything the create and open callbacks saw; calls counts create invocations, so a slot can
  // prove creation ran exactly once or not at all.
  struct Created {
    int calls = 0;
    QString name;
    platform::Address parent;
    studio::CreationOverrides files;
    QList<platform::Address> opened;
  };

  // A "Project Details" wizard whose create callback records its arguments
  // and fails with `failWith` when that is set.
  Wizard *detailsWizard(const QString &label, Created &rec, const QString &failWith = {}) {
    // The create lambda captures rec by reference, so the record must outlive the wizard. On
    // success it returns parent path + "/" + name: parent "/tmp/t" and name " My App " give
    // "/tmp/t/ My App ", whose name() the submit slot checks. The template files {"main.go": "x"}
    // reach the callback as its overrides.
    return studio::NewCreateProjectWizard(
        label, {{"main.go", "x"}}, &window,
        [&rec, failWith](const QString &name, const platform::Address &parent,
                         const studio::CreationOverrides &files) -> platform::Result<platform::Address> {
          ++rec.calls;
          rec.name = name;
          rec.parent = parent;
          rec.files = files;
          // An empty failWith, the default, means creation succeeds.
          if (!failWith.isEmpty()) return platform::Error(failWith);
          return platform::Address::fromPath(parent.path() + "/" + name);
        },
        [&rec](const platform::Address &folder) { rec.opened.append(folder); }, &dialogs, this);
  }

 private slots:
  // Runs before every slot, so dialog counts and calls.last() only see the current slot's dialogs.
  void init() { dialogs.calls.clear(); }

  void pageStack() {
    // depth() counts the placeholder page given to the constructor, so a fresh wizard has depth 1
    // and Pop never removes it. content() holds only the current page, so its count stays 1
    // however deep the stack is: placeholder + root + two pushes gives depth 4.
    Wizard w("Shell", new QLabel(""), &dialogs);
    QCOMPARE(w.depth(), 1);
    w.Pop();  // only the placeholder: nothing happens
    QCOMPARE(w.depth(), 1);
    QCOMPARE(w.content()->count(), 1);

    w.SetRoot("Start", new QLabel("root"));
    w.Push("Second", new QLabel("second"));
    w.Push("Third", new QLabel("third"));
    QCOMPARE(w.depth(), 4);
    QCOMPARE(w.content()->count(), 1);
    QCOMPARE(w.content()->currentWidget(), w.top());
    QCOMPARE(pageTitle(w.top()), QString("Third"));
    // Only pages pushed above the root get a back button; the root gets a close button instead.
    QVERIFY(w.top()->findChild<QToolButton *>("back"));

    // The back button pops.
    w.top()->findChild<QToolButton *>("back")->click();
    QCOMPARE(w.depth(), 3);
    QCOMPARE(pageTitle(w.content()->currentWidget()), QString("Second"));
    w.Pop();
    QCOMPARE(pageTitle(w.top()), QString("Start"));
    QVERIFY(w.top()->findChild<QToolButton *>("close"));
    QVERIFY(!w.top()->findChild<QToolButton *>("back"));
    // Depth goes 2 to 1 here; the next Pop finds only the placeholder and does nothing.
    w.Pop();  // the root goes; the placeholder stays
    w.Pop();
    QCOMPARE(w.depth(), 1);
    QCOMPARE(w.content()->count(), 1);
  }

  // Show builds a new QDialog each time instead of reusing the old one, applying the size stored
  // by an earlier Resize. Closing hides the dialog and emits hidden once but keeps the page stack,
  // and a second Show reparents content into the new dialog.
  void showMakesAFreshDialogAtTheStoredSize() {
    Wizard w("Create Project", new QLabel("temp"), &dialogs);
    w.SetRoot("Project Details", new QLabel("page"));
    w.Resize(QSize(520, 460));
    w.Show(&window);
    // QPointer keeps a checked reference to the first dialog, which becomes null if that dialog is
    // deleted after Show replaces it.
    QPointer<QDialog> first = w.dialog();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QString("Create Project"));
    QCOMPARE(first->size(), QSize(520, 460));
    QVERIFY(first->isVisible());
    QCOMPARE(w.window(), &window);

    QSignalSpy hidden(&w, &Wizard::hidden);
    w.top()->findChild<QToolButton *>("close")->click();
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!first->isVisible());
    QCOMPARE(w.depth(), 2);  // hiding keeps the pages

    w.Show(&window);
    QVERIFY(w.dialog() != first.data());
    QVERIFY(w.dialog()->isVisible());
    QCOMPARE(w.content()->parentWidget(), w.dialog());
    w.Resize(QSize(360, 200));
    // Once a dialog is showing, Resize applies to it at once.
    QCOMPARE(w.dialog()->size(), QSize(360, 200));
  }

  // The details page has two form rows for the "Blank App" label and three for any other label,
  // the extra row being a label named "template" that shows the label text.
  void detailsRowsFollowTheTemplateLabel() {
    Created rec;
    QScopedPointer<Wizard> blank(detailsWizard("Blank App", rec));
    QCOMPARE(pageTitle(blank->top()), QString("Project Details"));
    QCOMPARE(blank->top()->findChild<QFormLayout *>()->rowCount(), 2);
    QVERIFY(!blank->top()->findChild<QLabel *>("template"));

    QScopedPointer<Wizard> fromTemplate(detailsWizard("Calculator", rec));
    QCOMPARE(fromTemplate->top()->findChild<QFormLayout *>()->rowCount(), 3);
    QCOMPARE(fromTemplate->top()->findChild<QLabel *>("template")->text(), QString("Calculator"));
    // PushCreate adds the same page with a back button.
    fromTemplate->PushCreate("Blank App", {}, &window, nullptr, nullptr);
    QCOMPARE(fromTemplate->depth(), 3);
    QVERIFY(fromTemplate->top()->findChild<QToolButton *>("back"));
    QCOMPARE(pageTitle(fromTemplate->top()), QString("Project Details"));
  }

  void submitChecksTheNameAndCreates() {
    Created rec;
    QScopedPointer<Wizard> w(detailsWizard("Blank App", rec));
    w->Show(&window);
    QWidget *page = w->top();
    auto *name = page->findChild<QLineEdit *>("name");
    auto *submit = page->findChild<QPushButton *>("submit");
    auto *parentButton = page->findChild<QPushButton *>("parentDirectory");
    QVERIFY(name && submit && parentButton);
    // With no folder chosen yet, the parent defaults to the home directory, shown in native
    // separators in the tooltip.
    QCOMPARE(parentButton->toolTip(), QDir::toNativeSeparators(QDir::homePath()));
    QVERIFY(!submit->isEnabled());
    auto *validation = page->findChild<QLabel *>("validation");
    QCOMPARE(validation->text(), QString());  // nothing typed yet: no message

    // Surrounding spaces do not make the name blank; the name also reaches the create callback
    // untrimmed.
    QTest::keyClicks(name, " My App ");
    QVERIFY(submit->isEnabled());
    QCOMPARE(validation->text(), QString());
    name->selectAll();
    // The "required" message appears only once a name has been typed and cleared, not on a fresh
    // page.
    QTest::keyClick(name, Qt::Key_Backspace);
    QVERIFY(!submit->isEnabled());
    QCOMPARE(validation->text(), QString("project name is required"));
    name->setText(" My App ");

    // Choosing the parent folder; a cancelled choice changes nothing.
    const QString chosen = QDir::toNativeSeparators(platform::Address::fromPath(tmp.path()).path());
    // Each click consumes one queued answer; std::nullopt is a cancelled choice, which leaves the
    // tooltip at the earlier folder.
    dialogs.folderAnswers = {platform::Address::fromPath(tmp.path())};
    parentButton->click();
    QCOMPARE(parentButton->toolTip(), chosen);
    dialogs.folderAnswers = {std::nullopt};
    parentButton->click();
    QCOMPARE(parentButton->toolTip(), chosen);

    QSignalSpy hidden(w.data(), &Wizard::hidden);
    // A successful submit calls create once, hides the wizard, opens the returned folder and shows
    // no error dialog.
    submit->click();
    QCOMPARE(rec.calls, 1);
    QCOMPARE(rec.name, QString(" My App "));  // not trimmed
    QCOMPARE(rec.parent.path(), platform::Address::fromPath(tmp.path()).path());
    QCOMPARE(rec.files.value("main.go"), QString("x"));
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!w->dialog()->isVisible());
    QCOMPARE(rec.opened.size(), 1);
    QCOMPARE(rec.opened.first().name(), QString(" My App "));
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::Error), 0);
  }

  // The wizard opens with the focus in the name entry and no message; the
  // message comes with an attempt to submit an empty name.
  void focusAndMessageAtTheStart() {
    // Checking focus needs a really active window, so the slot activates the dialog and waits for
    // the platform to report it active.
    Created rec;
    QScopedPointer<Wizard> w(detailsWizard("Blank App", rec));
    w->Show(&window);
    w->dialog()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->dialog()));
    auto *name = w->top()->findChild<QLineEdit *>("name");
    QCOMPARE(w->dialog()->focusWidget(), name);
    QCOMPARE(QApplication::focusWidget(), name);
    auto *validation = w->top()->findChild<QLabel *>("validation");
    QCOMPARE(validation->text(), QString());

    // A lone space does not submit or close; Backspace then empties the field.
    QTest::keyClick(name, Qt::Key_Space);  // types a blank; the wizard stays
    QVERIFY(w->dialog()->isVisible());
    QTest::keyClick(name, Qt::Key_Backspace);
    // Return in the name field submits; with an empty name the message appears, create is not
    // called and the wizard stays visible.
    QTest::keyClick(name, Qt::Key_Return);  // submitting an empty name
    QCOMPARE(validation->text(), QString("project name is required"));
    QCOMPARE(rec.calls, 0);
    QVERIFY(w->dialog()->isVisible());
  }

  // The whole chosen folder shows, elided in the middle when it is too long.
  void theParentDirectoryShowsItsWholePath() {
    Created rec;
    QScopedPointer<Wizard> w(detailsWizard("Blank App", rec));
    // A narrow 360x200 wizard forces long paths to be elided; the short "/usr" still shows whole.
    w->Resize(QSize(360, 200));
    w->Show(&window);
    auto *button = w->top()->findChild<QPushButton *>("parentDirectory");
    dialogs.folderAnswers = {platform::Address::fromPath("/usr")};
    button->click();
    QCOMPARE(button->text(), QString("/usr"));

    // Eight 22-character segments add 176 characters below tmp; mkpath makes the chosen folder
    // real on disk.
    const QString deep = tmp.path() + "/" + QString("very-long-folder-name/").repeated(8) + "end";
    QVERIFY(QDir().mkpath(deep));
    dialogs.folderAnswers = {platform::Address::fromPath(deep)};
    button->click();
    QCOMPARE(button->toolTip(), QDir::toNativeSeparators(deep));
    const QString shown = button->text();
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));  // elided...
    // The text keeps the first four characters of the path and the final "end", with U+2026
    // between them, while the tooltip keeps the full native path.
    QVERIFY2(shown.startsWith(deep.left(4)) && shown.endsWith("end"), qPrintable(shown));  // ...in the middle
    QVERIFY(w->dialog()->width() < 600);  // the long path doesn't widen the wizard
  }

  // A failed create shows one error dialog titled with the callback's message, keeps the wizard
  // visible and never calls the open callback.
  void aFailedCreationKeepsTheWizardOpen() {
    Created rec;
    QScopedPointer<Wizard> w(detailsWizard("Blank App", rec, "cannot create folder /x: file exists"));
    w->Show(&window);
    w->top()->findChild<QLineEdit *>("name")->setText("x");
    w->top()->findChild<QPushButton *>("submit")->click();
    QCOMPARE(rec.calls, 1);
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::Error), 1);
    QCOMPARE(dialogs.calls.last().title, QString("cannot create folder /x: file exists"));
    QVERIFY(w->dialog()->isVisible());
    QVERIFY(rec.opened.isEmpty());
  }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot; the moc
// include supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(WizardTest)
#include "wizard_qtest.moc"
