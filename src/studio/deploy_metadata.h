#pragma once

#include "model/app_metadata.h"
#include "platform/dialogs.h"

class QWidget;

namespace tarvex::studio {

// What Install and Deploy need of the app metadata. True when it names an
// icon and an ID; otherwise shows the "Deploy metadata" information dialog on
// the window and gives false.
bool checkDeployMetadata(const model::VumoApp &meta, QWidget *window, platform::Dialogs &dialogs);

}  // namespace tarvex::studio
