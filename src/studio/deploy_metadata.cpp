/*
 * Checks before a deploy that the app metadata has both an icon and an ID; when either is empty it
 * shows an information dialog over the window and returns false.
 */
#include "studio/deploy_metadata.h"

namespace tarvex::studio {

bool checkDeployMetadata(const model::VumoApp &meta, QWidget *window, platform::Dialogs &dialogs) {
  if (!meta.Details.Icon.isEmpty() && !meta.Details.ID.isEmpty()) return true;
  dialogs.showInformation(QStringLiteral("Deploy metadata"),
                          QStringLiteral("Your app must have an icon and ID to be deployed.\n"
                                         "Add this information to the \"App\" tab and try again."),
                          window);
  return false;
}

}  // namespace tarvex::studio
