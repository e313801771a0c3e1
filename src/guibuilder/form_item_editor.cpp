/*
 * Builds the property rows of a form. FormItemEditor keeps rows_ aligned with form_->items, one
 * Row per item at the same position. Each Row carries an id that its buttons capture instead of a
 * position. Rename, removal and addition change both lists together and then call changed, which
 * hands fresh rows to refresh and then marks the design edited. Previews are separate default
 * instances prepared by tidyWidget and shown through previewWidget. The slots hold the editor
 * through shared_from_this, so the editor lives as long as the controls of its rows.
 */
#include "guibuilder/form_item_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "gocompat/parse_number.h"
#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/icon_pictures.h"
#include "guibuilder/property_controls.h"
#include "platform/dialogs.h"
#include "platform/select_box.h"

namespace tarvex::guibuilder {

using vumo::Form;
using vumo::FormItem;
using vumo::ObjectPtr;

// Entries are recognised by kind() rather than objectCast. The Password and MultiLine flags are
// copied only when the source casts to an Entry. When the widget is its own source, as in
// appendItem, those flags stay as they were.
void tidyWidget(vumo::Object &widget, const vumo::Object &source) {
  if (widget.kind() == vumo::Kind::Entry) {
    auto &entry = static_cast<vumo::Entry &>(widget);
    entry.placeHolder.clear();
    if (const auto *from = vumo::objectCast<vumo::Entry>(&source)) {
      entry.password = from->password;
      entry.multiLine = from->multiLine;
    }
  } else if (auto *check = vumo::objectCast<vumo::Check>(&widget)) {
    check->text.clear();
  }
}

// A null object gets a "(no widget)" label, and any kind not handled below gets a label with its
// NameOf text.
std::unique_ptr<QWidget> previewWidget(const vumo::Object *obj) {
  if (!obj) return std::make_unique<QLabel>(QStringLiteral("(no widget)"));
  if (const auto *check = vumo::objectCast<vumo::Check>(obj)) {
    auto box = std::make_unique<QCheckBox>(QString::fromStdString(check->text));
    box->setChecked(check->checked);
    return box;
  }
  if (obj->kind() == vumo::Kind::Entry) {
    const auto &entry = static_cast<const vumo::Entry &>(*obj);
    // Password wins over multiLine: a multi-line password entry shows as a one-line field with
    // hidden echo.
    if (entry.multiLine && !entry.password) {
      auto edit = std::make_unique<QPlainTextEdit>(QString::fromStdString(entry.text));
      edit->setPlaceholderText(QString::fromStdString(entry.placeHolder));
      return edit;
    }
    auto edit = std::make_unique<QLineEdit>(QString::fromStdString(entry.text));
    edit->setPlaceholderText(QString::fromStdString(entry.placeHolder));
    if (entry.password) edit->setEchoMode(QLineEdit::Password);
    return edit;
  }
  if (obj->kind() == vumo::Kind::DateEntry) {
    auto edit = std::make_unique<QLineEdit>();
    edit->setPlaceholderText(QStringLiteral("dd/mm/yyyy"));
    return edit;
  }
  if (const auto *select = vumo::objectCast<vumo::Select>(obj)) {
    auto combo = std::make_unique<platform::SelectBox>();
    for (const std::string &o : select->options.value_or(std::vector<std::string>{})) {
      combo->addItem(QString::fromStdString(o));
    }
    combo->setPlaceholderText(QString::fromStdString(select->placeHolder));
    // findText gives -1 when the selected text is not among the options, so no item becomes
    // current.
    combo->setCurrentIndex(combo->findText(QString::fromStdString(select->selected)));
    return combo;
  }
  if (const auto *slider = vumo::objectCast<vumo::Slider>(obj)) {
    auto s = std::make_unique<QSlider>(slider->orientation == vumo::Orientation::Vertical ? Qt::Vertical
                                                                                           : Qt::Horizontal);
    // truncateClamped bounds each value to ±1e9 before the int cast, so huge or infinite values
    // still fit in an int. With min 0, max 100 and value 42.6, the range is 0..100 and the value
    // is 43.
    s->setRange(static_cast<int>(gocompat::truncateClamped(slider->min, -1'000'000'000, 1'000'000'000)),
                static_cast<int>(gocompat::truncateClamped(slider->max, -1'000'000'000, 1'000'000'000)));
    s->setValue(static_cast<int>(gocompat::truncateClamped(std::round(slider->value), -1'000'000'000, 1'000'000'000)));
    return s;
  }
  return std::make_unique<QLabel>(QString::fromStdString(NameOf(*obj)));
}

namespace {

// A new default instance of the item widget's kind, prepared as a preview;
// none for a kind outside the catalogue.
ObjectPtr previewOf(const ObjectPtr &widget) {
  // Gives null for a missing widget, a type not in the catalogue, or one without Create. The
  // preview is a fresh default instance, so the item's own text, options and values are not shown.
  if (!widget) return nullptr;
  const WidgetInfo *info = Lookup(widget->typeString());
  if (!info || !info->Create) return nullptr;
  ObjectPtr preview = info->Create();
  tidyWidget(*preview, *widget);
  return preview;
}

class FormItemEditor : public std::enable_shared_from_this<FormItemEditor> {
 public:
  FormItemEditor(std::shared_ptr<Form> form, RefreshRows refresh, OnChanged onchanged)
      : form_(std::move(form)), refresh_(std::move(refresh)), onchanged_(std::move(onchanged)) {
    for (const FormItem &item : form_->items) {
      // hasWidget separates an item with no widget from one whose widget kind has no catalogue
      // entry, which leaves preview null as well.
      rows_.push_back(Row{nextId_++, QString::fromStdString(item.text), previewOf(item.widget), item.widget != nullptr});
    }
  }

