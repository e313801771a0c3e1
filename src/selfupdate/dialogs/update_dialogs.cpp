#include "selfupdate/dialogs/update_dialogs.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/error_log.h"
#include "platform/ui_thread.h"

namespace tarvex::selfupdate {

namespace {

constexpr int kBarSteps = 1000;
constexpr int kDialogMinimumWidth = 320;  // wide enough for the titles
// Progress states besides a bar value: nothing shown yet, and just ended.
constexpr int kIdle = -2 * kBarSteps;
constexpr int kEnded = 2 * kBarSteps;

// One answer, handed from the UI thread to the waiting engine task.
class AnswerHandOver {
 public:
  void give(bool answer) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (answer_) return;
      answer_ = answer;
    }
    ready_.notify_all();
  }
  bool wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return answer_.has_value(); });
    return *answer_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::optional<bool> answer_;
};

}  // namespace

struct UpdateDialogs::Shared {
  platform::Dialogs *dialogs = nullptr;
  UnsavedWork unsaved;

  std::mutex mutex;
  bool shut = false;
  std::vector<std::shared_ptr<AnswerHandOver>> pending;

  // The progress dialog, on the UI thread.
  std::shared_ptr<platform::DialogHandle> progressDialog;
  QPointer<QProgressBar> bar;
  bool endless = false;
  bool closingProgress = false;          // the dialog is closed by the code, not by Cancel
  bool cancelledDownload = false;        // Cancel was pressed; the download's last report is ignored
  std::function<void()> cancelDownload;  // set and called on the UI thread
  // The last fraction handed to the UI thread, in bar steps (engine task only).
  std::atomic<int> lastStep{kIdle};

  bool isShut() {
    std::lock_guard<std::mutex> lock(mutex);
    return shut;
  }

  bool edited() const { return unsaved.edited && unsaved.edited(); }

  // Asks on the UI thread and waits for the one answer. `timedOutAnswer` gives
  // the answer when the time-out closed the dialog; `settle` may turn a "Yes"
  // into a "No" (both run on the UI thread).
  bool ask(QPointer<QWidget> window, const QString &text, std::chrono::milliseconds timeout,
           std::function<bool()> timedOutAnswer, std::function<bool(bool)> settle,
           const std::shared_ptr<Shared> &self) {
    if (platform::onUiThread()) {
      // Waiting here would block the event loop that the answer needs.
      platform::logError(QStringLiteral("Update question asked on the UI thread, answered No"));
      return false;
    }
    auto answer = std::make_shared<AnswerHandOver>();
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (shut || !QCoreApplication::instance()) return false;
      pending.push_back(answer);
    }
    platform::runOnUiThread([self, answer, window, text, timeout, timedOutAnswer, settle] {
      if (self->isShut()) return answer->give(false);
      auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Application Update"), text,
                                  QMessageBox::NoButton, window);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
      QPushButton *no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
      QPushButton *yes = box->addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
      box->setDefaultButton(yes);
      box->setEscapeButton(no);  // closing the dialog answers "No"
      // A short question would make the box narrower than its title.
      if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(kDialogMinimumWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
      auto timedOut = std::make_shared<bool>(false);
      QTimer *timer = nullptr;
      if (timeout.count() > 0) {
        timer = new QTimer(box);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, box, [box, timedOut] {
          *timedOut = true;
          box->close();
        });
      }
      QObject::connect(box, &QDialog::finished, box, [self, answer, box, yes, timer, timedOut, timedOutAnswer, settle](int) {
        if (timer) timer->stop();
        if (self->isShut()) return answer->give(false);
        bool result = *timedOut ? timedOutAnswer() : box->clickedButton() == yes;
        if (settle) result = settle(result);
        answer->give(result);
      });
      box->show();
      if (timer) timer->start(int(timeout.count()));
    });
    const bool result = answer->wait();
    std::lock_guard<std::mutex> lock(mutex);
    std::erase(pending, answer);
    return result;
  }

  // One progress report, on the UI thread.
  void progress(QWidget *window, double fraction, const platform::Error &error, const std::shared_ptr<Shared> &self) {
    if (cancelledDownload) {
      // The download's end or failure after Cancel: nothing to show.
      if (error || fraction == 1) cancelledDownload = false;
      return;
    }
    if (!progressDialog) {
      auto *content = new QWidget;
      content->setMinimumWidth(kDialogMinimumWidth);
      auto *layout = new QVBoxLayout(content);
      layout->addWidget(new QLabel(QStringLiteral("Downloading update"), content));
      auto *progressBar = new QProgressBar(content);
      endless = fraction < 0;
      if (endless) {
        progressBar->setRange(0, 0);  // runs until stopped
      } else {
        progressBar->setRange(0, kBarSteps);
        progressBar->setValue(0);
      }
      layout->addWidget(progressBar);
      bar = progressBar;
      platform::CustomDialog dialog{QStringLiteral("Application update"), QStringLiteral("Cancel"), content, {}};
      dialog.answered = [weak = std::weak_ptr<Shared>(self)](bool) {
        if (const auto s = weak.lock(); s && !s->closingProgress) s->cancelled();
      };
      progressDialog = dialogs->showCustom(dialog, window);
    }
    if (error) {
      dialogs->showError(error, window);
      closeProgress();
    } else if (fraction == 1) {
      closeProgress();
    } else if (!endless && bar) {
      bar->setValue(int(std::lround(fraction * kBarSteps)));
    }
  }

  void closeProgress() {
    if (endless && bar) bar->setRange(0, 1);  // stops the endless bar
    closingProgress = true;
    if (progressDialog) progressDialog->hide();
    closingProgress = false;
    progressDialog.reset();
    bar.clear();
  }

  // Cancel (or closing the progress dialog): the download ends and nothing changes.
  void cancelled() {
    progressDialog.reset();
    bar.clear();
    cancelledDownload = true;
    if (cancelDownload) cancelDownload();
  }
};

