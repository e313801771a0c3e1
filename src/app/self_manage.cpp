/*
 * Connects the self-update engine to the studio. It reads the server address and signing key,
 * checks them, builds the update source and dialogs, then starts the engine. unsavedWork lets the
 * dialogs ask about the studio's open editors and save their edits, and does nothing harmful once
 * the studio is destroyed. selfManage returns a SelfUpdate that owns the dialogs and the engine;
 * stop() signals both without waiting, and the destructor waits for the engine.
 */
#include "app/self_manage.h"

#include <QMainWindow>
#include <cstdint>

#include "app/shell.h"
#include "editors/editor.h"
#include "platform/error_log.h"
#include "selfupdate/dialogs/update_dialogs.h"
#include "selfupdate/http_source.h"
#include "selfupdate/updater.h"
#include "selfupdate/verify.h"
#include "studio/tarvex_gui.h"

namespace tarvex::app {

namespace {

// The update key as four 64-bit constants, each stored least significant
// byte first (TARVEX_UPDATE_PUBLIC_KEY, split by CMake).
constexpr bool kUpdateKeySet = TARVEX_UPDATE_KEY_SET;
constexpr std::uint64_t kUpdateKeyWords[4] = {TARVEX_UPDATE_KEY_0, TARVEX_UPDATE_KEY_1, TARVEX_UPDATE_KEY_2,
                                              TARVEX_UPDATE_KEY_3};

QByteArray updatePublicKey() {
  // With no key built in, the result is empty, which selfManage reads as updates off.
  if (!kUpdateKeySet) return {};
  QByteArray key;
  for (const std::uint64_t word : kUpdateKeyWords) {
    // Each word yields 8 bytes, lowest byte first, so 4 words give 32; for example a word
    // 0x0807060504030201 appends 01, 02, … 08.
    for (int i = 0; i < 8; ++i) key.append(char((word >> (8 * i)) & 0xff));
  }
  return key;
}

}  // namespace

selfupdate::UnsavedWork unsavedWork(studio::TarvexGUI *gui, platform::Dialogs &dialogs, QMainWindow &window) {
  QPointer<studio::TarvexGUI> g(gui);
  return selfupdate::UnsavedWork{
      [g] {
        // If the studio was destroyed, there is no unsaved work left to report.
        if (!g) return false;
        for (const studio::tabItem &tab : g->gui().editorArea().openTabs()) {
          if (tab.editor && tab.editor->Edited().get()) return true;
        }
        return false;
      },
      [g, &dialogs, w = QPointer<QMainWindow>(&window)] {
        // With the studio gone there is nothing to save, so the caller may go ahead.
        if (!g) return true;
        for (const studio::tabItem &tab : g->gui().editorArea().openTabs()) {
          if (!tab.editor || !tab.editor->Edited().get()) continue;
          // Saving stops at the first failure: the error is shown over the window (null if the
          // window is gone) and false is returned, so later edited editors stay unsaved.
          if (const platform::Error e = tab.editor->Save()) {
            dialogs.showError(e, w);
            return false;
          }
        }
        return true;
      }};
}

UpdateSettings updateSettings() {
  const QString fromEnvironment = qEnvironmentVariable("TARVEX_UPDATE_SERVER");
  // An empty environment variable counts as unset, so the build setting is used.
  return UpdateSettings{fromEnvironment.isEmpty() ? QStringLiteral(TARVEX_UPDATE_SERVER) : fromEnvironment,
                        updatePublicKey()};
}

QString updateAddressTemplate(const QString &baseAddress) {
  return baseAddress +
         QStringLiteral("/self-update/be/5f2a9c71-3e8d-4b06-a1c4-7d90e3b2f658/{{.OS}}-{{.Arch}}/{{.Executable}}{{.Ext}}");
}

SelfUpdate::SelfUpdate(std::unique_ptr<selfupdate::UpdateDialogs> dialogs, std::shared_ptr<selfupdate::Updater> updater)
    : dialogs_(std::move(dialogs)), updater_(std::move(updater)) {}

void SelfUpdate::stop() {
  dialogs_->shutdown();
  updater_->stop();
}

SelfUpdate::~SelfUpdate() {
  // stop() may already have run; shutdown is repeated so that destruction alone also closes an
  // open question before the wait.
  dialogs_->shutdown();
  // A request in progress ends within about a second of the cancel.
  updater_->stopAndWait(std::chrono::seconds(3));
}

std::unique_ptr<SelfUpdate> selfManage(QMainWindow &window, TarvexShell &shell, platform::Dialogs &dialogs,
                                       const UpdateSettings &settings, std::shared_ptr<selfupdate::Source> source) {
  // The address is checked first, so when both are empty the log names the missing address.
  if (settings.baseAddress.isEmpty() || settings.publicKey.isEmpty()) {
    platform::logStandard(settings.baseAddress.isEmpty() ? QStringLiteral("Self-update is off: no update server address is set")
                                                         : QStringLiteral("Self-update is off: no update public key is set"));
    return nullptr;
  }
  const QString reason = QStringLiteral("Error while setting up update manager");
  if (const platform::Error e = selfupdate::checkUpdateKey(settings.publicKey)) {
    shell.logError(reason, e);
    return nullptr;
  }
  if (const platform::Error e = selfupdate::checkUpdateAddress(settings.baseAddress)) {
    shell.logError(reason, e);
    return nullptr;
  }
  // Without a test source, updates are fetched over HTTP from the address template.
  if (!source) source = selfupdate::NewHTTPSource(nullptr, updateAddressTemplate(settings.baseAddress));

  selfupdate::Schedule schedule;
  schedule.FetchOnStart = true;
  schedule.Interval = std::chrono::hours(12);
  auto updateDialogs = std::make_unique<selfupdate::UpdateDialogs>(dialogs, unsavedWork(shell.g, dialogs, window));
  selfupdate::Config conf = updateDialogs->NewConfigWithTimeout(&window, std::chrono::seconds(60), std::move(source),
                                                               schedule, settings.publicKey);
  // A failed check is only logged: the next one starts afresh.
  conf.LogError = [](const QString &line) {
    platform::logError(QStringLiteral("Update check failed"), platform::Error(line));
  };
  platform::Result<std::shared_ptr<selfupdate::Updater>> updater = selfupdate::Manage(std::move(conf));
  if (!updater.ok()) {
    shell.logError(reason, updater.error());
    return nullptr;
  }
  // The callback holds only a weak reference, so the dialogs do not keep the engine alive; once
  // the engine is destroyed, the cancel does nothing.
  updateDialogs->setCancelDownload([weak = std::weak_ptr<selfupdate::Updater>(updater.value())] {
    if (const auto u = weak.lock()) u->cancelDownload();
  });
  return std::make_unique<SelfUpdate>(std::move(updateDialogs), std::move(updater).value());
}

}  // namespace tarvex::app
