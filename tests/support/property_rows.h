#pragma once

// Reading the rows of a property form in tests: their labels, and the control
// of a row as the widget type a test expects.

#include <QStringList>
#include <gtest/gtest.h>

#include "guibuilder/property_row.h"

namespace tarvex::test {

inline QStringList rowLabels(const guibuilder::PropertyRows &rows) {
  QStringList out;
  for (const guibuilder::PropertyRow &r : rows) out << r.label;
  return out;
}

// The control of row i as a T; a test failure and null when there is no such
// row or its control is another kind of widget.
template <class T>
T *rowControl(const guibuilder::PropertyRows &rows, std::size_t i) {
  T *c = i < rows.size() ? qobject_cast<T *>(rows[i].control.get()) : nullptr;
  EXPECT_NE(c, nullptr) << "row " << i;
  return c;
}

}  // namespace tarvex::test
