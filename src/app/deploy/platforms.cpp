/*
 * Holds the deploy platform tree and the user's chosen targets; branch rows set and summarise
 * their targets through the same table.
 */
#include "app/deploy/platforms.h"

namespace tarvex::app::deploy {

const QList<QPair<QString, QStringList>> &platformBranches() {
  static const QList<QPair<QString, QStringList>> table = {
      {"Windows", {"windows/amd64", "windows/386"}},
      {"macOS", {"darwin/amd64", "darwin/arm64"}},
      {"Android", {"android"}},
      {"iOS", {"ios"}},
      {"Linux", {"linux/amd64", "linux/386", "linux/arm64", "linux/arm"}},
      {"FreeBSD", {"freebsd/amd64", "freebsd/arm64"}},
  };
  return table;
}

QString platformLabel(const QString &id) {
  // Four IDs get fixed labels; others give the text after the first '/', e.g. "linux/arm64" gives
  // "arm64", and an ID without '/', such as "android", stays whole.
  if (id == QLatin1String("darwin/amd64")) return QStringLiteral("Intel processor");
  if (id == QLatin1String("darwin/arm64")) return QStringLiteral("Apple M1/2/3");
  if (id == QLatin1String("windows/amd64")) return QStringLiteral("64 bit");
  if (id == QLatin1String("windows/386")) return QStringLiteral("32 bit");
  const int slash = id.indexOf(QLatin1Char('/'));
  return slash < 0 ? id : id.mid(slash + 1);
}

bool platformDisabled(const QString &id) {
  const QString label = platformLabel(id);
  // Matches both the target "ios", whose label is the whole ID, and the branch name "iOS".
  return label == QLatin1String("ios") || label == QLatin1String("iOS");
}

void ChosenTargets::setTarget(const QString &id, bool chosen) {
  if (platformDisabled(id)) return;
  // Choosing an ID twice keeps one entry; unchoosing removes every copy.
  if (chosen && !list_.contains(id)) list_.append(id);
  if (!chosen) list_.removeAll(id);
}

void ChosenTargets::setBranch(const QString &branch, bool chosen) {
  if (platformDisabled(branch)) return;
  // An unknown branch name changes nothing.
  for (const auto &[name, targets] : platformBranches())
    if (name == branch)
      for (const QString &t : targets) setTarget(t, chosen);
}

ChosenTargets::State ChosenTargets::branchState(const QString &branch) const {
  for (const auto &[name, targets] : platformBranches()) {
    if (name != branch) continue;
    int n = 0;
    for (const QString &t : targets) n += list_.contains(t);
    // E.g. Linux with 2 of its 4 targets chosen is Partial; an unknown branch is Unchecked.
    return n == 0 ? State::Unchecked : n == targets.size() ? State::Checked : State::Partial;
  }
  return State::Unchecked;
}

}  // namespace tarvex::app::deploy
