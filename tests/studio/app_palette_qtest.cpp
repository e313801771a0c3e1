/*
 * Tests the palette that edits a project's app metadata. Each test writes a VumoApp.toml into a
 * fresh folder and opens it into a ProjectBinding. It then drives the palette's entries and
 * buttons with key clicks or direct setText calls, and checks the project the binding republishes,
 * the file on disk, the check messages and the fake dialogs that were asked for. A listener on the
 * binding counts project changes, and the callback given to makeAppPalette counts stores of the
 * split positions.
 */
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "fake_dialogs.h"
#include "model/app_metadata.h"
#include "platform/error_log.h"
#include "platform/theme_icons.h"
#include "studio/app_palette.h"
#include "test_support.h"

using namespace tarvex;
using studio::AppPalette;

class AppPaletteTest : public QObject {
  Q_OBJECT

 private:
  // Shared by every test in the run, so each open takes a new numbered subfolder of it.
  QTemporaryDir tmp;
  // Scripted answers for file choices, plus a record of every dialog the palette asked for.
  test::FakeDialogs dialogs;
  std::unique_ptr<model::ProjectBinding> binding;
  std::unique_ptr<AppPalette> palette;
  // Counts calls of the callback passed to makeAppPalette, one per store of the split positions.
  int offsetSaves = 0;
  int projectChanges = 0;
  int folderSerial = 0;

  QString dir;

