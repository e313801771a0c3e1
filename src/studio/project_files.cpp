#include "studio/project_files.h"

#include <QFileInfo>
#include <QSet>
#include <QVector>

#include "platform/storage.h"

namespace tarvex::studio {

namespace {

const QString kWindowEnding = QStringLiteral(".gui.json");

bool isSeparator(char32_t r) {
  if (r <= 0x7f) {
    const bool alnum = (r >= '0' && r <= '9') || (r >= 'a' && r <= 'z') || (r >= 'A' && r <= 'Z');
    return !(alnum || r == '_');
  }
  if (QChar::isLetter(r) || QChar::isDigit(r)) return false;
  return QChar::isSpace(r);
}

void fill(const platform::Address &folder, FileTree &files, screenNodeTree &screens, const QString &id,
          QSet<QString> &entered) {
  entered.insert(QFileInfo(folder.path()).canonicalFilePath());
  const auto listing = platform::storage::list(folder);
  if (!listing.ok()) return;
  for (const platform::Address &entry : listing.value()) {
    const QString name = entry.name();
    if (isSkippedProjectFile(name)) continue;
    if (isWindowFile(name)) {
      (void)screens.Append(QString(), entry.toString(), screenItem{screenName(name)});
      continue;
    }
    if (files.Append(id, entry.toString(), entry)) continue;
    if (!platform::storage::canList(entry)) continue;
    const QString canonical = QFileInfo(entry.path()).canonicalFilePath();
    if (canonical.isEmpty() || entered.contains(canonical)) continue;
    fill(entry, files, screens, entry.toString(), entered);
  }
}

}  // namespace

bool isSkippedProjectFile(const QString &name) {
  static const QSet<QString> hidden{QStringLiteral("go.sum"), QStringLiteral("app.theme.go"),
                                    QStringLiteral("app.theme.json"), QStringLiteral("VumoApp.toml"),
                                    QStringLiteral("vendor")};
  return name.startsWith(QLatin1Char('.')) || hidden.contains(name) || name.endsWith(QStringLiteral(".gui.go"));
}

bool isWindowFile(const QString &name) { return name.endsWith(kWindowEnding); }

QString titleCase(const QString &text) {
  QVector<uint> runes = text.toUcs4();
  char32_t prev = ' ';
  for (uint &r : runes) {
    const char32_t current = r;
    if (isSeparator(prev)) r = QChar::toTitleCase(r);
    prev = current;
  }
  return QString::fromUcs4(runes.constData(), runes.size());
}

QString screenName(const QString &fileName) {
  QString base = fileName;
  if (base.endsWith(kWindowEnding)) base.chop(kWindowEnding.size());
  return titleCase(base);
}

void addFilesToTree(const platform::Address &folder, FileTree &files, screenNodeTree &screens, const QString &id) {
  QSet<QString> entered;
  fill(folder, files, screens, id, entered);
}

QString getSplitOffsetKey(const model::Project &project) {
  const model::AppDetails &d = project.Meta.Details;
  return d.ID.isEmpty() ? d.Name : d.ID;
}

QString splitOffsetPreference(const model::Project &project, const QString &side) {
  return QStringLiteral("gui.split.") + getSplitOffsetKey(project) + QLatin1Char('.') + side;
}

}  // namespace tarvex::studio
