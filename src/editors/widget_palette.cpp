/*
 * Builds the widget palette: a vertical splitter with a property form over a searchable class
 * tree. The form shows one object's type, an ID entry, rows from guibuilder::EditorFor and, for
 * buttons, an OnTapped action list; the form's edits go to the DesignDocument with applying_ set,
 * so the document's change signals, which otherwise rebuild the form, skip them. formGeneration_
 * counts rebuilds so callbacks from an earlier form's rows are dropped. Insert adds the chosen
 * class in or after the current object; a drag from the tree floats a rendered copy in the overlay
 * and appends it to the container under the cursor.
 */
#include "editors/widget_palette.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "canvas/geometry.h"
#include "editors/button_actions.h"
#include "canvas/paint.h"
#include "editors/gui_tree.h"
#include "guibuilder/editing.h"
#include "platform/dialogs.h"
#include "platform/theme_icons.h"
#include "vumo/tree.h"

namespace tarvex::editors {

namespace {

// Each tree item stores its class id under this role.
constexpr int kIdRole = Qt::UserRole;
// The Type and ID rows; clearRows never removes them.
constexpr int kBasicRows = 2;

QLabel *boldLabel(const QString &text) {
  // The label's own font made bold, so its family and size stay.
  auto *l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The floating copy of a dragged class: the new object drawn at its minimum
// size on the theme's background (at least 18 x 18).
QWidget *makeFloat(const vumo::ObjectPtr &obj, const vumo::theme::Theme &theme, vumo::theme::Variant variant) {
  canvas::Style style;
  style.theme = &theme;
  style.variant = variant;
  const float pad = style.size(vumo::theme::size::Padding);
  // Example: a minimum of 40 x 10 becomes 40 x 18, and a padding of 4 on each side makes the float
  // 48 x 26.
  const QSizeF min = canvas::minSize(*obj, style).expandedTo(QSizeF(18, 18));
  const QSize size = (min + QSizeF(2 * pad, 2 * pad)).toSize();
  auto *label = new QLabel;
  label->setObjectName(QStringLiteral("dragFloat"));
  // The float takes no mouse events, so it doesn't come between the cursor and the views beneath
  // it.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Rendered once, when the drag starts.
  label->setPixmap(QPixmap::fromImage(canvas::renderDesign(obj, size, style)));
  label->resize(size);
  return label;
}

}  // namespace

WidgetPalette::WidgetPalette(GuiEditorHost &editor) : QSplitter(Qt::Vertical), editor_(editor) {
  setObjectName(QStringLiteral("widgetPalette"));
  // Neither the form nor the tree can be collapsed to nothing.
  setChildrenCollapsible(false);

  // Top: the property form in a scrolling area.
  form_ = new QWidget;
  form_->setObjectName(QStringLiteral("widgetInfo"));
  formLayout_ = new QFormLayout(form_);
  formLayout_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  type_ = new QLabel(QStringLiteral("(Select a Widget)"));
  type_->setObjectName(QStringLiteral("typeLabel"));
  auto *idBox = new QWidget;
  auto *idLayout = new QVBoxLayout(idBox);
  idLayout->setContentsMargins(0, 0, 0, 0);
  idLayout->setSpacing(2);
  id_ = new QLineEdit;
  id_->setObjectName(QStringLiteral("idEntry"));
  // Disabled until an object is shown.
  id_->setEnabled(false);
  idError_ = new QLabel;
  idError_->setObjectName(QStringLiteral("idError"));
  idError_->setStyleSheet(QStringLiteral("color: #e53935;"));
  // Shown by checkId only when validateID gives a message.
  idError_->hide();
  idLayout->addWidget(id_);
  idLayout->addWidget(idError_);
  formLayout_->addRow(QStringLiteral("Type"), type_);
  formLayout_->addRow(QStringLiteral("ID"), idBox);
  // textEdited comes only from the user, so the setText calls in showObject and onIdEdited rename
  // nothing.
  connect(id_, &QLineEdit::textEdited, this, &WidgetPalette::onIdEdited);
  auto *scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(form_);
  addWidget(scroll);

  // Bottom: "Add Widget" and the search, the class tree, Insert and delete.
  auto *bottom = new QWidget;
  auto *col = new QVBoxLayout(bottom);
  col->setContentsMargins(0, 0, 0, 0);
  auto *head = new QHBoxLayout;
  head->addWidget(boldLabel(QStringLiteral("Add Widget")));
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("widgetSearch"));
  search_->setPlaceholderText(QStringLiteral("(Search)"));
  clearSearch_ = search_->addAction(platform::themeIcon(QStringLiteral("contentClear")), QLineEdit::TrailingPosition);
  // Shown by the textChanged handler only while the search has text.
  clearSearch_->setVisible(false);
  // setSearch empties the entry; its textChanged then rebuilds the tree unfiltered.
  connect(clearSearch_, &QAction::triggered, this, [this] { setSearch(QString()); });
  connect(search_, &QLineEdit::textChanged, this, [this](const QString &text) {
    // Each change filters the class ids again and rebuilds the tree from them.
    treeIDs_ = widgetNameIDTree(text);
    clearSearch_->setVisible(!text.isEmpty());
    rebuildTree();
  });
  head->addWidget(search_, 1);
  col->addLayout(head);