  // `items` followed by the "Add..." line.
  PropertyRows rows() {
    // Every call builds new controls, so refresh receives widgets that share nothing with earlier
    // calls.
    PropertyRows out;
    for (const Row &row : rows_) out.push_back(PropertyRow{row.label, bar(row)});
    auto add = std::make_unique<QPushButton>(iconFor("ContentAddIcon", iconForeground()), QStringLiteral("Add..."));
    add->setObjectName(QStringLiteral("addFormItem"));
    QObject::connect(add.get(), &QPushButton::clicked, [self = shared_from_this()] { self->addItem(); });
    out.push_back(PropertyRow{QString(), std::move(add)});
    return out;
  }

 private:
  // id is unique within one editor and never reused, because nextId_ only grows. It therefore
  // still names the same row after others were removed.
  struct Row {
    int id;
    QString label;
    ObjectPtr preview;
    bool hasWidget;
  };

  std::unique_ptr<QWidget> bar(const Row &row) {
    auto bar = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(bar.get());
    layout->setContentsMargins(0, 0, 0, 0);

    auto *edit = new QPushButton(iconFor("DocumentCreateIcon", iconForeground()), QString());
    edit->setObjectName(QStringLiteral("editFormItem"));
    QObject::connect(edit, &QPushButton::clicked, [self = shared_from_this(), id = row.id] { self->editItem(id); });
    layout->addWidget(edit);

    // A null preview with a widget means the kind was unknown, so that row shows "(unknown
    // widget)". A null preview without a widget shows "(no widget)".
    std::unique_ptr<QWidget> preview =
        row.preview || !row.hasWidget ? previewWidget(row.preview.get())
                                      : std::make_unique<QLabel>(QStringLiteral("(unknown widget)"));
    preview->setObjectName(QStringLiteral("preview"));
    // release hands the preview to the layout, which parents it to bar. The raw-pointer buttons
    // are owned the same way.
    layout->addWidget(preview.release(), 1);

    auto *remove = new QPushButton(iconFor("DeleteIcon", iconForeground()), QString());
    remove->setObjectName(QStringLiteral("removeFormItem"));
    QObject::connect(remove, &QPushButton::clicked,
                     [self = shared_from_this(), id = row.id] { self->removeItem(id); });
    layout->addWidget(remove);
    return bar;
  }

