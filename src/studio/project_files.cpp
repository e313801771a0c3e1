/*
 * Walks a project folder to fill the explorer's file and screen trees, and derives window names
 * and split-offset preference keys. addFilesToTree sets up one Walk that every recursive fill call
 * shares: the project root for link checks, the folders already entered, the entry count and the
 * report of what was left out. fill filters each entry, counts it, and adds a window or file row.
 * It enters a folder only after the link, repeat and depth checks.
 */
#include "studio/project_files.h"

#include <QPair>
#include <QSet>
#include <QVector>

#include "platform/storage.h"

namespace tarvex::studio {

namespace {

// In ASCII, anything but a letter, digit or "_" separates. Beyond ASCII, only whitespace does, so
// "my-screen" breaks at "-" while "a_b" and "é" continue a word.
bool isSeparator(char32_t r) {
  if (r <= 0x7f) {
    const bool alnum = (r >= '0' && r <= '9') || (r >= 'a' && r <= 'z') || (r >= 'A' && r <= 'Z');
    return !(alnum || r == '_');
  }
  if (QChar::isLetter(r) || QChar::isDigit(r)) return false;
  return QChar::isSpace(r);
}

struct Walk {
  platform::Address project;
  QSet<QPair<quint64, quint64>> entered;
  int entries = 0;
  FillReport report;
};

void fill(const platform::Address &folder, FileTree &files, screenNodeTree &screens, const QString &id, int depth,
          Walk &walk) {
  const auto listing = platform::storage::list(folder);
  if (!listing.ok()) return;
  for (const platform::Address &entry : listing.value()) {
    const QString name = entry.name();
    if (platform::storage::removeStrayTemporary(entry)) continue;
    if (isSkippedProjectFile(name)) continue;
    // Checked before counting, so exactly kMaxTreeEntries entries get rows. After that, every
    // later entry at any level returns here.
    if (walk.entries >= kMaxTreeEntries) {
      walk.report.tooMany = true;
      return;
    }
    ++walk.entries;
    if (isWindowFile(name)) {
      // Fails only for an address that has a row already: that row stays.
      (void)screens.Append(QString(), entry.toString(), screenItem{screenName(name)});
      continue;
    }
    if (files.Append(id, entry.toString(), entry)) continue;
    const platform::storage::Status st = platform::storage::status(entry);
    if (!st.folder) continue;
    if (st.link && !platform::storage::resolvesInside(walk.project, entry)) {
      ++walk.report.linksNotEntered;  // listed, never entered
      continue;
    }
    if (walk.entered.contains({st.device, st.inode})) continue;
    // The top folder is depth 0, so folders down to depth 64 are entered; deeper ones keep their
    // row but get no children.
    if (depth + 1 > kMaxFolderDepth) {
      walk.report.tooDeep = true;
      continue;
    }
    // Marked before recursing, so a link inside this folder that leads back to it is caught.
    walk.entered.insert({st.device, st.inode});
    fill(entry, files, screens, entry.toString(), depth + 1, walk);
  }
}

}  // namespace

bool isSkippedProjectFile(const QString &name) {
  static const QSet<QString> hidden{QStringLiteral("go.sum"), QStringLiteral("app.theme.go"),
                                    QStringLiteral("app.theme.json"), QStringLiteral("VumoApp.toml"),
                                    QStringLiteral("vendor")};
  return name.startsWith(QLatin1Char('.')) || hidden.contains(name) || name.endsWith(QStringLiteral(".gui.go"));
}

bool isWindowFile(const QString &name) { return name.endsWith(kWindowFileEnding); }

// prev starts as a space so the first character is raised, and it keeps the unconverted character.
// Working on UCS-4 treats a character outside the BMP as one.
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
  if (base.endsWith(kWindowFileEnding)) base.chop(kWindowFileEnding.size());
  return titleCase(base);
}

// The parts are joined by "; ", the first letter is raised, and a period is added.
QString FillReport::note() const {
  QStringList parts;
  if (tooDeep) parts << QStringLiteral("folders nested more than %1 deep are not opened").arg(kMaxFolderDepth);
  if (tooMany) parts << QStringLiteral("only the first %1 files are listed").arg(kMaxTreeEntries);
  if (linksNotEntered > 0)
    parts << QStringLiteral("%1 folder link(s) leading out of the project are not opened").arg(linksNotEntered);
  if (parts.isEmpty()) return {};
  QString text = parts.join(QStringLiteral("; "));
  text[0] = text[0].toUpper();
  return text + QLatin1Char('.');
}

FillReport addFilesToTree(const platform::Address &folder, FileTree &files, screenNodeTree &screens,
                          const QString &id, const platform::Address &project) {
  Walk walk;
  walk.project = project.isEmpty() ? folder : project;
  const platform::storage::Status top = platform::storage::status(folder);
  if (top.present) walk.entered.insert({top.device, top.inode});
  fill(folder, files, screens, id, 0, walk);
  return walk.report;
}

// E.g. a project with no ID and the name "Demo" gives "gui.split.Demo.left" for the left side.
QString getSplitOffsetKey(const model::Project &project) {
  const model::AppDetails &d = project.Meta.Details;
  return d.ID.isEmpty() ? d.Name : d.ID;
}

QString splitOffsetPreference(const model::Project &project, const QString &side) {
  return QStringLiteral("gui.split.") + getSplitOffsetKey(project) + QLatin1Char('.') + side;
}

}  // namespace tarvex::studio
