#pragma once

// The alignment row of buttons and labels: three buttons showing align-left,
// align-centre and align-right pictures. The button of the current alignment
// is shown with high importance (checked), the others with medium.

#include <QIcon>
#include <array>
#include <functional>

#include "guibuilder/property_row.h"

namespace tarvex::guibuilder {

enum class AlignIcon { Left, Center, Right };

// The 24 x 24 SVG drawing of five bars, full-width and shorter alternating.
QByteArray alignIconSvg(AlignIcon which);
QIcon alignIcon(AlignIcon which);

// `numbers` are the object's alignment numbers for left, centre and right.
// Buttons are named "alignLeft", "alignCenter" and "alignRight".
PropertyRow alignmentRow(const QString &label, std::array<int, 3> numbers, int current,
                         std::function<void(int)> apply, OnChanged onchanged);

}  // namespace tarvex::guibuilder
