#pragma once

class QWidget;

namespace tarvex::platform {

// The content of a progress dialog: a `size` x `size` space under a running activity indicator.
QWidget *makeProgressContent(int size = 50);

}  // namespace tarvex::platform
