/*
 * Backs the button "OnTapped" row. It scans the project's main.go, preferring the text of its open
 * tab, for the window struct's methods, and fills a SelectBox with them between the two fixed
 * entries. A choice becomes property text through the setAction callback. The create entry reads
 * main.go again and asks for a name in a form dialog checked by actionIdProblem. It then stores
 * "g.<name>", shows the name in the list, and appends actionStub's method through appendAction.
 */
#include "editors/button_actions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

#include "editors/editor.h"
#include "editors/ui.h"
#include "guibuilder/go_names.h"
#include "platform/dialogs.h"
#include "platform/select_box.h"
#include "platform/storage.h"

namespace tarvex::editors {

namespace storage = platform::storage;

namespace {

constexpr int kMaxLine = 64 * 1024;
// Accepts the empty ID or an ASCII identifier. Both the dialog's pattern and actionIdProblem use
// it, so the two reject the same text.
const QString kIdPattern = QStringLiteral("^$|^[a-zA-Z_][a-zA-Z0-9_]*$");

// Calls `fn` with each line of the text (without its line break) until a
// line longer than kMaxLine, or until `fn` returns false.
template <typename Fn>
void forEachLine(const QByteArray &text, Fn fn) {
  // Empty text never calls fn, and a final line feed adds no extra empty line, because start then
  // equals the size. A "\r" before the "\n" is dropped. A line over kMaxLine ends the whole walk,
  // so nothing after it is seen.
  int start = 0;
  while (start < text.size()) {
    int end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    if (end - start > kMaxLine) return;
    int lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    fn(QString::fromUtf8(text.constData() + start, lineEnd - start));
    start = end + 1;
  }
}

}  // namespace

QString localisedNone() { return QCoreApplication::translate("tarvex", "(No action)"); }
QString localisedCreate() { return QCoreApplication::translate("tarvex", "(Create action)"); }

QStringList actionMethods(const QByteArray &mainGo, const QString &structName) {
  // The struct name is escaped: it is text to find, not a pattern.
  const QRegularExpression re(QStringLiteral("func \\(g \\*") + QRegularExpression::escape(structName) +
                              QStringLiteral("\\) ([a-zA-Z][a-zA-Z0-9]*)\\(\\)"));
  QStringList names;
  // match searches anywhere in the line, so text before "func" is allowed. The spacing, the
  // receiver "g", the pointer and the empty parameter list must be exactly as written, so "func (g
  // Win) run()" and "func (g *Win) run(x int)" are not listed.
  forEachLine(mainGo, [&](const QString &line) {
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch()) return;
    const QString name = m.captured(1);
    if (name == QLatin1String("main") || name == QLatin1String("setupActions")) return;
    names << name;
  });
  return names;
}

QStringList structMethods(const QByteArray &mainGo, const QString &structName) {
  // Looser than actionMethods: it allows any receiver name or none, an optional pointer, any
  // whitespace and Unicode letters. It matches over the whole text rather than line by line, so
  // the name check sees every method of the struct.
  const QRegularExpression re(QStringLiteral("func\\s*\\(\\s*(?:[\\p{L}_][\\p{L}\\p{N}_]*\\s*)?\\*?\\s*") +
                                  QRegularExpression::escape(structName) +
                                  QStringLiteral("\\s*\\)\\s*([\\p{L}_][\\p{L}\\p{N}_]*)"),
                              QRegularExpression::UseUnicodePropertiesOption);
  QStringList names;
  QRegularExpressionMatchIterator it = re.globalMatch(QString::fromUtf8(mainGo));
  while (it.hasNext()) names << it.next().captured(1);
  return names;
}

QString actionStub(const QString &structName, const QString &id) {
  // The leading line feed puts the method on its own line even when main.go doesn't end with one.
  // For example, Win and save give "\nfunc (g *Win) save() {\n}\n".
  return QStringLiteral("\nfunc (g *%1) %2() {\n}\n").arg(structName, id);
}

QString actionIdProblem(const QString &id, const QStringList &existingMethods) {
  // An empty ID is no problem, because the dialog's callback treats an empty name as creating
  // nothing.
  if (id.isEmpty()) return {};
  static const QRegularExpression re(kIdPattern);
  const std::string name = id.toStdString();
  // "_" matches the pattern but is rejected separately. makeUI and makeWindow are rejected even
  // when they are absent from existingMethods.
  if (!re.match(id).hasMatch() || id == QLatin1String("_") || guibuilder::isGoKeyword(name))
    return QStringLiteral("Invalid action ID");
  if (existingMethods.contains(id) || id == QLatin1String("makeUI") || id == QLatin1String("makeWindow"))
    return QStringLiteral("The window already has a method called ") + id;
  return {};
}

QString currentAction(const QString &onTapped) {
  const std::string method = guibuilder::actionMethodName(onTapped.toStdString());
  return method.empty() ? localisedNone() : QString::fromStdString(method);
}

platform::Result<platform::Address> mainGoOf(UI &ui) {
  const model::ProjectPtr project = ui.Project().GetProject();
  if (!project) return platform::Error(QStringLiteral("no project is open"));
  return storage::child(project->Dir, QStringLiteral("main.go"));
}

