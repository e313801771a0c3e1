#pragma once

// Builders of the common property rows. Each fills its control from the
// initial value without reporting anything; afterwards every change made in
// the control runs `apply` (which writes into the live object) and then
// `onchanged` once.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "guibuilder/property_row.h"

class QComboBox;
class QPlainTextEdit;

namespace tarvex::guibuilder {

// A single-line entry (QLineEdit).
PropertyRow entryRow(const QString &label, const std::string &text, std::function<void(const std::string &)> apply,
                     OnChanged onchanged);

// A multi-line entry (QPlainTextEdit).
PropertyRow multiLineEntryRow(const QString &label, const std::string &text,
                              std::function<void(const std::string &)> apply, OnChanged onchanged);

// A check box (QCheckBox without text).
PropertyRow checkRow(const QString &label, bool checked, std::function<void(bool)> apply, OnChanged onchanged);

// A select (QComboBox) over the choices with a placeholder, showing `current`
// when it is one of them and the placeholder otherwise; `apply` gets the
// chosen text.
PropertyRow selectRow(const QString &label, const std::vector<std::string> &choices, const std::string &current,
                      const QString &placeholder, std::function<void(const std::string &)> apply,
                      OnChanged onchanged);

// An entry showing the number with six decimals. Text that parses as a finite
// number is applied; a change is reported either way.
PropertyRow numberRow(const QString &label, double value, std::function<void(double)> apply, OnChanged onchanged);

// Splits at every line break: "" gives one empty piece, a trailing line break
// an empty last piece.
std::vector<std::string> splitLines(const std::string &text);
std::string joinLines(const std::vector<std::string> &lines);

// Replaces a combo box's items without emitting its change signals.
void setComboChoices(QComboBox *combo, const std::vector<std::string> &choices, const std::string &current);

}  // namespace tarvex::guibuilder
