#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/project.h"
#include "model/project_binding.h"
#include "platform/address.h"
#include "platform/dialogs.h"

namespace tarvex::studio {

// The "App" palette: the open project's name, ID, version and icon. Every
// change is written to VumoApp.toml at once and the project is read back and
// republished through the binding.
class AppPalette : public QWidget {
  Q_OBJECT
 public:
  // `saveOffsets` stores the split positions under the project's (possibly
  // new) key: after a save of the metadata from an entry once its text is
  // committed (Return or leaving the entry), and after an icon change.
  AppPalette(model::ProjectBinding &binding, platform::Dialogs *dialogs, QWidget *window,
             std::function<void()> saveOffsets, QWidget *parent = nullptr);

  // The entries' checks: they mark the entry and show a message, never stop a save.
  static const QRegularExpression &idPattern();
  static const QRegularExpression &versionPattern();

  // Writes the metadata from the palette's state and republishes the project;
  // whether it was written.
  bool saveMeta();
  // Copies a PNG chosen in a file dialog (opening in the project folder) to
  // the project's Icon.png and saves.
  void chooseIcon();
  // Deletes the icon file and saves the metadata without an icon.
  void removeIcon();

  QLineEdit *nameEntry() const { return name_; }
  QLineEdit *idEntry() const { return id_; }
  QLineEdit *versionEntry() const { return version_; }
  // The check message under an entry; empty while its text passes.
  QString idMessage() const { return idMessage_->text(); }
  QString versionMessage() const { return versionMessage_->text(); }
  QPushButton *changeIconButton() const { return changeIcon_; }
  QPushButton *deleteIconButton() const { return deleteIcon_; }
  QLabel *iconView() const { return icon_; }
  const QString &iconPath() const { return iconPath_; }

 signals:
  // The palette wrote or deleted a file of the project (its Icon.png).
  void fileWritten(const platform::Address &file);
  void fileRemoved(const platform::Address &file);

 private:
  void fill(const model::ProjectPtr &project);
  void saveMetaAndOffsets();
  void showIcon(const std::optional<platform::ImageResource> &resource);
  void check(QLineEdit *entry, QLabel *message, const QRegularExpression &pattern, const QString &text);

  model::ProjectBinding &binding_;
  platform::Dialogs *dialogs_;
  QPointer<QWidget> window_;
  std::function<void()> saveOffsets_;

  model::ProjectPtr project_;
  QString iconPath_;
  platform::Address iconAddress_;
  std::optional<QByteArray> shownIcon_;  // the bytes of the picture on show
  bool filling_ = false;
  bool offsetsPending_ = false;  // an entry's edit was saved; its offsets wait for the commit

  QLineEdit *name_;
  QLineEdit *id_;
  QLineEdit *version_;
  QLabel *idMessage_;
  QLabel *versionMessage_;
  QPushButton *changeIcon_;
  QLabel *icon_;
  QPushButton *deleteIcon_;
};

// The palette for the workspace's binding, registered as its listener.
AppPalette *makeAppPalette(model::ProjectBinding &binding, platform::Dialogs *dialogs, QWidget *window,
                           std::function<void()> saveOffsets);

}  // namespace tarvex::studio
