#include "studio/app_palette.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "model/app_metadata.h"
#include "platform/error_log.h"
#include "platform/storage.h"
#include "platform/theme_icons.h"

namespace tarvex::studio {

namespace storage = platform::storage;
using platform::Address;
using platform::Error;

namespace {

const char kIdMessage[] = "App ID should contain \".\"";
const char kVersionMessage[] = "App version should be of form x.y.z";

// An entry with its check message underneath.
QWidget *withMessage(QLineEdit *entry, QLabel *message) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(entry);
  message->setStyleSheet(QStringLiteral("color: #f44336;"));
  // The message wraps to the entry's width and never asks for more.
  message->setWordWrap(true);
  message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  message->hide();
  layout->addWidget(message);
  return box;
}

}  // namespace

const QRegularExpression &AppPalette::idPattern() {
  static const QRegularExpression re(QStringLiteral("\\A(?:|[a-zA-Z0-9_-]+\\.[a-zA-Z0-9_.-]+)\\z"));
  return re;
}

const QRegularExpression &AppPalette::versionPattern() {
  static const QRegularExpression re(QStringLiteral("\\A(?:|[0-9]\\.[0-9]\\.[0-9])\\z"));
  return re;
}

AppPalette::AppPalette(model::ProjectBinding &binding, platform::Dialogs *dialogs, QWidget *window,
                       std::function<void()> saveOffsets, QWidget *parent)
    : QWidget(parent), binding_(binding), dialogs_(dialogs), window_(window), saveOffsets_(std::move(saveOffsets)) {
  auto *form = new QFormLayout(this);
  name_ = new QLineEdit(this);
  id_ = new QLineEdit(this);
  version_ = new QLineEdit(this);
  idMessage_ = new QLabel(this);
  versionMessage_ = new QLabel(this);
  form->addRow(QStringLiteral("Name"), name_);
  form->addRow(QStringLiteral("ID"), withMessage(id_, idMessage_));
  form->addRow(QStringLiteral("Version"), withMessage(version_, versionMessage_));

  // The icon area: the add button fills it, the image lies over it (taps pass
  // through to the button), the delete button sits at the bottom right.
  auto *area = new QWidget(this);
  auto *grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  changeIcon_ = new QPushButton(area);
  changeIcon_->setIcon(platform::themeIcon(QStringLiteral("contentAdd")));
  changeIcon_->setMinimumSize(64, 64);
  changeIcon_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  icon_ = new QLabel(area);
  icon_->setMinimumSize(64, 64);
  icon_->setAlignment(Qt::AlignCenter);
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  deleteIcon_ = new QPushButton(area);
  deleteIcon_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  deleteIcon_->setStyleSheet(QStringLiteral("background-color: #f44336;"));  // danger
  deleteIcon_->setEnabled(false);
  grid->addWidget(changeIcon_, 0, 0);
  grid->addWidget(icon_, 0, 0);
  grid->addWidget(deleteIcon_, 0, 0, Qt::AlignBottom | Qt::AlignRight);
  form->addRow(QStringLiteral("Icon"), area);

  auto onEdit = [this](QLineEdit *entry, QLabel *message, const QRegularExpression *pattern) {
    connect(entry, &QLineEdit::textChanged, this, [this, entry, message, pattern](const QString &text) {
      if (pattern) check(entry, message, *pattern, text);
      // Filled from the project, or no project yet: nothing to write.
      if (!filling_ && project_ && saveMeta()) offsetsPending_ = true;
    });
    // The split positions are stored under the project's key (its ID, else its
    // name) once the text is committed, not under every half-typed key.
    connect(entry, &QLineEdit::editingFinished, this, [this] {
      if (!offsetsPending_) return;
      offsetsPending_ = false;
      if (saveOffsets_) saveOffsets_();
    });
  };
  onEdit(name_, nullptr, nullptr);
  onEdit(id_, idMessage_, &idPattern());
  onEdit(version_, versionMessage_, &versionPattern());
  connect(changeIcon_, &QPushButton::clicked, this, &AppPalette::chooseIcon);
  connect(deleteIcon_, &QPushButton::clicked, this, &AppPalette::removeIcon);

  QPointer<AppPalette> self(this);
  // The binding may outlive the palette: the listener checks it is still there.
  binding_.AddListener([self](const model::ProjectPtr &p) {
    if (self) self->fill(p);
  });
}

void AppPalette::check(QLineEdit *entry, QLabel *message, const QRegularExpression &pattern, const QString &text) {
  const bool valid = pattern.match(text).hasMatch();
  message->setText(valid ? QString() : QString::fromLatin1(message == idMessage_ ? kIdMessage : kVersionMessage));
  message->setVisible(!valid);
  entry->setStyleSheet(valid ? QString() : QStringLiteral("QLineEdit { border: 1px solid #f44336; }"));
}