  // The present position of a row, none once it was removed.
  std::optional<std::size_t> positionOf(int id) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row &r) { return r.id == id; });
    if (it == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - rows_.begin());
  }

  void editItem(int id) {
    const auto p = positionOf(id);
    // The position must also be valid in form_->items, since the dialog reads the item's text
    // there.
    if (!p || *p >= form_->items.size()) return;
    platform::FormDialog dialog{
        .title = QStringLiteral("Edit form item"),
        .confirmText = QStringLiteral("Save"),
        .dismissText = QStringLiteral("Cancel"),
        .entries = {platform::FormEntry{.kind = platform::FormEntry::Kind::Text,
                                        .label = QStringLiteral("Name"),
                                        .text = QString::fromStdString(form_->items[*p].text)}},
    };
    controlDialogs().showForm(
        dialog,
        [self = shared_from_this(), id](bool save, const QStringList &values) {
          // values.at(0) is the single "Name" entry of the dialog.
          if (!save || values.isEmpty()) return;
          // The row may have moved (or gone) while the dialog was open.
          const auto at = self->positionOf(id);
          if (!at || *at >= self->form_->items.size()) return;
          self->form_->items[*at].text = values.at(0).toStdString();
          self->rows_[*at].label = values.at(0);
          self->changed();
        },
        firstWindow());
  }

  void removeItem(int id) {
    const auto p = positionOf(id);
    if (!p) return;
    // Both lists lose the same position, which keeps them aligned. For example, with items [a, b,
    // c], removing b's id leaves [a, c] in both.
    form_->items = removeFormItem(*p, std::move(form_->items));
    rows_ = removeFormItem(*p, std::move(rows_));
    changed();
  }

  void addItem() {
    platform::FormEntry type{.kind = platform::FormEntry::Kind::Select,
                             .label = QStringLiteral("Type"),
                             .placeholder = QStringLiteral("(Select one)")};
    for (std::string_view kind : kFormItemKinds) type.options << QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size()));
    platform::FormDialog dialog{
        .title = QStringLiteral("Add form item"),
        .confirmText = QStringLiteral("Add"),
        .dismissText = QStringLiteral("Cancel"),
        .entries = {platform::FormEntry{.kind = platform::FormEntry::Kind::Text, .label = QStringLiteral("Name")},
                    type},
    };
    controlDialogs().showForm(
        dialog,
        [self = shared_from_this()](bool add, const QStringList &values) {
          // The second value is the "Type" select; it is empty when the user picked no kind, and
          // then nothing is added.
          if (!add || values.size() < 2 || values.at(1).isEmpty()) return;
          self->appendItem(values.at(0), values.at(1).toStdString());
        },
        firstWindow());
  }

  void appendItem(const QString &name, const std::string &kind) {
    // Only a kind listed in kFormItemKinds is accepted. For example, "Entry" passes and becomes
    // the type string "*widget.Entry".
    if (std::find(kFormItemKinds.begin(), kFormItemKinds.end(), kind) == kFormItemKinds.end()) return;
    // InitOnce runs before the catalogue lookup, as exportGoText also does.
    InitOnce();
    const WidgetInfo *info = Lookup("*widget." + kind);
    if (!info || !info->Create) return;
    // Two separate instances are created: the widget goes into the form and the preview stays in
    // the row. Later changes to one therefore leave the other as it is.
    ObjectPtr widget = info->Create();
    ObjectPtr preview = info->Create();
    tidyWidget(*widget, *widget);
    tidyWidget(*preview, *preview);
    // The new item has an empty hint, and its position matches the Row appended next.
    form_->items.push_back(FormItem{.text = name.toStdString(), .hintText = "", .widget = widget});
    rows_.push_back(Row{nextId_++, name, preview, true});
    changed();
  }

  // Hands out the new rows and marks the design edited.
  void changed() {
    if (refresh_) refresh_(rows());
    if (onchanged_) onchanged_();
  }

  std::shared_ptr<Form> form_;
  RefreshRows refresh_;
  OnChanged onchanged_;
  std::vector<Row> rows_;
  int nextId_ = 0;
};

}  // namespace

// The properties are unused; the form object passed in is edited directly.
PropertyRows editFormItems(const ObjectPtr &form, vumo::ObjectProperties &, RefreshRows refresh,
                           OnChanged onchanged) {
  auto editor =
      std::make_shared<FormItemEditor>(vumo::objectCast<Form>(form), std::move(refresh), std::move(onchanged));
  return editor->rows();
}

}  // namespace tarvex::guibuilder
