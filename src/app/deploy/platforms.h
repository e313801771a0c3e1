#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tarvex::app::deploy {

// The platform tree: each branch and its targets, in display order.
const QList<QPair<QString, QStringList>> &platformBranches();

// A row's label: "Intel processor", "64 bit"..., else the text after the first
// "/", else the whole ID.
QString platformLabel(const QString &id);

// The iOS branch and its target can't be chosen.
bool platformDisabled(const QString &id);

// The chosen targets, in the order they were chosen.
class ChosenTargets {
 public:
  enum class State { Unchecked, Partial, Checked };
  const QStringList &list() const { return list_; }
  void setTarget(const QString &id, bool chosen);
  // Applies the state to every target of the branch, in the branch's order.
  void setBranch(const QString &branch, bool chosen);
  State branchState(const QString &branch) const;

 private:
  QStringList list_;
};

}  // namespace tarvex::app::deploy
