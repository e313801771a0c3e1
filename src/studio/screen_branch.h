#pragma once

// The branch of one open window in the "Windows" tree, kept equal to its
// design document: each announced change updates the rows of the objects it
// touched (a label, a container's children), so rows never jump and the
// branch is built whole only when the editor opens.

#include <QHash>
#include <QObject>
#include <QString>

#include "editors/design_document.h"
#include "studio/project_files.h"

namespace tarvex::studio {

class WindowBranch : public QObject {
  Q_OBJECT
 public:
  // Follows the document until either goes; `windowId` is the window node.
  WindowBranch(screenNodeTree &tree, QString windowId, QString fileName, editors::DesignDocument &doc);

  // Builds the whole branch from the document (done by the constructor).
  void fill();
  // The node id of an object's row, or "" when it has none.
  QString nodeOf(const vumo::Object &obj) const;
  const QString &windowId() const { return windowId_; }

 signals:
  // The rows follow a change of the document (emitted after each change).
  void synced(const tarvex::editors::Change &change);
  // A row was added for an inserted or moved object.
  void rowAdded(const QString &id);

 private:
  void follow(const editors::Change &change);
  void syncChildren(const vumo::ObjectPtr &obj);
  void updateValue(const vumo::ObjectPtr &obj);
  void addSubtree(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent, const QString &parentNode, int index);
  void removeNode(const QString &id);
  screenItem valueOf(const vumo::ObjectPtr &obj, const vumo::ObjectPtr &parent) const;

  screenNodeTree &tree_;
  QString windowId_;
  QString fileName_;
  editors::DesignDocument &doc_;
  QHash<QString, QString> nodes_;  // object identity text -> node id
};

}  // namespace tarvex::studio
