/*
 * Builds the "Deploy App" dialog and wires it to a DeployFlow. makeDeployContent lays out the
 * text, the logo, a checkable tree of platform branches and targets backed by a shared
 * ChosenTargets, a file-count label filled by a background job, the Notify row and two buttons.
 * The buttons only call the deploy and cancel functions they are given. showDeploy supplies those
 * functions. Deploy passes the chosen list and the notify address to the flow and hides the dialog
 * after a successful upload; Cancel hides it. The dialog handle exists only after showCustom
 * returns, so both functions read it through a shared pointer and check it.
 */
#include "app/deploy/deploy.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/deploy/archive.h"
#include "platform/dialogs.h"
#include "platform/theme_icons.h"
#include "platform/ui_thread.h"
#include "studio/deploy_metadata.h"

namespace tarvex::app::deploy {

// The flow is a Qt child of the Deployer, so it is destroyed along with it.
Deployer::Deployer(DeploySettings settings, platform::HttpClient &http, platform::Browser &browser,
                   platform::Dialogs &dialogs, telemetry::Telemetry *telemetry, platform::TaskRunner &runner,
                   QObject *parent)
    : QObject(parent),
      dialogs_(dialogs),
      runner_(runner),
      flow_(new DeployFlow(std::move(settings), http, browser, dialogs, telemetry, runner, this)) {}

namespace {

// Fills the tree from the chosen list; item data holds the row's ID.
void refreshTree(QTreeWidget *tree, const ChosenTargets &chosen) {
  // Without the blocker, each setCheckState below would fire itemChanged and re-enter the handler
  // in makePlatformTree, which calls this function again.
  const QSignalBlocker block(tree);
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem *branch = tree->topLevelItem(i);
    const QString id = branch->data(0, Qt::UserRole).toString();
    // The branch's state comes from ChosenTargets, and Partial maps onto Qt's tri-state.
    const ChosenTargets::State s = chosen.branchState(id);
    branch->setCheckState(0, s == ChosenTargets::State::Checked   ? Qt::Checked
                             : s == ChosenTargets::State::Partial ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked);
    for (int j = 0; j < branch->childCount(); ++j) {
      QTreeWidgetItem *row = branch->child(j);
      // A child shows only whether its ID is in the chosen list, so it is never partially checked.
      row->setCheckState(0, chosen.list().contains(row->data(0, Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
  }
}

QTreeWidgetItem *makeRow(const QString &id) {
  auto *item = new QTreeWidgetItem(QStringList{platformLabel(id)});
  item->setData(0, Qt::UserRole, id);
  Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
  // A disabled row cannot be toggled by the user, but refreshTree can still set its check state.
  if (platformDisabled(id)) flags.setFlag(Qt::ItemIsEnabled, false);
  item->setFlags(flags);
  // The initial state makes the check box appear. The itemChanged handler is connected later, so
  // this records nothing in ChosenTargets.
  item->setCheckState(0, Qt::Unchecked);
  return item;
}

QTreeWidget *makePlatformTree(std::shared_ptr<ChosenTargets> chosen) {
  auto *tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  tree->setObjectName(QStringLiteral("platformTree"));
  for (const auto &[branch, targets] : platformBranches()) {
    QTreeWidgetItem *b = makeRow(branch);
    for (const QString &t : targets) b->addChild(makeRow(t));
    tree->addTopLevelItem(b);  // branches start closed
  }
  // A top-level item stands for a branch and sets all its targets at once; a child sets one
  // target. Any state other than Unchecked counts as on. The whole tree is then redrawn from
  // `chosen`, because one target can change its branch's state and a branch changes all its
  // children.
  QObject::connect(tree, &QTreeWidget::itemChanged, tree, [tree, chosen](QTreeWidgetItem *item, int) {
    const QString id = item->data(0, Qt::UserRole).toString();
    const bool on = item->checkState(0) != Qt::Unchecked;
    if (item->parent()) chosen->setTarget(id, on);
    else chosen->setBranch(id, on);
    refreshTree(tree, *chosen);
  });
  return tree;
}

// Walks the whole folder: call it off the UI thread.
QString sendSummary(const QString &folder, const platform::CancelTokenPtr &token) {
  // The archive name doesn't matter for a count, so an empty one is passed. The token stops the
  // walk when the dialog goes away.
  const auto members = archiveFiles(folder, QString(), [token] { return token->cancelled(); });
  // On failure, a cancelled walk included, the label shows the error's message instead of a count.
  if (!members.ok()) return members.error().message();
  const ArchiveSummary s = summarize(members.value());
  // The C locale keeps the size format independent of the user's locale. For example, 12 files
  // holding 2048 bytes read "Uploads 12 files (2.00 KiB) from ...".
  return QStringLiteral("Uploads %1 files (%2) from %3, hidden files included.")
      .arg(s.files)
      .arg(QLocale::c().formattedDataSize(s.bytes), folder);
}

}  // namespace

QWidget *makeDeployContent(const model::ProjectPtr &project, std::shared_ptr<ChosenTargets> chosen,
                           std::function<void(QString)> deploy, std::function<void()> cancel,
                           platform::TaskRunner &runner) {
  auto *content = new QWidget;
  auto *grid = new QGridLayout(content);
  // Equal stretch gives the text column and the platform column half the width each.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  auto *left = new QVBoxLayout;
  auto *text = new QLabel;
  text->setTextFormat(Qt::MarkdownText);
  text->setText(QStringLiteral("# Deploy your app\n\nThis will upload your code to our build server, Tamborix.\n"
                               "Links will be created for each of the platforms you choose."));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::NoTextInteraction);
  left->addWidget(text);
  auto *logo = new QLabel;
  const QPixmap picture(QStringLiteral(":/app/tamborix.png"));
  logo->setPixmap(picture.scaled(200, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  logo->setAlignment(Qt::AlignCenter);
  left->addWidget(logo, 1);
  grid->addLayout(left, 0, 0);

  auto *right = new QVBoxLayout;
  QTreeWidget *platforms = makePlatformTree(chosen);
  right->addWidget(platforms, 1);
  auto *summary = new QLabel(QStringLiteral("Counting files..."));
  summary->setObjectName(QStringLiteral("sendSummary"));
  summary->setTextFormat(Qt::PlainText);
  summary->setWordWrap(true);
  right->addWidget(summary);
  // The count runs as a runner job, so a large folder does not hold up the dialog. The label is
  // captured as a QPointer and the folder path by value, because the job can outlive both the
  // dialog and this call.
  platform::TaskPtr count = runner.start(
      QStringLiteral("Deploy file count"),
      [label = QPointer<QLabel>(summary), folder = project->Dir.path()](const platform::CancelTokenPtr &token) {
        const QString text = sendSummary(folder, token);
        // A cancelled job posts nothing, since its dialog is going away.
        if (token->cancelled()) return;
        // Widgets are touched only on the UI thread. The text is posted there and dropped if the
        // label has been deleted in the meantime.
        platform::runOnUiThread([label, text] {
          if (label) label->setText(text);
        });
      });
  // The lambda's copy of the task pointer keeps the task reachable until the label is destroyed.
  QObject::connect(summary, &QObject::destroyed, [count] { count->cancel(); });  // the count ends with the dialog
  auto *notifyRow = new QHBoxLayout;
  auto *notify = new QCheckBox(QStringLiteral("Notify"));
  notify->setChecked(true);
  auto *email = new QLineEdit;
  email->setObjectName(QStringLiteral("notifyEmail"));
  notifyRow->addWidget(notify);
  notifyRow->addWidget(email, 1);
  right->addLayout(notifyRow);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *cancelButton = new QPushButton(platform::themeIcon(QStringLiteral("cancel")), QStringLiteral("Cancel"));
  auto *deployButton = new QPushButton(QIcon(QStringLiteral(":/app/deploy.svg")), QStringLiteral("Deploy"));
  deployButton->setDefault(true);
  buttons->addWidget(cancelButton);
  buttons->addWidget(deployButton);
  right->addLayout(buttons);
  grid->addLayout(right, 0, 1);

  // The keyboard starts on the platforms, the first choice, not on Cancel.
  content->setFocusProxy(platforms);

  // Both connections use `content` as their context, so they end when the content is destroyed.
  QObject::connect(cancelButton, &QPushButton::clicked, content, [cancel] { cancel(); });
  QObject::connect(deployButton, &QPushButton::clicked, content,
                   [deploy, notify, email] { deploy(notify->isChecked() ? email->text() : QString()); });
  return content;
}

void Deployer::showDeploy(const model::ProjectPtr &project, QWidget *window) {
  if (!project) return;
  // When the metadata check refuses, no dialog is built.
  if (!studio::checkDeployMetadata(project->Meta, window, dialogs_)) return;
  auto chosen = std::make_shared<ChosenTargets>();
  // The lambdas are created before showCustom returns the handle. They therefore capture this
  // outer pointer and see the handle once it is stored at the end.
  auto handle = std::make_shared<std::shared_ptr<platform::DialogHandle>>();
  // The window may close before the asynchronous flow reports back. The QPointer then becomes null
  // instead of dangling.
  QPointer<QWidget> win(window);
  QWidget *content = makeDeployContent(
      project, chosen,
      [this, project, chosen, handle, win](QString notify) {
        // The chosen list is read when Deploy is clicked, so the submission holds the targets
        // checked at that moment.
        flow_->submit(Submission{project, chosen->list(), notify}, win, [handle](bool uploaded) {
          // After a failed or cancelled upload, the dialog stays open.
          if (uploaded && *handle) (*handle)->hide();
        });
      },
      [handle] {
        if (*handle) (*handle)->hide();
      },
      runner_);
  platform::CustomDialog dialog;
  dialog.title = QStringLiteral("Deploy App");
  dialog.content = content;
  dialog.size = QSize(560, 380);
  *handle = dialogs_.showCustom(dialog, window);
}

}  // namespace tarvex::app::deploy