void AppPalette::fill(const model::ProjectPtr &project) {
  if (!project) return;
  project_ = project;
  const model::AppDetails &d = project->Meta.Details;
  filling_ = true;
  // Unchanged texts are left alone, so the cursor stays where the user types.
  auto set = [](QLineEdit *entry, const QString &text) {
    if (entry->text() != text) entry->setText(text);
  };
  set(name_, d.Name);
  set(id_, d.ID);
  set(version_, d.Version);
  filling_ = false;
  check(id_, idMessage_, idPattern(), id_->text());
  check(version_, versionMessage_, versionPattern(), version_->text());

  iconPath_ = d.Icon;
  const model::AppIcon icon = project->Meta.IconResource();
  iconAddress_ = icon.address;
  if (!icon.resource && icon.error) platform::logError(QStringLiteral("failed to read icon data"), icon.error);
  showIcon(icon.resource);
  deleteIcon_->setEnabled(icon.resource.has_value());
}

void AppPalette::showIcon(const std::optional<platform::ImageResource> &resource) {
  // The same picture as on show (a name or ID edit) is not decoded again.
  const QByteArray bytes = resource ? resource->content : QByteArray();
  if (shownIcon_ && *shownIcon_ == bytes) return;
  shownIcon_ = bytes;
  QPixmap pixmap;
  if (resource) pixmap = QPixmap::fromImage(resource->image());
  if (pixmap.isNull()) {
    icon_->clear();
  } else {
    icon_->setPixmap(pixmap.scaled(icon_->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  icon_->update();
  changeIcon_->update();
}

bool AppPalette::saveMeta() {
  if (!project_) return false;
  auto file = storage::child(project_->Dir, QStringLiteral("VumoApp.toml"));
  model::VumoApp record = project_->Meta;
  record.Details.Name = name_->text();
  record.Details.ID = id_->text();
  record.Details.Version = version_->text();
  record.Details.Icon = iconPath_;
  const Error e = file.ok() ? model::SaveApp(file.value(), record) : file.error();
  if (e) {
    if (dialogs_) dialogs_->showError(e, window_);
    return false;
  }
  const model::ProjectPtr next = model::NewProject(project_->Dir);
  project_ = next;
  binding_.SetProject(next);
  return true;
}

void AppPalette::saveMetaAndOffsets() {
  if (!saveMeta()) return;
  offsetsPending_ = false;
  if (saveOffsets_) saveOffsets_();
}

void AppPalette::chooseIcon() {
  if (!project_ || !dialogs_) return;
  QPointer<AppPalette> self(this);
  const model::ProjectPtr project = project_;
  dialogs_->openFile(
      platform::OpenDialog{QStringLiteral("Open"), project_->Dir, {QStringLiteral(".png")}},
      [self, project](std::optional<Address> chosen, Error error) {
        if (!self || error || !chosen || self->project_ != project) return;
        auto bytes = storage::readAll(*chosen);
        if (!bytes.ok()) return;
        // The icon always lands in the project's own Icon.png.
        auto target = storage::child(project->Dir, QStringLiteral("Icon.png"));
        if (!target.ok()) return;
        if (storage::writeAll(target.value(), bytes.value(), storage::WriteOptions{project->Dir})) return;
        emit self->fileWritten(target.value());
        self->iconPath_ = QStringLiteral("Icon.png");
        self->iconAddress_ = target.value();
        self->deleteIcon_->setEnabled(true);
        auto loaded = platform::loadImageResource(target.value());
        self->showIcon(loaded.ok() ? std::optional(loaded.value()) : std::nullopt);
        self->saveMetaAndOffsets();
      },
      window_);
}

void AppPalette::removeIcon() {
  if (!project_) return;
  iconPath_.clear();
  deleteIcon_->setEnabled(false);
  // Only a file inside the project folder is ever deleted. A failure is
  // ignored: the saved metadata names no icon any more either way.
  if (!iconAddress_.isEmpty() && storage::resolvesInside(project_->Dir, iconAddress_) &&
      !storage::remove(iconAddress_))
    emit fileRemoved(iconAddress_);
  showIcon(std::nullopt);
  saveMetaAndOffsets();
}

AppPalette *makeAppPalette(model::ProjectBinding &binding, platform::Dialogs *dialogs, QWidget *window,
                           std::function<void()> saveOffsets) {
  return new AppPalette(binding, dialogs, window, std::move(saveOffsets));
}

}  // namespace tarvex::studio