  // A project folder with the given metadata text, opened into the binding.
  void open(const QByteArray &toml) {
    // The serial keeps folders from earlier tests out of later ones, since the temporary directory
    // lives for the whole run.
    dir = tmp.filePath(QString("p%1").arg(++folderSerial));
    QDir().mkpath(dir);
    test::writeFile(dir + "/VumoApp.toml", toml);
    // Setting the project notifies the listener, so projectChanges is 1 straight after open.
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
  }
  QByteArray toml() const { return test::readFile(dir + "/VumoApp.toml"); }
  // An 8x8 image of one colour encoded as PNG, so tests can compare file bytes or sample the
  // centre pixel (4, 4).
  static QByteArray png(QColor colour) {
    QImage img(8, 8, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
  }

 private slots:
  void init() {
    dialogs = test::FakeDialogs();
    // Each test starts with an empty dialog record and zeroed counters.
    offsetSaves = projectChanges = 0;
    binding = std::make_unique<model::ProjectBinding>();
    palette.reset(studio::makeAppPalette(*binding, &dialogs, nullptr, [this] { ++offsetSaves; }));
    binding->AddListener([this](const model::ProjectPtr &) { ++projectChanges; });
    // Zeroed again once the listener is in place, so only changes made by the test itself are
    // counted.
    projectChanges = 0;
  }
  void cleanup() {
    // The palette is destroyed first because it was built on a reference to the binding.
    palette.reset();
    binding.reset();
  }

  // With no project bound, edits change nothing and create no project.
  void withNoProjectTypingWritesNothing() {
    QTest::keyClicks(palette->nameEntry(), "Ghost");
    QCOMPARE(projectChanges, 0);
    QVERIFY(!binding->GetProject());
  }

  void fillsFromTheProject() {
    open("Website = \"https://x.example\"\n[Details]\n  Name = \"Notes\"\n  ID = \"demo.notes\"\n"
         "  Version = \"1.2.3\"\n  Build = 7\n");
    QCOMPARE(palette->nameEntry()->text(), QString("Notes"));
    QCOMPARE(palette->idEntry()->text(), QString("demo.notes"));
    QCOMPARE(palette->versionEntry()->text(), QString("1.2.3"));
    QVERIFY(!palette->deleteIconButton()->isEnabled());  // no icon
    QCOMPARE(projectChanges, 1);  // filling saved nothing
  }

  // Each key press saves the ID: "a", "ab" and "ab." each show the dot message ("ab." because the
  // dot is at the end), and "ab.c" clears it.
  void typingAnIdSavesEveryLetterAndMarksWithoutBlocking() {
    open("[Details]\n  Name = \"Notes\"\n  Build = 7\n\n[Migrations]\n  vumoDo = true\n");
    projectChanges = 0;
    palette->idEntry()->setFocus();
    const QString id = "ab.c";
    for (int i = 0; i < id.size(); ++i) {
      QTest::keyClick(palette->idEntry(), id.at(i).toLatin1());
      QCOMPARE(binding->GetProject()->Meta.Details.ID, id.left(i + 1));
      QCOMPARE(palette->idMessage(), i < 3 ? QString("App ID should contain \".\"") : QString());
    }
    // One republished project per key press: 4 for "ab.c".
    QCOMPARE(projectChanges, id.size());
    // The split positions are stored once the ID is committed, under it, not
    // under each half-typed one; committing again without a change stores nothing.
    QCOMPARE(offsetSaves, 0);
    // Return commits the ID, which stores the split positions once.
    QTest::keyClick(palette->idEntry(), Qt::Key_Return);
    QCOMPARE(offsetSaves, 1);
    QTest::keyClick(palette->idEntry(), Qt::Key_Return);
    QCOMPARE(offsetSaves, 1);
    // Written in the record's own layout: the table it doesn't hold is gone,
    // the other fields are kept.
    QCOMPARE(toml(), QByteArray("[Details]\n  Name = \"Notes\"\n  ID = \"ab.c\"\n  Build = 7\n"));

    // A name typed and then left is committed as well.
    palette->show();
    // The window must be active for the name entry to lose focus when focus moves to the version
    // entry.
    QVERIFY(QTest::qWaitForWindowActive(palette.get()));
    palette->nameEntry()->setFocus();
    QTest::keyClicks(palette->nameEntry(), "pad");
    QCOMPARE(binding->GetProject()->Meta.Details.Name, QString("Notespad"));
    QCOMPARE(offsetSaves, 1);
    palette->versionEntry()->setFocus();
    // The commit on leaving the entry arrives through events, so it is awaited rather than checked
    // at once.
    QTRY_COMPARE(offsetSaves, 2);
  }

  void versionChecks() {
    open("[Details]\n  Name = \"N\"\n");
    // Empty is accepted; by these cases each part is a single digit, there are exactly three parts
    // joined by dots, and a trailing newline is rejected.
    const std::pair<const char *, bool> cases[] = {
        {"", true}, {"1.0.2", true}, {"1.10.2", false}, {"1x0x2", false}, {"1.0", false}, {"1.0.2\n", false}};
    for (const auto &[text, valid] : cases) {
      palette->versionEntry()->setText(text);
      QCOMPARE(palette->versionMessage().isEmpty(), valid);
      if (!valid) QCOMPARE(palette->versionMessage(), QString("App version should be of form x.y.z"));
      // Saved all the same.
      QCOMPARE(binding->GetProject()->Meta.Details.Version, QString(text));
    }
    // An ID needs a dot that is neither first nor last; hyphens and underscores pass, a space does
    // not.
    const std::pair<const char *, bool> ids[] = {
        {"", true}, {"a.b", true}, {"com.example.app-1_x", true}, {"nodot", false}, {".a", false}, {"a.", false},
        {"a b.c", false}};
    for (const auto &[text, valid] : ids) {
      palette->idEntry()->setText(text);
      QCOMPARE(palette->idMessage().isEmpty(), valid);
    }
  }

  // A check message wraps inside the palette: it never makes the palette
  // (and so the workspace beside it) wider.
  void checkMessagesDontWidenThePalette() {
    open("[Details]\n  Name = \"N\"\n");
    // In a column with room below, as the workspace's App tab holds it.
    QWidget tab;
    // The column belongs to tab, which takes the palette as a child until it is handed back at the
    // end.
    auto *column = new QVBoxLayout(&tab);
    column->addWidget(palette.get());
    column->addStretch(1);
    // Only 20 pixels wider than the palette's minimum, so a long message has to wrap to fit.
    tab.resize(palette->minimumSizeHint().width() + 20, 500);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    const QSize minimum = palette->minimumSizeHint(), hint = palette->sizeHint();
    palette->versionEntry()->setText("1.0");
    palette->idEntry()->setText("nodot");
    QCOMPARE(palette->versionMessage(), QString("App version should be of form x.y.z"));
    // Both width hints stay as they were before the messages appeared.
    QCOMPARE(palette->minimumSizeHint().width(), minimum.width());
    QCOMPARE(palette->sizeHint().width(), hint.width());
    QCoreApplication::processEvents();
    // Shown whole, on as many lines as it takes.
    for (QLabel *message : palette->findChildren<QLabel *>()) {
      if (message->text() != palette->versionMessage() && message->text() != palette->idMessage()) continue;
      QVERIFY(message->isVisible());
      QVERIFY(message->wordWrap());
      // Each message label is at least as tall as its wrapped text needs at its width, so no line
      // is cut off.
      QVERIFY2(message->height() >= message->heightForWidth(message->width()), qPrintable(message->text()));
    }
    palette->setParent(nullptr);  // the fixture owns it
  }

  // Setting the text without typing also saves, and publishes a new project object for the same
  // folder.
  void aNameChangeRepublishesTheProject() {
    open("[Details]\n  Name = \"Old\"\n");
    model::ProjectPtr before = binding->GetProject();
    palette->nameEntry()->setText("New \"name\"");
    QVERIFY(binding->GetProject() != before);
    QCOMPARE(binding->GetProject()->Meta.Details.Name, QString("New \"name\""));
    QCOMPARE(binding->GetProject()->Dir, before->Dir);
    model::VumoApp reread;
    // Reading the file back proves the quotes in the name survived the TOML write.
    QVERIFY(!model::LoadApp(platform::Address::fromPath(dir + "/VumoApp.toml"), reread).failed());
    QCOMPARE(reread.Details.Name, QString("New \"name\""));
  }

  void aFailedSaveShowsTheErrorAndKeepsTheProject() {
    open("[Details]\n  Name = \"Keep\"\n");
    model::ProjectPtr before = binding->GetProject();
    // A folder where the file should be: the write fails.
    QFile::remove(dir + "/VumoApp.toml");
    // A directory at the file's path makes the save fail.
    QDir().mkdir(dir + "/VumoApp.toml");
    palette->nameEntry()->setText("Typed");
    // One error dialog; the binding keeps the old project and the entry keeps the typed text.
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::Error), 1);
    QCOMPARE(binding->GetProject(), before);
    QCOMPARE(palette->nameEntry()->text(), QString("Typed"));
  }

  // The dialog opens in the project folder, accepts only .png, and the chosen file is copied in as
  // Icon.png, which the metadata then names by that relative path.
  void choosingAnIconCopiesItIntoTheProject() {
    open("[Details]\n  Name = \"N\"\n  ID = \"a.b\"\n");
    const QString chosen = tmp.filePath("chosen.png");
    test::writeFile(chosen, png(Qt::red));
    dialogs.fileAnswers = {platform::Address::fromPath(chosen)};
    palette->changeIconButton()->click();
    QCOMPARE(dialogs.count(test::FakeDialogs::Kind::OpenFile), 1);
    QCOMPARE(dialogs.calls.first().open.startIn, platform::Address::fromPath(dir));  // opens in the project
    QCOMPARE(dialogs.calls.first().open.nameEndings, QStringList{".png"});
    QCOMPARE(test::readFile(dir + "/Icon.png"), png(Qt::red));
    QCOMPARE(binding->GetProject()->Meta.Details.Icon, QString("Icon.png"));
    QVERIFY(palette->deleteIconButton()->isEnabled());
    QVERIFY(palette->iconView()->pixmap(Qt::ReturnByValue).toImage().pixelColor(4, 4) == QColor(Qt::red));
    // Choosing an icon stores the split positions once.
    QCOMPARE(offsetSaves, 1);
    QVERIFY(QFile::exists(chosen));  // copied, not moved

    // A cancelled choice changes nothing.
    const int changes = projectChanges;
    // A nullopt answer is a cancelled file dialog.
    dialogs.fileAnswers = {std::nullopt};
    palette->changeIconButton()->click();
    QCOMPARE(projectChanges, changes);
  }

  void removingTheIconDeletesItsFile() {
    platform::ErrorLogCapture log;  // named before the file exists
    open("[Details]\n  Icon = \"Icon.png\"\n  Name = \"N\"\n");
    test::writeFile(dir + "/Icon.png", png(Qt::blue));
    // Opened again now that Icon.png exists, so the palette loads the picture and enables deleting
    // it.
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
    QVERIFY(palette->deleteIconButton()->isEnabled());
    // Zeroed so only the store made by the removal is counted.
    offsetSaves = 0;
    palette->deleteIconButton()->click();
    QVERIFY(!QFile::exists(dir + "/Icon.png"));
    QVERIFY(!palette->deleteIconButton()->isEnabled());
    QCOMPARE(binding->GetProject()->Meta.Details.Icon, QString());
    QVERIFY(palette->iconView()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(offsetSaves, 1);
  }

  void theChangeIconButtonShowsTheContentAddIcon() {
    // The button's icon is compared, rendered at 24 pixels, with the theme's contentAdd icon.
    const QImage shown = palette->changeIconButton()->icon().pixmap(24).toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, platform::themeIcon("contentAdd").pixmap(24).toImage());
  }

  // A name or ID edit republishes the project without decoding the icon
  // again; a new picture is shown at once.
  void anEditKeepsTheIconOnShowUntilItChanges() {
    open("[Details]\n  Icon = \"Icon.png\"\n  Name = \"N\"\n");
    test::writeFile(dir + "/Icon.png", png(Qt::blue));
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
    // The cache key identifies the shown pixmap; an unchanged key means the icon was not decoded
    // again.
    const qint64 before = palette->iconView()->pixmap(Qt::ReturnByValue).cacheKey();
    palette->idEntry()->setText("a.b");
    palette->nameEntry()->setText("Named");
    QCOMPARE(binding->GetProject()->Meta.Details.Name, QString("Named"));
    QCOMPARE(palette->iconView()->pixmap(Qt::ReturnByValue).cacheKey(), before);

    test::writeFile(tmp.filePath("green.png"), png(Qt::green));
    dialogs.fileAnswers = {platform::Address::fromPath(tmp.filePath("green.png"))};
    palette->changeIconButton()->click();
    // A new icon is shown as soon as it is chosen.
    QVERIFY(palette->iconView()->pixmap(Qt::ReturnByValue).toImage().pixelColor(4, 4) == QColor(Qt::green));
    // The same picture written again from outside shows after the next change.
    test::writeFile(dir + "/Icon.png", png(Qt::red));
    palette->versionEntry()->setText("1.0.0");
    QVERIFY(palette->iconView()->pixmap(Qt::ReturnByValue).toImage().pixelColor(4, 4) == QColor(Qt::red));
  }

  // An icon path that leaves the project folder cannot be deleted from the palette, and removeIcon
  // leaves the file alone.
  void anIconOutsideTheFolderIsNeverTouched() {
    const QString outside = tmp.filePath("outside.png");
    test::writeFile(outside, png(Qt::green));
    open("[Details]\n  Icon = \"../outside.png\"\n  Name = \"N\"\n");
    QVERIFY(!palette->deleteIconButton()->isEnabled());
    palette->removeIcon();
    QVERIFY(QFile::exists(outside));
    // An Icon.png that is a link out of the folder is neither written through nor deleted.
    QVERIFY(QFile::link(outside, dir + "/Icon.png"));
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
    test::writeFile(tmp.filePath("new.png"), png(Qt::red));
    dialogs.fileAnswers = {platform::Address::fromPath(tmp.filePath("new.png"))};
    palette->changeIconButton()->click();
    // Choosing a new icon leaves the linked file's bytes as they were.
    QCOMPARE(test::readFile(outside), png(Qt::green));
    palette->removeIcon();
    QVERIFY(QFile::exists(outside));
    QCOMPARE(test::readFile(outside), png(Qt::green));
  }

  // A named icon that is missing is logged when the project is set, and there is nothing to
  // delete.
  void anUnreadableIconIsLogged() {
    open("[Details]\n  Icon = \"missing.png\"\n  Name = \"N\"\n");
    // Made after open and before the second SetProject, so it holds the message from that load.
    platform::ErrorLogCapture log;
    binding->SetProject(model::NewProject(platform::Address::fromPath(dir)));
    QVERIFY(log.contains("failed to read icon data"));
    QVERIFY(!palette->deleteIconButton()->isEnabled());
  }
};

// QTEST_MAIN supplies the application and main; the moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(AppPaletteTest)
#include "app_palette_qtest.moc"