namespace {

// main.go as the studio has it: the text of its open tab, else the file.
platform::Result<QByteArray> readMainGo(UI &ui, const platform::Address &mainGo) {
  // An open tab's text is preferred, so unsaved edits count. A tab with no text falls back to
  // reading the file.
  if (Editor *open = ui.OpenEditor(mainGo))
    if (const std::optional<QString> text = open->Text()) return text->toUtf8();
  return storage::readAll(mainGo);
}

}  // namespace

platform::Error appendAction(UI &ui, const platform::Address &mainGo, const QString &stub) {
  // When no tab is open or AppendText returns false, the file itself is appended to. That write is
  // confined to the project directory when a project is open.
  if (Editor *open = ui.OpenEditor(mainGo); open && open->AppendText(stub)) return {};
  storage::WriteOptions options;
  if (const model::ProjectPtr project = ui.Project().GetProject()) options.within = project->Dir;
  auto file = storage::openAppender(mainGo, options);
  if (!file.ok()) return file.error();
  const QByteArray bytes = stub.toUtf8();
  // A short write or a failed flush is reported as an error that carries the device's message.
  if (file.value()->write(bytes) != bytes.size() || !file.value()->flush())
    return platform::Error(QStringLiteral("failed to append to ") + mainGo.path() + QStringLiteral(": ") +
                           file.value()->errorString());
  return {};
}

QComboBox *makeButtonActions(UI &ui, const QString &structName, const QString &onTapped,
                             std::function<void(const QString &)> setAction) {
  auto mainGo = mainGoOf(ui);
  // Either failure returns nullptr before any widget is created.
  if (!mainGo.ok()) return nullptr;
  auto text = readMainGo(ui, mainGo.value());
  if (!text.ok()) return nullptr;

  QStringList options{localisedNone()};
  options += actionMethods(text.value(), structName);
  options << localisedCreate();
  auto *list = new platform::SelectBox;
  list->setObjectName(QStringLiteral("onTappedList"));
  list->addItems(options);
  list->setPlaceholderText(QStringLiteral("(Select one)"));
  // Showing the current action is no change.
  list->setCurrentIndex(options.indexOf(currentAction(onTapped)));

  const platform::Address file = mainGo.value();
  // The callback lives in a shared_ptr, so the activated handler and the dialog callback, both
  // copied lambdas, call one and the same function object.
  auto set = std::make_shared<std::function<void(const QString &)>>(std::move(setAction));
  // activated fires only on a user's choice, never on the setCurrentIndex calls made here and in
  // the dialog callback. The list is the connection's context, so the connection ends when the
  // list is destroyed.
  QObject::connect(list, QOverload<int>::of(&QComboBox::activated), list,
                   [&ui, list, file, structName, set](int index) {
    const QString chosen = list->itemText(index);
    if (chosen == localisedNone()) {
      (*set)(QString());
      return;
    }
    // Any other entry is a method name and becomes "g." plus that name; for example, save gives
    // "g.save".
    if (chosen != localisedCreate()) {
      (*set)(QStringLiteral("g.") + chosen);
      return;
    }
    platform::Dialogs *dialogs = ui.Dialogs();
    if (!dialogs) return;
    // main.go is read again so the clash check uses the methods present at the moment of choosing.
    // If the read fails, the method list is empty and only the fixed names are checked.
    auto existing = readMainGo(ui, file);
    const QStringList methods = existing.ok() ? structMethods(existing.value(), structName) : QStringList();
    platform::FormEntry id;
    id.label = QStringLiteral("Action ID");
    id.placeholder = QStringLiteral("buttonTap");
    id.pattern = kIdPattern;
    id.invalidMessage = QStringLiteral("Invalid action ID");
    id.validate = [methods](const QString &text) { return actionIdProblem(text, methods); };
    platform::FormDialog form{QStringLiteral("Create Action"), QStringLiteral("Create"), QStringLiteral("Cancel"),
                              {id}, 100};
    // The QPointer turns null if the list is destroyed while the dialog is open, and the callback
    // then skips updating the list.
    QPointer<platform::SelectBox> shown(list);
    dialogs->showForm(
        form,
        [&ui, shown, file, structName, set, methods](bool confirmed, const QStringList &values) {
          // Cancelling, an empty name, or a name that fails the check all clear the action to "".
          // The check runs again on the value that comes back from the dialog.
          const QString name = confirmed ? values.value(0) : QString();
          if (name.isEmpty() || !actionIdProblem(name, methods).isEmpty()) {
            (*set)(QString());
            return;
          }
          (*set)(QStringLiteral("g.") + name);
          if (shown) {
            // The list shows the new name as its choice without taking it
            // among its options.
            const QSignalBlocker quiet(shown.data());
            // Index -1 together with the shown text displays the name without adding an item. The
            // blocker keeps both changes from emitting the list's signals.
            shown->setCurrentIndex(-1);
            shown->setShownText(name);
          }
          // The property is set before the stub is appended. A failed append is shown through
          // showFailure, and the property keeps the new name.
          showFailure(ui, appendAction(ui, file, actionStub(structName, name)));
        },
        ui.Window());
  });
  return list;
}

}  // namespace tarvex::editors
