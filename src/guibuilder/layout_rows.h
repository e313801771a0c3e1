#pragma once

// The layout table's own property rows (Border, Grid, GridWrap) and the small
// Qt controls the container rows are made of.

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "guibuilder/property_row.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// "Top", "Bottom", "Left", "Right" (selects over borderChoices) and "Middle".
PropertyRows borderRows(const std::shared_ptr<vumo::Container> &container, vumo::ObjectProperties &props,
                        OnChanged onchanged);
// "Count" (entry) and "Arrange in" (select of "Columns" and "Rows").
PropertyRows gridRows(const std::shared_ptr<vumo::Container> &container, vumo::ObjectProperties &props,
                      OnChanged onchanged);
// "Item Width" and "Item Height" (entries).
PropertyRows gridWrapRows(const std::shared_ptr<vumo::Container> &container, vumo::ObjectProperties &props,
                          OnChanged onchanged);

namespace rowcontrols {

inline constexpr const char *kSelectPlaceholder = "(Select one)";

// A select over the choices with the "(Select one)" placeholder, showing the
// choice at `current` (the placeholder when it is -1).
std::unique_ptr<QComboBox> select(const QStringList &choices, int current);

// A single-line entry holding the text.
std::unique_ptr<QLineEdit> entry(const std::string &text);

QStringList toQStringList(const std::vector<std::string> &texts);

}  // namespace rowcontrols

}  // namespace tarvex::guibuilder