  tree_ = new QTreeWidget;
  tree_->setObjectName(QStringLiteral("classTree"));
  tree_->setHeaderHidden(true);
  // The viewport's mouse events run the drag in eventFilter.
  tree_->viewport()->installEventFilter(this);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    // A null item, as when the tree is cleared, keeps the last chosen class; a category id can be
    // chosen, but insert and dragStart refuse it.
    if (item) toAdd_ = item->data(0, kIdRole).toString();
  });
  col->addWidget(tree_, 1);

  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  insertButton_ = new QPushButton(platform::themeIcon(QStringLiteral("contentAdd")), QStringLiteral("Insert"));
  insertButton_->setObjectName(QStringLiteral("insertButton"));
  deleteButton_ = new QPushButton(platform::themeIcon(QStringLiteral("delete")), QString());
  deleteButton_->setObjectName(QStringLiteral("deleteButton"));
  deleteButton_->setToolTip(QStringLiteral("Delete"));
  deleteButton_->setStyleSheet(QStringLiteral("QPushButton { background: #f44336; color: white; }"));
  connect(insertButton_, &QPushButton::clicked, this, &WidgetPalette::insert);
  connect(deleteButton_, &QPushButton::clicked, this, &WidgetPalette::deleteSelected);
  buttons->addWidget(insertButton_, 1);
  buttons->addWidget(deleteButton_);
  col->addLayout(buttons);
  addWidget(bottom);
  setStretchFactor(0, 35);
  setStretchFactor(1, 65);
  setSizes({350, 650});  // the form takes 0.35 of the height

  // The full, unfiltered tree to start with.
  treeIDs_ = widgetNameIDTree(QString());
  rebuildTree();

  // A change of the shown object made elsewhere (the Windows tree, the code
  // view) shows in the form; the form's own changes are in its controls already.
  connect(&editor_.document(), &DesignDocument::objectChanged, this, [this](const vumo::ObjectPtr &obj) {
    // Only the shown object, and not while the palette itself is editing.
    if (!applying_ && obj && obj == shown_) showObject(obj);
  });
  // A shown container's rows list its children (the Border edges' choices):
  // they follow its children too.
  const auto childrenChanged = [this](const vumo::ObjectPtr &container) {
    if (!applying_ && container && container == shown_) showObject(container);
  };
  // Insertion and removal change the parent's children.
  connect(&editor_.document(), &DesignDocument::objectInserted, this,
          [childrenChanged](const vumo::ObjectPtr &, const vumo::ObjectPtr &parent, int) { childrenChanged(parent); });
  connect(&editor_.document(), &DesignDocument::objectRemoved, this,
          [childrenChanged](const vumo::ObjectPtr &, const vumo::ObjectPtr &parent, int) { childrenChanged(parent); });
  connect(&editor_.document(), &DesignDocument::objectMoved, this,
          [childrenChanged](const vumo::ObjectPtr &, const vumo::ObjectPtr &from, int, const vumo::ObjectPtr &to, int) {
            // A move changes both parents; within one parent the form is rebuilt once.
            childrenChanged(from);
            if (to != from) childrenChanged(to);
          });
}