UpdateDialogs::UpdateDialogs(platform::Dialogs &dialogs, UnsavedWork unsaved) : shared_(std::make_shared<Shared>()) {
  shared_->dialogs = &dialogs;
  shared_->unsaved = std::move(unsaved);
}

UpdateDialogs::~UpdateDialogs() { shutdown(); }

void UpdateDialogs::shutdown() {
  std::vector<std::shared_ptr<AnswerHandOver>> waiting;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->shut = true;
    waiting = shared_->pending;
  }
  for (const auto &answer : waiting) answer->give(false);
  if (platform::onUiThread()) shared_->closeProgress();
}

Config UpdateDialogs::NewConfigWithTimeout(QWidget *window, std::chrono::milliseconds timeout,
                                           std::shared_ptr<Source> source, const Schedule &schedule,
                                           const QByteArray &publicKey) {
  Config conf;
  conf.Source = std::move(source);
  conf.Schedule = schedule;
  conf.PublicKey = publicKey;
  conf.UpgradeConfirmCallback = NewUpgradeConfirmCallbackWithTimeout(window, timeout);
  conf.ProgressCallback = NewProgressCallback(window);
  conf.RestartConfirmCallback = NewRestartConfirmCallbackWithTimeout(window, timeout);
  conf.ExitCallback = NewExitCallback(window);
  conf.UpdateFailedCallback = NewUpdateFailedCallback(window);
  return conf;
}

void UpdateDialogs::setCancelDownload(std::function<void()> cancel) { shared_->cancelDownload = std::move(cancel); }

std::function<bool(const QString &)> UpdateDialogs::NewUpgradeConfirmCallbackWithTimeout(
    QWidget *window, std::chrono::milliseconds timeout) {
  return [shared = shared_, window = QPointer<QWidget>(window), timeout](const QString &message) {
    return shared->ask(window, message + QStringLiteral("\n\nDo you wish to update?\n"), timeout,
                       [] { return true; }, {}, shared);
  };
}

std::function<bool()> UpdateDialogs::NewRestartConfirmCallbackWithTimeout(QWidget *window,
                                                                          std::chrono::milliseconds timeout) {
  return [shared = shared_, window = QPointer<QWidget>(window), timeout] {
    Shared *s = shared.get();
    return shared->ask(
        window, QStringLiteral("The application was updated.\nDo you wish to restart it?\n"), timeout,
        [s] { return !s->edited(); },
        [s](bool yes) {
          if (!yes || !s->edited()) return yes;
          return s->unsaved.saveAll ? s->unsaved.saveAll() : false;
        },
        shared);
  };
}

ProgressCallback UpdateDialogs::NewProgressCallback(QWidget *window) {
  return [shared = shared_, window = QPointer<QWidget>(window)](double fraction, const platform::Error &error) {
    if (shared->isShut()) return;
    // Only a change of the shown value, the end and failures reach the UI
    // thread; a second end in a row (the last bytes, then the end of the
    // stream) closes nothing more.
    int step = fraction < 0 ? -kBarSteps : int(std::lround(fraction * kBarSteps));
    if (error) step = kIdle;
    else if (fraction == 1) step = kEnded;
    const int last = shared->lastStep.exchange(step);
    if (!error && step == last) return;
    platform::runOnUiThread([shared, window, fraction, error] {
      if (!shared->isShut()) shared->progress(window, fraction, error, shared);
    });
  };
}

std::function<void(const platform::Error &)> UpdateDialogs::NewUpdateFailedCallback(QWidget *window) {
  return [shared = shared_, window = QPointer<QWidget>(window)](const platform::Error &error) {
    if (shared->isShut()) return;
    platform::runOnUiThread([shared, window, error] {
      if (!shared->isShut())
        shared->dialogs->showError(error.wrap(QStringLiteral("The update was not installed")), window);
    });
  };
}

ExitCallback UpdateDialogs::NewExitCallback(QWidget *window) {
  return [shared = shared_, window = QPointer<QWidget>(window)](const platform::Error &error) {
    if (shared->isShut()) return;
    platform::runOnUiThread([shared, window, error] {
      if (shared->isShut()) return;
      if (error) {
        shared->dialogs->showError(error, window);
      } else {
        QCoreApplication::quit();
      }
    });
  };
}

}  // namespace tarvex::selfupdate
