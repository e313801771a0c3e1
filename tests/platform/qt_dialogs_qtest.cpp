/*
 * Drives QtDialogs through a live QApplication. Each slot opens a form, confirm, custom or colour
 * dialog with a result callback and finds it as the visible top-level QDialog. It then acts on the
 * dialog's widgets or keys and checks what the callback got and how the dialog was laid out. Forms
 * enable their confirm button only while entries pass their pattern, and they return entry values
 * in order. Cancelling a dialog reports false or no value, and custom dialogs return a handle
 * whose hide() closes them.
 */
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/dialogs.h"
#include "text_ink.h"

using namespace tarvex::platform;

class QtDialogsTest : public QObject {
  Q_OBJECT

  static QDialog *openDialog() {
    // Returns the first visible top-level dialog, or nullptr when none is shown.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) return d;
    return nullptr;
  }

 private slots:
  void formConfirmFollowsTheValidatorAndReturnsValues() {
    QtDialogs dialogs;
    FormDialog form{"Create Action", "Create", "Cancel", {}};
    FormEntry id;
    id.label = "Action ID";
    id.placeholder = "buttonTap";
    // Either empty, or a letter or underscore followed by letters, digits and underscores.
    id.pattern = "^$|^[a-zA-Z_][a-zA-Z0-9_]*$";
    id.invalidMessage = "Invalid action ID";
    FormEntry kind;
    kind.kind = FormEntry::Kind::Select;
    kind.label = "Type";
    kind.options = QStringList{"Label", "Entry"};
    kind.text = "Entry";
    form.entries = {id, kind};

    std::optional<std::pair<bool, QStringList>> answer;
    // No parent window is given; the callback fires when the dialog is answered.
    dialogs.showForm(form, [&](bool ok, QStringList values) { answer = {ok, values}; }, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Create Action"));
    auto *edit = d->findChild<QLineEdit *>();
    auto *box = d->findChild<QDialogButtonBox *>();
    QVERIFY(edit && box);
    QPushButton *create = nullptr;
    // The confirm button is found by its label among the button box's buttons.
    for (QAbstractButton *b : box->buttons())
      if (b->text() == "Create") create = qobject_cast<QPushButton *>(b);
    QVERIFY(create);

    QVERIFY(create->isEnabled());  // empty matches "^$"
    edit->setText("1tap");
    // "1tap" starts with a digit and "on tap" holds a space, so neither matches.
    QVERIFY(!create->isEnabled());
    edit->setText("on tap");
    QVERIFY(!create->isEnabled());
    edit->setText("onTap_2");
    QVERIFY(create->isEnabled());
    create->click();
    QVERIFY(answer.has_value());
    QCOMPARE(answer->first, true);
    // Values come in entry order, with the select giving its chosen option's text.
    QCOMPARE(answer->second, QStringList({"onTap_2", "Entry"}));
  }

  // A select with nothing chosen paints its placeholder.
  void formSelectPaintsItsPlaceholder() {
    QtDialogs dialogs;
    FormEntry kind;
    kind.kind = FormEntry::Kind::Select;
    kind.label = "Type";
    kind.options = QStringList{"Label", "Entry"};
    kind.placeholder = "(Select one)";
    dialogs.showForm(FormDialog{"Add", "Add", "Cancel", {kind}}, [](bool, QStringList) {}, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    auto *list = d->findChild<QComboBox *>();
    QVERIFY(list);
    // -1 means no option is chosen, which is when the placeholder shows.
    QCOMPARE(list->currentIndex(), -1);
    const int ink = tarvex::test::labelInk(*list);
    list->setPlaceholderText(" ");
    // A one-space placeholder serves as the blank baseline: it paints no ink, while the real
    // placeholder paints more than 20.
    const int blank = tarvex::test::labelInk(*list);
    // Rejected before the checks so that a failing check doesn't leave the dialog open.
    d->reject();
    QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
    QCOMPARE(blank, 0);
  }

  void cancelledFormAndConfirmReportFalse() {
    QtDialogs dialogs;
    std::optional<bool> formAnswer;
    dialogs.showForm(FormDialog{"Add new file", "Add", "Cancel", {FormEntry{}}},
                     [&](bool ok, QStringList) { formAnswer = ok; }, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    d->reject();
    QCOMPARE(formAnswer, std::optional<bool>(false));

    std::optional<bool> confirmed;
    // A confirm dialog cancelled the same way answers false.
    dialogs.confirm("Delete", "Really?", [&](bool yes) { confirmed = yes; }, nullptr);
    d = openDialog();
    QVERIFY(d);
    d->reject();
    QCOMPARE(confirmed, std::optional<bool>(false));
  }

  // A small form or custom dialog is still wide enough for its whole title.
  void dialogsAreWideEnoughForTheirTitle() {
    const QString title = "Add a new screen to the project's windows";
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Width of the title set in the bold application font; each dialog must be wider than this.
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
    const std::function<void(QtDialogs &)> shows[] = {
        [&](QtDialogs &d) {
          FormEntry name;
          name.label = "Name";
          d.showForm(FormDialog{title, "Add", "Cancel", {name}}, [](bool, QStringList) {}, nullptr);
        },
        [&](QtDialogs &d) { d.showCustom(CustomDialog{title, {}, new QLabel("Name"), {}}, nullptr); },
    };
    for (const auto &show : shows) {
      QtDialogs dialogs;
      show(dialogs);
      QDialog *d = openDialog();
      QVERIFY(d);
      const int width = d->width();
      // Closed before the check so that a failure leaves nothing open for the next show.
      d->close();
      QVERIFY2(width > titleWidth, qPrintable(QString::number(width)));
    }
  }

  void customDialogHidesOnRequest() {
    QtDialogs dialogs;
    auto handle = dialogs.showCustom(CustomDialog{"Building...", {}, new QWidget, {}}, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QString("Building..."));
    // No buttons were given, so the dialog has no button box.
    QVERIFY(d->findChildren<QDialogButtonBox *>().isEmpty());
    handle->hide();
    QVERIFY(!openDialog());
    handle->hide();  // hiding again, after the dialog is gone, is harmless
  }

  // The content's focus proxy has the first focus and its default button is
  // the dialog's, though another button comes before both.
  void customDialogStartsOnTheContentsFocusProxy() {
    QtDialogs dialogs;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *cancel = new QPushButton("Cancel");
    auto *field = new QLineEdit;
    auto *deploy = new QPushButton("Deploy");
    deploy->setDefault(true);  // before the button is in the dialog
    layout->addWidget(cancel);
    layout->addWidget(field);
    layout->addWidget(deploy);
    content->setFocusProxy(field);
    int cancelled = 0, deployed = 0;
    connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    connect(deploy, &QPushButton::clicked, [&] { ++deployed; });
    auto handle = dialogs.showCustom(CustomDialog{"Deploy App", {}, content, {}}, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    // The first focus goes to field, the content's focus proxy, not to Cancel, which comes first
    // in the layout.
    QCOMPARE(d->focusWidget(), static_cast<QWidget *>(field));
    // Return presses the button made default, not the first one.
    QVERIFY(deploy->isDefault());
    QVERIFY(!cancel->isDefault());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(deployed, 1);
    QCOMPARE(cancelled, 0);
    handle->hide();
  }

  // A message that appears under an entry once the dialog is up is shown
  // whole: the dialog widens for it, as it does for its title.
  void formMessagesAreNotCut() {
    QtDialogs dialogs;
    FormEntry id;
    id.label = "Action ID";
    id.validate = [](const QString &text) {
      return text.isEmpty() ? QString() : "The window already has a method called " + text;
    };
    dialogs.showForm(FormDialog{"Create Action", "Create", "Cancel", {id}}, [](bool, QStringList) {}, nullptr);
    QDialog *d = openDialog();
    QVERIFY(d);
    // Waits until the dialog is on screen so that its layout and sizes are real.
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto *hint = d->findChild<QLabel *>("formHint");
    QVERIFY(hint);
    // A non-empty entry makes validate return a message, which is shown in the "formHint" label.
    d->findChild<QLineEdit *>()->setText("setupActionsForTheWholeWindow");
    // Lets the dialog lay itself out again for the new message.
    QCoreApplication::processEvents();
    QVERIFY(hint->isVisible());
    const int needed = hint->fontMetrics().horizontalAdvance(hint->text());
    QVERIFY2(hint->contentsRect().width() >= needed,
             qPrintable(QString("%1 < %2").arg(hint->contentsRect().width()).arg(needed)));
    // The hint's rectangle in the dialog's coordinates, taken before the dialog is closed.
    const QRect shown(hint->mapTo(d, QPoint()), hint->size());
    d->close();
    QVERIFY(d->rect().contains(shown));
  }

  // Escape inside the picker cancels the whole dialog (the picker never goes
  // blank under a live OK button); Cancel gives nothing, OK the colour shown.
  void colorPickerEscapeCancelsAndOkGivesTheColourShown() {
    QtDialogs dialogs;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    struct Case {
      const char *what;
      std::function<void(QDialog *, QColorDialog *)> act;
      std::optional<QColor> expected;
    };
    // A colour that isn't fully opaque, so comparing rgba() below checks alpha too.
    const QColor shown(0x12, 0x34, 0x56, 0x78);
    const Case cases[] = {
        {"escape",
         [](QDialog *, QColorDialog *picker) {
           // Escape goes to whichever picker widget has focus, or to the picker itself.
           QWidget *focus = picker->focusWidget() ? picker->focusWidget() : picker;
           QTest::keyClick(focus, Qt::Key_Escape);
         },
         std::nullopt},
        {"cancel",
         [](QDialog *d, QColorDialog *) {
           d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
         },
         std::nullopt},
        {"ok",
         [shown](QDialog *d, QColorDialog *picker) {
           picker->setCurrentColor(shown);
           // OK after setting the colour must answer with exactly that colour.
           d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
         },
         shown},
    };
    for (const Case &c : cases) {
      int answers = 0;
      std::optional<QColor> answer;
      dialogs.pickColor(ColorDialog{"Choose primary Color", {}, QColor(Qt::red)},
                        [&](std::optional<QColor> picked) {
                          ++answers;
                          answer = picked;
                        },
                        &window);
      QDialog *d = openDialog();
      QVERIFY2(d, c.what);
      QVERIFY(QTest::qWaitForWindowExposed(d));
      auto *picker = d->findChild<QColorDialog *>();
      QVERIFY(picker && picker->isVisible());
      // QPointer becomes null if the dialog is deleted while acting, so the check below never
      // touches a freed dialog.
      QPointer<QDialog> open = d;
      c.act(d, picker);
      QCoreApplication::processEvents();
      QVERIFY2(!open || !open->isVisible(), c.what);
      // Each case answers exactly once.
      QCOMPARE(answers, 1);
      QCOMPARE(answer.has_value(), c.expected.has_value());
      if (c.expected) QCOMPARE(answer->rgba(), c.expected->rgba());
      // Deletes dialogs queued for deferred deletion before the next case opens its own.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
};

// QTEST_MAIN makes the QApplication and runs each private slot as a test.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_qtest.moc"
