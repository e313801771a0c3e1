#pragma once

// The form item editor: the property rows of a form ("*widget.Form"). One row
// per item (its label; an edit button, a preview of the item's kind and a
// remove button), then "Add...". Items are added, renamed and removed on the
// live form at once, through the two dialogs "Add form item" and "Edit form
// item" of the controls' dialog service (controlDialogs()).

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "guibuilder/property_row.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

class QWidget;

namespace tarvex::guibuilder {

// The kinds "Add form item" offers, in order; each creates "*widget." and the kind.
inline constexpr std::array<std::string_view, 7> kFormItemKinds{
    "Check", "DateEntry", "Entry", "MultiLineEntry", "PasswordEntry", "Select", "Slider"};

// The form's rows. Every add, rename and removal calls refresh with the new
// rows and then onchanged.
PropertyRows editFormItems(const vumo::ObjectPtr &form, vumo::ObjectProperties &props, RefreshRows refresh,
                           OnChanged onchanged);

// Prepares a preview or a new item widget: an entry loses its placeholder and
// takes the Password and MultiLine flags of the source; a check loses its
// text; any other widget is left as it is.
void tidyWidget(vumo::Object &widget, const vumo::Object &source);

// A Qt widget that shows what the object looks like, for the rows' previews.
std::unique_ptr<QWidget> previewWidget(const vumo::Object *obj);

// The list without its element at position i; the others keep their order.
template <class T>
std::vector<T> removeFormItem(std::size_t i, std::vector<T> list) {
  if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return list;
}

}  // namespace tarvex::guibuilder
