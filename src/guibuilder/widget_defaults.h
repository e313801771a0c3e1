#pragma once

// Default instances of the plain widgets, as the palette creates them.

#include "vumo/object.h"

namespace tarvex::guibuilder::defaults {

// Settings of new instances that code templates leave out when a design keeps
// them, so such designs generate the code they always did.
inline constexpr double kSliderStep = 1;
inline constexpr double kProgressBarMin = 0;
inline constexpr double kProgressBarMax = 1;

vumo::ObjectPtr button();
vumo::ObjectPtr hyperlink();
vumo::ObjectPtr card();
vumo::ObjectPtr entry();
vumo::ObjectPtr multiLineEntry();
vumo::ObjectPtr passwordEntry();
vumo::ObjectPtr icon();
vumo::ObjectPtr label();
vumo::ObjectPtr richText();
vumo::ObjectPtr check();
vumo::ObjectPtr radioGroup();
vumo::ObjectPtr select();
vumo::ObjectPtr spacer();
vumo::ObjectPtr dateEntry();
vumo::ObjectPtr progressBar();
vumo::ObjectPtr separator();
vumo::ObjectPtr slider();
vumo::ObjectPtr textGrid();

}  // namespace tarvex::guibuilder::defaults