WidgetPalette::~WidgetPalette() {
  // Only while a drag is under way; the float leaves the overlay before it's deleted.
  if (float_) {
    editor_.ui().RemoveOverlay(float_);
    delete float_.data();
  }
}

// --- property form -------------------------------------------------------

void WidgetPalette::clearRows() {
  // A hidden control hands the focus to the next widget of the window's
  // chain, anywhere in the studio: the form keeps it while the rows change.
  if (QWidget *focus = QApplication::focusWidget()) {
    // Only property rows are searched; the Type and ID rows stay.
    for (int i = kBasicRows; i < formLayout_->rowCount(); ++i) {
      QLayoutItem *field = formLayout_->itemAt(i, QFormLayout::FieldRole);
      QWidget *control = field ? field->widget() : nullptr;
      if (control && (control == focus || control->isAncestorOf(focus))) {
        // The row's index is kept so restoreRowFocus can focus the control at the same index in
        // the new rows.
        keepFocusAt_ = i;
        form_->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
  while (formLayout_->rowCount() > kBasicRows) {
    // Taking row kBasicRows again and again empties the form down to its two basic rows.
    const QFormLayout::TakeRowResult row = formLayout_->takeRow(kBasicRows);
    // A row may be the sender of the change that rebuilds the form.
    for (QLayoutItem *item : {row.labelItem, row.fieldItem}) {
      if (!item) continue;
      if (QWidget *w = item->widget()) {
        // Hidden now and deleted later, after a handler that may be running in it returns.
        w->hide();
        w->deleteLater();
      }
      // Deletes the layout item only; its widget goes through deleteLater.
      delete item;
    }
  }
}

void WidgetPalette::setRows(guibuilder::PropertyRows rows) {
  clearRows();
  // The form takes each control out of its owning pointer; rows without a control are skipped.
  for (guibuilder::PropertyRow &row : rows)
    if (row.control) formLayout_->addRow(row.label, row.control.release());
  restoreRowFocus();
}

// One-shot: keepFocusAt_ is cleared on every call.
void WidgetPalette::restoreRowFocus() {
  const int row = keepFocusAt_;
  keepFocusAt_ = -1;
  // Only when the form still holds the focus clearRows gave it; if the user has moved on, the
  // focus stays where it is.
  if (row < 0 || QApplication::focusWidget() != form_) return;
  // A row index past the new form's end focuses nothing.
  QLayoutItem *field = row < formLayout_->rowCount() ? formLayout_->itemAt(row, QFormLayout::FieldRole) : nullptr;
  QWidget *control = field ? field->widget() : nullptr;
  if (!control) return;
  control->show();  // a new row shows once the event loop runs; the focus needs it shown now
  // A row of several controls starts at its first that takes the focus.
  if (control->focusPolicy() == Qt::NoFocus)
    for (QWidget *w : control->findChildren<QWidget *>())
      if (w->focusPolicy() != Qt::NoFocus) {
        control = w;
        break;
      }
  control->setFocus(Qt::OtherFocusReason);
}

void WidgetPalette::showObject(const vumo::ObjectPtr &o) {
  if (!o) {
    showNone();
    return;
  }
  shown_ = o;
  // Callbacks of the previous form's rows now carry an old generation and are ignored.
  ++formGeneration_;
  clearRows();
  type_->setText(QString::fromStdString(guibuilder::NameOf(*o)));
  id_->setEnabled(true);
  DesignDocument &doc = editor_.document();
  // props is what the rows below read and edit.
  vumo::ObjectProperties &props = doc.watchRows(o);
  id_->setText(QString::fromStdString(vumo::property(props, "name")));
  // The ID message follows the object's current name.
  checkId();

  const unsigned generation = formGeneration_;
  // EditorFor may call its rebuild callback while it builds; such calls are ignored because the
  // rows it returns are added just below.
  buildingRows_ = true;
  guibuilder::PropertyRows rows = guibuilder::EditorFor(
      o, props,
      [this, generation](guibuilder::PropertyRows newRows) {
        // Example: A is shown at generation 4, then B at 5; a late rebuild from A's rows carries 4
        // and changes nothing.
        if (buildingRows_ || generation != formGeneration_) return;
        setRows(std::move(newRows));
      },
      [this, o] {
        // applying_ keeps the document's objectChanged for o from rebuilding the form under the
        // control that made the change.
        applying_ = true;
        editor_.document().rowsEdited(o);
        applying_ = false;
      });
  buildingRows_ = false;
  for (guibuilder::PropertyRow &row : rows)
    if (row.control) formLayout_->addRow(row.label, row.control.release());

  if (vumo::objectCast<vumo::Button>(o.get())) {
    // The action list reads main.go again on every selection of a button;
    // choosing an action is a property change like any other.
    QPointer<WidgetPalette> self(this);
    const QString action = QString::fromStdString(vumo::property(props, "OnTapped"));
    // When makeButtonActions gives no list, the button gets no OnTapped row.
    if (QComboBox *list = makeButtonActions(editor_.ui(), editor_.guiName(), action, [self, o](const QString &text) {
          if (!self) return;
          // The list shows the choice already; a refused one is shown.
          const QScopedValueRollback<bool> applying(self->applying_, true);
          // The document's refusal, if any, is shown.
          showFailure(self->editor_.ui(), self->editor_.document().setAction(o, text.toStdString()));
        }))
      formLayout_->addRow(QStringLiteral("OnTapped"), list);
  }
  // Puts the focus back on the row clearRows took it from, if any.
  restoreRowFocus();
  form_->update();
}

void WidgetPalette::showNone() {
  shown_.reset();
  // Row callbacks from the form just cleared are dropped.
  ++formGeneration_;
  clearRows();
  keepFocusAt_ = -1;  // the form keeps the focus
  type_->setText(QStringLiteral("(Select a Widget)"));
  id_->setText(QString());
  id_->setEnabled(false);
  idError_->hide();
}

// Runs on each keystroke, so every edit of the entry renames the shown object at once.
void WidgetPalette::onIdEdited(const QString &text) {
  if (!shown_) return;
  // applying_ keeps objectChanged from rebuilding the form for this rename.
  applying_ = true;
  const platform::Error refused = editor_.document().rename(shown_, text);
  applying_ = false;
  if (refused) {
    // The entry goes back to the ID the object keeps, and says why.
    const vumo::ObjectProperties *props = editor_.document().metadata().find(*shown_);
    // When the document has no metadata for the object, the entry is emptied.
    id_->setText(props ? QString::fromStdString(vumo::property(*props, "name")) : QString());
    showFailure(editor_.ui(), refused);
  }
  // Runs whether the rename was taken or refused.
  checkId();
}

void WidgetPalette::checkId() {
  // An empty message hides the error line; any other shows it under the entry.
  const QString message = validateID(id_->text(), editor_.document().metadata(), shown_.get());
  idError_->setText(message);
  idError_->setVisible(!message.isEmpty());
}

QString WidgetPalette::idMessage() const { return idError_->text(); }

// One entry per form row, Type and ID included, with an empty string where a row's label isn't a
// QLabel.
QStringList WidgetPalette::rowLabels() const {
  QStringList out;
  for (int i = 0; i < formLayout_->rowCount(); ++i) {
    QLayoutItem *item = formLayout_->itemAt(i, QFormLayout::LabelRole);
    const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    out.append(label ? label->text() : QString());
  }
  return out;
}

// --- class tree ----------------------------------------------------------

void WidgetPalette::addTreeChildren(QTreeWidgetItem *parent, const QString &id) {
  // Recursive: categories get their children below them; a null parent puts items at the top
  // level.
  for (const QString &childId : classTreeChildren(treeIDs_, id)) {
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    item->setText(0, classNodeLabel(childId));
    item->setData(0, kIdRole, childId);
    if (isClassCategory(childId)) addTreeChildren(item, childId);
  }
}

void WidgetPalette::rebuildTree() {
  QStringList open;
  // Only top-level expansion is remembered, by class id, since the items are about to be replaced.
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    if (tree_->topLevelItem(i)->isExpanded()) open.append(tree_->topLevelItem(i)->data(0, kIdRole).toString());
  // When the tree is empty, as on the first build or after a search that matched nothing, the
  // "widgets" category opens.
  const bool first = tree_->topLevelItemCount() == 0 && open.isEmpty();
  if (first) open.append(QStringLiteral("widgets"));
  // Clearing and refilling can move the current item, which the currentItemChanged handler would
  // write into toAdd_; the chosen class is put back afterwards.
  const QString keep = toAdd_;
  tree_->clear();
  addTreeChildren(nullptr, QString());
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem *item = tree_->topLevelItem(i);
    // An item opens only if its id was open before.
    item->setExpanded(open.contains(item->data(0, kIdRole).toString()));
  }
  toAdd_ = keep;
}

// setText emits textChanged, which filters and rebuilds the tree.
void WidgetPalette::setSearch(const QString &text) { search_->setText(text); }

// Walks the tree depth first and makes the first item with that id current; with no match the
// current item stays.
void WidgetPalette::selectClass(const QString &id) {
  QTreeWidgetItemIterator it(tree_);
  for (; *it; ++it)
    if ((*it)->data(0, kIdRole).toString() == id) {
      tree_->setCurrentItem(*it);
      return;
    }
}

// --- Insert and delete ---------------------------------------------------

void WidgetPalette::insert() {
  // An empty choice or a category inserts nothing.
  if (toAdd_.isEmpty() || isClassCategory(toAdd_)) return;
  const vumo::ObjectPtr &current = editor_.current();
  vumo::ObjectPtr parent;
  int index = 0;
  // A selected container takes the new object last, at index objects.size().
  if (auto *c = vumo::objectCast<vumo::Container>(current.get())) {
    parent = current;
    index = static_cast<int>(c->objects.size());
  } else if (current) {
    auto [p, i] = indexInContainer(*current, editor_.document().root(), std::string());
    parent = p;
    index = i + 1;
  }
  auto *container = vumo::objectCast<vumo::Container>(parent.get());
  // With nothing selected, or no container found, the user is asked to select one; without dialogs
  // nothing is shown.
  if (!container) {
    if (platform::Dialogs *d = editor_.ui().Dialogs())
      d->showInformation(QStringLiteral("Cannot insert widget"),
                         QStringLiteral("Please select a container to add a new widget"), editor_.ui().Window());
    return;
  }
  const vumo::ObjectPtr obj = guibuilder::CreateNew(toAdd_.toStdString());
  // A class id CreateNew doesn't know inserts nothing.
  if (!obj) return;
  // The document's refusal, if any, is shown.
  showFailure(editor_.ui(), editor_.document().insert(obj, parent, index));
}

void WidgetPalette::deleteSelected() {
  const vumo::ObjectPtr root = editor_.document().root();
  const vumo::ObjectPtr current = editor_.current();
  // Nothing happens unless the root is a container and an object is selected.
  if (!vumo::objectCast<vumo::Container>(root.get()) || !current) return;
  // The editor follows the removal: its parent becomes the selection. What
  // can't be removed (the root, a split's half) selects its parent all the same.
  if (editor_.document().remove(current)) {
    const vumo::ObjectPtr parent = containerOf(*current, root);
    // When no parent is found, the root is selected.
    editor_.SelectWidget(parent ? parent : root);
  }
}

// --- dragging ------------------------------------------------------------

void WidgetPalette::dragStart(const QString &classId, QPoint offsetInNode) {
  // One drag at a time, and categories can't be dragged.
  if (dragObject_ || isClassCategory(classId)) return;
  vumo::ObjectPtr obj = guibuilder::CreateNew(classId.toStdString());
  if (!obj) return;
  // The object exists from the drag's start; it enters the document only on drop.
  dragObject_ = std::move(obj);
  // The press offset within the tree item, so the float keeps the spot the user grabbed under the
  // cursor.
  tapDown_ = offsetInNode;
  dropping_.reset();
  float_ = makeFloat(dragObject_, editor_.document().theme(), editor_.document().theme().variant());
  // The overlay shows the float above the workspace; dragMove places it.
  editor_.ui().AddOverlay(float_);
}

void WidgetPalette::dragMove(QPoint globalPos) {
  if (!dragObject_) return;
  // The float's top-left goes to the cursor minus the grab offset, in its overlay parent's
  // coordinates.
  if (float_ && float_->parentWidget()) float_->move(float_->parentWidget()->mapFromGlobal(globalPos - tapDown_));
  vumo::ObjectPtr target;
  canvas::DesignView *view = editor_.designView();
  const vumo::ObjectPtr &root = editor_.document().root();
  // Only a visible design view can take a drop.
  if (view && view->isVisible()) {
    if (const vumo::Object *found = view->objectAt(view->mapFromGlobal(globalPos))) {
      // The view's object is found again in the document's tree, the root by pointer and others by
      // id, so the target is the document's own object.
      const vumo::ObjectPtr live = found == root.get() ? root : vumo::findById(root, found->id());
      // A container is a target itself; any other object gives its container.
      if (live && (live == root || vumo::objectCast<vumo::Container>(live.get())))
        target = live;
      else if (live)
        target = containerOf(*live, root);
    }
  }
  // Anything that isn't a container, a null containerOf result included, means no target.
  if (!vumo::objectCast<vumo::Container>(target.get())) target.reset();
  dropping_ = target;
  // The outline shows the user the drop target while dragging.
  editor_.outline(target.get());
}

void WidgetPalette::dragEnd() {
  if (!dragObject_) return;
  if (float_) {
    editor_.ui().RemoveOverlay(float_);
    // The float leaves the overlay before it's deleted.
    delete float_.data();
  }
  // The drag state is emptied before the insert, so the palette is out of drag mode once
  // insertWidget runs.
  vumo::ObjectPtr obj = std::move(dragObject_);
  dragObject_.reset();
  vumo::ObjectPtr target = std::move(dropping_);
  dropping_.reset();
  auto *container = vumo::objectCast<vumo::Container>(target.get());
  // A drop appends at the container's end. With no container, or when insertWidget gives true, the
  // outline returns to the chosen object.
  if (!container || editor_.insertWidget(obj, target, static_cast<int>(container->objects.size())))
    editor_.outline(editor_.chosen().get());
}

bool WidgetPalette::eventFilter(QObject *watched, QEvent *event) {
  // Events for other objects pass on unchanged.
  if (watched != tree_->viewport()) return QSplitter::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto *e = static_cast<QMouseEvent *>(event);
      QTreeWidgetItem *item = tree_->itemAt(e->pos());
      // Only a left press on an item can start a drag; any other press clears pressId_.
      pressId_ = item && e->button() == Qt::LeftButton ? item->data(0, kIdRole).toString() : QString();
      pressPos_ = e->pos();
      break;
    }
    case QEvent::MouseMove: {
      auto *e = static_cast<QMouseEvent *>(event);
      if (!(e->buttons() & Qt::LeftButton)) break;
      // Starts once the cursor has gone the platform's drag distance from the press, by Manhattan
      // length: from (10,10) to (14,17) is 11.
      if (!dragObject_ && !pressId_.isEmpty() &&
          (e->pos() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem *item = tree_->itemAt(pressPos_);
        // The grab offset is measured from the pressed item's top-left; with no item there it's
        // zero.
        const QPoint nodeTopLeft = item ? tree_->visualItemRect(item).topLeft() : pressPos_;
        dragStart(pressId_, pressPos_ - nodeTopLeft);
      }
      if (dragObject_) {
        dragMove(e->globalPos());
        // Moves during a drag are eaten so the tree doesn't handle them as well.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      // Every release ends the press, drag or not.
      pressId_.clear();
      if (dragObject_) {
        dragEnd();
        // The release that ends a drag is eaten too.
        return true;
      }
      break;
    default: break;
  }
  return QSplitter::eventFilter(watched, event);
}

}  // namespace tarvex::editors
