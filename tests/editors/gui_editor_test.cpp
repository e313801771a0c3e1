/*
 * Exercises the GUI design editor end to end under a fake UI. The fixture writes a window design
 * and a `main.go` into a temporary project, builds the editor, and shows its content and widget
 * palette. It also records every selection the editor reports. Each test drives the editor through
 * taps, palette actions, drags or direct document calls. It then checks the design model, the
 * palette form, the dialogs raised, the edited flag, and the layout and paint counts of the design
 * view.
 */
#include <gtest/gtest.h>
#include <QSignalSpy>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "../support/test_support.h"
#include "editors/device_modes.h"
#include "editors/gui_editor.h"
#include "editors/theme_palette.h"
#include "editors/widget_palette.h"
#include "gui_fixture.h"
#include "guibuilder/catalogue.h"
#include "model/project.h"
#include "vumo/base_theme.h"
#include "vumo/object.h"
#include "vumo/theme_names.h"

namespace tarvex::editors {
namespace {

using vumo::ObjectPtr;

// Fixture shared by the `TEST_F` cases; each test gets a fresh temporary directory, fake UI and
// editor, so no test sees another's edits.
class GuiEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before any editor is made, since the palette's class tree and property rows are built
    // from the catalogue.
    guibuilder::InitOnce();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.gui.json"), test::kNotesWindow));
    // A project with main.go: buttons get their "OnTapped" row.
    ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.go"), "package main\n"));
    // The project is set on the binding before `makeGuiEditor`, so the editor opens already inside
    // a project holding `main.go`.
    ui.binding.SetProject(model::NewProject(platform::Address::fromPath(dir.path())));
    auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath("main.gui.json")), ui);
    ASSERT_TRUE(made.ok()) << made.error().message().toStdString();
    editor = made.value();
    // Records every selection change in order, including a null when the selection is cleared;
    // tests compare against `callbacks.back()` or an index into it.
    editor->SetSelectCallback([this](const ObjectPtr &o) { callbacks.push_back(o); });
    editor->Content()->resize(900, 700);
    editor->Content()->show();
    palette()->resize(300, 700);
    palette()->show();
    // Waits until the window is on screen so later taps and grabs hit a laid-out design view
    // rather than an unshown one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor->Content()));
  }

  WidgetPalette *palette() { return editor->widgetPalette(); }
  // Assumes the design's root object is a `Container`; every test here relies on it holding a
  // title label, a button and an inner box, in that order.
  vumo::Container &root() { return *vumo::objectCast<vumo::Container>(editor->RootObject().get()); }
  // `at` throws `std::out_of_range` for an index past the root's children, which fails the test
  // instead of reading past the end.
  ObjectPtr child(std::size_t i) { return root().objects.at(i); }
  // The centre of an object on the design view.
  QPoint centreOf(const ObjectPtr &o) {
    // The scene gives an object's rectangle relative to the root, so the root's top-left corner is
    // added to get design-view widget coordinates.
    canvas::DesignView *view = editor->designView();
    const std::optional<QRectF> r = view->scene().rectOf(*o);
    EXPECT_TRUE(r.has_value());
    // For example, an object centred at (50, 20) in the scene with the root at (100, 40) gives the
    // view point (150, 60). An object without a rectangle fails the expectation and falls back to
    // the root's corner.
    return (r ? r->center() : QPointF()).toPoint() + view->rootRect().topLeft().toPoint();
  }
  // Clicks the left button with no modifiers at `p`, given in the design view's own widget
  // coordinates.
  void tap(QPoint p) { QTest::mouseClick(editor->designView(), Qt::LeftButton, {}, p); }

  // Removed with its files when the fixture is destroyed, since `QTemporaryDir` auto-removes by
  // default.
  QTemporaryDir dir;
  // Supplies the fake preferences, dialogs, overlay and added/removed counters that the tests
  // inspect.
  test::FakeUI ui;
  std::shared_ptr<GuiEditor> editor;
  std::vector<ObjectPtr> callbacks;
};

// A freshly opened design has the three palettes, three root objects, no selection, a disabled ID
// entry and no edits.
TEST_F(GuiEditorTest, OpensWithPalettesAndNoSelection) {
  QStringList titles;
  for (const PaletteTab &t : editor->Palettes()) titles << t.title;
  EXPECT_EQ(titles, (QStringList{"Theme", "Widgets", "Window"}));
  EXPECT_EQ(editor->guiName(), QStringLiteral("gui"));
  EXPECT_EQ(root().objects.size(), 3u);
  EXPECT_EQ(editor->current(), nullptr);
  EXPECT_EQ(palette()->typeLabel()->text(), QStringLiteral("(Select a Widget)"));
  EXPECT_FALSE(palette()->idEntry()->isEnabled());
  EXPECT_FALSE(editor->Edited().get());
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  // Installs itself as an event filter on `w`; the filter is dropped when this object is
  // destroyed.
  explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint event reach the widget; the filter only counts.
    return false;
  }
};

// Uses a second editor so the mode preference and the spy are in place before the view is first
// shown.
TEST_F(GuiEditorTest, OpeningLaysTheDesignOutOnceInTheStoredModeAndPaintsItOnce) {
  // Stored before the editor is made, so it must be read when the design view is built.
  ui.preferences.setString(QLatin1String(kGuiModePreference), QStringLiteral("Tablet"));
  auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath("main.gui.json")), ui);
  ASSERT_TRUE(made.ok());
  const std::shared_ptr<GuiEditor> second = made.value();
  canvas::DesignView *view = second->designView();
  // Attached before `show()`, so the counts include the first layout and the first paint.
  QSignalSpy layouts(view, &canvas::DesignView::laidOut);
  PaintCounter counter(view);
  second->Content()->resize(900, 700);
  second->Content()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second->Content()));
  // Flushes pending paint events so the single paint after exposure is counted.
  QApplication::processEvents();
  EXPECT_EQ(view->deviceMode(), canvas::DeviceMode::Tablet);
  EXPECT_EQ(layouts.count(), 1);
  EXPECT_EQ(counter.paints, 1);
  // A change of one object lays out once more.
  ASSERT_FALSE(second->document().setField(vumo::objectCast<vumo::Container>(second->RootObject().get())->objects.at(0),
                                           "Text", vumo::Value(std::string("Changed"))));
  EXPECT_EQ(layouts.count(), 2);
}

// The Theme palette's Light and Dark, and a theme colour, change colours only.
TEST_F(GuiEditorTest, AThemeColourOrTheVariantRepaintsWithoutLayingOutAndASizeLaysOutAgain) {
  canvas::DesignView *view = editor->designView();
  QApplication::processEvents();
  QSignalSpy layouts(view, &canvas::DesignView::laidOut);
  PaintCounter counter(view);
  using vumo::theme::Variant;
  // Each case names itself for `SCOPED_TRACE` and makes one theme change that must repaint without
  // laying out.
  struct Case {
    const char *what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"the variant",
       [&] {
         // Flips to whichever variant is not current, so the change always differs from the
         // starting state.
         const Variant other = editor->document().theme().variant() == Variant::Dark ? Variant::Light : Variant::Dark;
         editor->themePalette()->chooseVariant(other);
         EXPECT_EQ(editor->document().theme().variant(), other);
         EXPECT_FALSE(editor->Edited().get());  // shown, not stored
       }},
      {"a colour",
       [&] {
         const Variant variant = editor->document().theme().variant();
         // Changes the colour in the variant on show, so the visible pixels must change.
         ASSERT_FALSE(editor->document().setThemeColor(std::string(vumo::theme::color::Foreground), variant,
                                                       vumo::Nrgba{200, 30, 40, 255}));
       }},
  };
  // Kept after the loop so the padding change below can be compared against the last recoloured
  // image.
  QImage recoloured;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Baseline taken per case, since `refresh()` at the end of the previous case may itself lay
    // out.
    const int laidOut = layouts.count();
    // Reset so the check below counts only paints caused by this case's change.
    counter.paints = 0;
    const QImage before = view->grab().toImage();
    c.change();
    QApplication::processEvents();
    EXPECT_EQ(layouts.count(), laidOut);
    EXPECT_GE(counter.paints, 1);
    recoloured = view->grab().toImage();
    // The grab must differ from the image taken before the change, proving the new colours reached
    // the screen.
    EXPECT_NE(recoloured, before);
    // The same pixels as a view laid out again from nothing under the new theme.
    view->refresh();
    QApplication::processEvents();
    // A recolour in place must match a full fresh layout pixel for pixel.
    EXPECT_EQ(view->grab().toImage(), recoloured);
  }

  const int laidOut = layouts.count();
  // Padding is a size, so unlike the colour cases it must lay out exactly once more and alter the
  // image.
  ASSERT_FALSE(editor->document().setThemeSize(std::string(vumo::theme::size::Padding), 20));
  QApplication::processEvents();
  EXPECT_EQ(layouts.count(), laidOut + 1);
  EXPECT_NE(view->grab().toImage(), recoloured);
}

// Child 1 is the button. Its form shows an `OnTapped` row because the fixture's project contains
// `main.go`.
TEST_F(GuiEditorTest, TapSelectsObjectsAndBackdropClears) {
  tap(centreOf(child(1)));
  EXPECT_EQ(editor->current(), child(1));
  EXPECT_EQ(editor->designView()->selected(), child(1).get());
  EXPECT_EQ(palette()->typeLabel()->text(), QStringLiteral("Button"));
  EXPECT_TRUE(palette()->rowLabels().contains(QStringLiteral("OnTapped")));
  ASSERT_FALSE(callbacks.empty());
  EXPECT_EQ(callbacks.back(), child(1));

  tap(centreOf(child(0)));
  // Child 0 is the label whose ID is "title" and whose text is "Hello"; a label gets no `OnTapped`
  // row.
  EXPECT_EQ(palette()->typeLabel()->text(), QStringLiteral("Label"));
  EXPECT_EQ(palette()->idEntry()->text(), QStringLiteral("title"));
  EXPECT_FALSE(palette()->rowLabels().contains(QStringLiteral("OnTapped")));
  EXPECT_GT(palette()->rowLabels().size(), 2);

  // Below every object of the root: the root.
  const QRectF rootRect = editor->designView()->rootRect();
  // Three pixels above the root's bottom edge at its horizontal centre lies below every child, so
  // the tap lands on the root itself.
  tap(QPoint(int(rootRect.center().x()), int(rootRect.bottom()) - 3));
  EXPECT_EQ(editor->current(), editor->RootObject());

  tap(QPoint(3, 3));  // beside the device
  EXPECT_EQ(editor->current(), nullptr);
  EXPECT_EQ(editor->designView()->selected(), nullptr);
  EXPECT_EQ(palette()->typeLabel()->text(), QStringLiteral("(Select a Widget)"));
  // With nothing selected the form keeps only two rows; a selected label has more.
  EXPECT_EQ(palette()->rowLabels().size(), 2);
  // Clearing the selection is reported to the callback as a null object.
  EXPECT_EQ(callbacks.back(), nullptr);
  // Selecting and clearing never mark the design as edited.
  EXPECT_FALSE(editor->Edited().get());
}

TEST_F(GuiEditorTest, InsertGoesAfterTheSelectionOrAtTheContainersEnd) {
  // Choosing a class in the tree sets what `insert` will add.
  palette()->selectClass(QStringLiteral("*widget.Label"));
  EXPECT_EQ(palette()->toAdd(), QStringLiteral("*widget.Label"));

  const ObjectPtr button = child(1);
  editor->SelectWidget(button);
  int inserted = 0;
  // Counts the document's insertion signals, so the test can check the new object is announced
  // exactly once.
  QObject::connect(&editor->document(), &DesignDocument::objectInserted, [&] { ++inserted; });
  QTest::mouseClick(palette()->insertButton(), Qt::LeftButton);
  ASSERT_EQ(root().objects.size(), 4u);
  // With the button at index 1 selected, the new label goes right after it at index 2, not at the
  // end.
  EXPECT_EQ(child(2)->kind(), vumo::Kind::Label);
  EXPECT_TRUE(editor->Edited().get());
  // Announced, drawn at once, and the selection stays on the button.
  ASSERT_EQ(inserted, 1);
  EXPECT_TRUE(editor->designView()->scene().rectOf(*child(2)).has_value());
  EXPECT_EQ(editor->current(), button);
  EXPECT_EQ(editor->designView()->selected(), button.get());
  EXPECT_EQ(palette()->typeLabel()->text(), QStringLiteral("Button"));

  // When a container is selected, here the root, the new object is appended at its end, index 4.
  editor->SelectWidget(editor->RootObject());
  palette()->insert();
  ASSERT_EQ(root().objects.size(), 5u);
  EXPECT_EQ(child(4)->kind(), vumo::Kind::Label);
  // Neither insertion needed a container, so no dialog was raised.
  EXPECT_TRUE(ui.dialogs.calls.isEmpty());
}

TEST_F(GuiEditorTest, InsertWithoutContainerAsksForOneAndCategoryDoesNothing) {
  palette()->selectClass(QStringLiteral("*widget.Label"));
  // With no selection there is no container to insert into; one warning dialog is shown and the
  // design is unchanged.
  palette()->insert();  // nothing selected
  ASSERT_EQ(ui.dialogs.calls.size(), 1);
  EXPECT_EQ(ui.dialogs.calls[0].title, QStringLiteral("Cannot insert widget"));
  EXPECT_EQ(ui.dialogs.calls[0].message, QStringLiteral("Please select a container to add a new widget"));
  EXPECT_EQ(root().objects.size(), 3u);

  // "widgets" names a category node, not a class, so the following insert adds nothing and raises
  // no second dialog.
  palette()->selectClass(QStringLiteral("widgets"));
  editor->SelectWidget(child(1));
  palette()->insert();
  EXPECT_EQ(root().objects.size(), 3u);
  EXPECT_EQ(ui.dialogs.calls.size(), 1);
  EXPECT_FALSE(editor->Edited().get());
}

TEST_F(GuiEditorTest, DeleteRemovesObjectAndItsPropertiesAndSelectsTheParent) {
  const ObjectPtr title = child(0);
  // The metadata keeps per-object properties, such as the "name" the ID entry writes; deletion
  // must drop the object's entry too.
  ASSERT_TRUE(editor->Metadata().contains(*title));
  editor->SelectWidget(title);
  QTest::mouseClick(palette()->deleteButton(), Qt::LeftButton);
  EXPECT_EQ(root().objects.size(), 2u);
  EXPECT_FALSE(editor->Metadata().contains(*title));
  // After deleting a child, its parent, here the root, becomes the selection and is reported
  // through the callback.
  EXPECT_EQ(editor->current(), editor->RootObject());
  EXPECT_EQ(callbacks.back(), editor->RootObject());
  EXPECT_TRUE(editor->Edited().get());

  // The selected root is not removed.
  palette()->deleteSelected();
  EXPECT_EQ(root().objects.size(), 2u);
}

// Each change here goes straight to the document, not through the palette; the form and canvas
// must follow it.
TEST_F(GuiEditorTest, ChangesMadeElsewhereShowInTheCanvasAndTheForm) {
  const ObjectPtr inner = child(2);
  editor->SelectWidget(inner);
  EXPECT_FALSE(palette()->rowLabels().contains(QStringLiteral("Count")));
  // As the Windows tree's "Layout" menu would change it.
  ASSERT_FALSE(editor->document().setLayout(inner, "Grid"));
  EXPECT_TRUE(palette()->rowLabels().contains(QStringLiteral("Count"))) << palette()->rowLabels().join(",").toStdString();
  ASSERT_FALSE(editor->document().rename(inner, QStringLiteral("row")));
  EXPECT_EQ(palette()->idEntry()->text(), QStringLiteral("row"));
  EXPECT_TRUE(editor->Edited().get());

  // A move redraws the canvas: the title now lies below the button.
  const ObjectPtr title = child(0), button = child(1);
  // Moving the title down swaps it with the button, so its rectangle must now start lower.
  ASSERT_FALSE(editor->document().move(title, Move::Down));
  const auto titleRect = editor->designView()->scene().rectOf(*title);
  const auto buttonRect = editor->designView()->scene().rectOf(*button);
  ASSERT_TRUE(titleRect && buttonRect);
  EXPECT_GT(titleRect->top(), buttonRect->top());

  // Removing the selected object's container selects the root.
  editor->SelectWidget(vumo::objectCast<vumo::Container>(inner)->objects.at(0));
  ASSERT_FALSE(editor->document().remove(inner));
  EXPECT_EQ(editor->current(), editor->RootObject());
  // The removed box no longer has a rectangle in the scene.
  EXPECT_FALSE(editor->designView()->scene().rectOf(*inner).has_value());
}

TEST_F(GuiEditorTest, IdEntryStoresTextAndMarksProblems) {
  editor->SelectWidget(child(1));
  QLineEdit *id = palette()->idEntry();
  ASSERT_TRUE(id->isEnabled());
  // Each keystroke is stored at once, even when the result clashes with the label's "title"; the
  // message reports the clash.
  QTest::keyClicks(id, "title");
  EXPECT_EQ(palette()->idMessage(), QStringLiteral("ID has already been used"));
  EXPECT_EQ(vumo::property(*editor->Metadata().find(*child(1)), "name"), "title");
  EXPECT_TRUE(editor->Edited().get());
  id->selectAll();
  // An invalid ID is still stored as typed; only the message marks it.
  QTest::keyClicks(id, "9x");
  EXPECT_EQ(palette()->idMessage(), QStringLiteral("Invalid ID"));
  EXPECT_EQ(vumo::property(*editor->Metadata().find(*child(1)), "name"), "9x");
  id->selectAll();
  QTest::keyClicks(id, "press");
  EXPECT_EQ(palette()->idMessage(), QString());
  // Its own ID again is accepted.
  editor->SelectWidget(child(0));
  EXPECT_EQ(palette()->idMessage(), QString());
}

// The form acting on an object that is not part of the design: the design
// refuses the change, the error dialog says why, nothing changes, and the ID
// entry shows the ID the design keeps.
TEST_F(GuiEditorTest, AChangeTheDesignRefusesIsShownAndChangesNothing) {
  // Each case pairs an object made outside the design with an action the form performs on it.
  struct Case {
    const char *what;
    ObjectPtr outside;
    std::function<void(const ObjectPtr &)> act;
  };
  const std::vector<Case> cases{
      {"typing an ID", vumo::make<vumo::Label>(),
       [&](const ObjectPtr &o) {
         // Shows the object in the form without selecting it in the design.
         palette()->showObject(o);
         QTest::keyClicks(palette()->idEntry(), "x");
       }},
      {"inserting into it", vumo::make<vumo::Container>(),
       [&](const ObjectPtr &o) {
         editor->SelectWidget(o);
         palette()->selectClass(QStringLiteral("*widget.Label"));
         palette()->insert();
       }},
      {"choosing an action", vumo::make<vumo::Button>(),
       [&](const ObjectPtr &o) {
         palette()->showObject(o);
         // Deletes widgets scheduled with `deleteLater`, so the search below finds only the
         // current form's action list.
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         auto *list = palette()->findChild<QComboBox *>(QStringLiteral("onTappedList"));
         ASSERT_TRUE(list);
         const int none = list->findText(QStringLiteral("(No action)"));
         ASSERT_GE(none, 0);
         // Emitting `activated` stands in for a user picking "(No action)" from the list.
         emit list->activated(none);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case so each case must raise exactly one error dialog of its own.
    ui.dialogs.calls.clear();
    c.act(c.outside);
    ASSERT_EQ(ui.dialogs.calls.size(), 1);
    EXPECT_EQ(ui.dialogs.calls[0].kind, tarvex::test::FakeDialogs::Kind::Error);
    EXPECT_EQ(ui.dialogs.calls[0].title, QStringLiteral("the object is not part of this design"));
    EXPECT_EQ(root().objects.size(), 3u);
    // Only the container case can hold children; the refused insert must leave it empty.
    if (auto *box = vumo::objectCast<vumo::Container>(c.outside.get())) {
      EXPECT_TRUE(box->objects.empty());
    }
    EXPECT_EQ(palette()->idEntry()->text(), QString());
    EXPECT_FALSE(editor->Edited().get());
  }
}

TEST_F(GuiEditorTest, PropertyRowChangesMarkEdited) {
  editor->SelectWidget(child(0));
  QLineEdit *text = nullptr;
  // The label's text row is found by its current value "Hello", leaving out the ID and search
  // entries; if several match, the last one wins.
  for (QLineEdit *e : palette()->findChildren<QLineEdit *>())
    if (e != palette()->idEntry() && e != palette()->searchEntry() && e->text() == QStringLiteral("Hello")) text = e;
  ASSERT_NE(text, nullptr);
  text->selectAll();
  QTest::keyClicks(text, "Bye");
  // Typing over the row writes straight to the label's `text` field.
  EXPECT_EQ(vumo::objectCast<vumo::Label>(child(0).get())->text, "Bye");
  EXPECT_TRUE(editor->Edited().get());
}

TEST_F(GuiEditorTest, DraggingAClassDropsIntoTheContainerUnderThePointer) {
  // Selects the button first so the callback order below shows the earlier selection before the
  // dropped object.
  editor->SelectWidget(child(1));
  canvas::DesignView *view = editor->designView();
  auto inner = vumo::objectCast<vumo::Container>(child(2));
  ASSERT_TRUE(inner);

  // The point (4, 4) is where the pointer grabbed the floating copy; the copy is later kept at
  // that offset from the pointer.
  palette()->dragStart(QStringLiteral("*widget.Button"), QPoint(4, 4));
  ASSERT_TRUE(palette()->dragging());
  ASSERT_NE(palette()->floatingCopy(), nullptr);
  EXPECT_EQ(palette()->floatingCopy()->parentWidget(), &ui.overlay);
  // The floating copy is added to the fake UI's overlay exactly once.
  EXPECT_EQ(ui.added, 1);

  // Over the label inside the inner box: the inner box is the target.
  const QPoint overInnerLabel = view->mapToGlobal(centreOf(inner->objects.at(0)));
  palette()->dragMove(overInnerLabel);
  EXPECT_EQ(palette()->dropTarget(), inner.get());
  // Hovering selects the drop target in the view while dragging.
  EXPECT_EQ(view->selected(), inner.get());
  // The copy's top-left sits at the pointer minus the grab offset, converted into overlay
  // coordinates.
  EXPECT_EQ(palette()->floatingCopy()->pos(), ui.overlay.mapFromGlobal(overInnerLabel - QPoint(4, 4)));

  const std::size_t before = callbacks.size();
  // Dropping takes the copy off the overlay and appends a button to the inner box after its label,
  // at index 1.
  palette()->dragEnd();
  EXPECT_EQ(ui.removed, 1);
  EXPECT_FALSE(palette()->dragging());
  ASSERT_EQ(inner->objects.size(), 2u);
  EXPECT_EQ(inner->objects.at(1)->kind(), vumo::Kind::Button);
  EXPECT_EQ(editor->current(), inner->objects.at(1));
  ASSERT_EQ(callbacks.size(), before + 2);
  EXPECT_EQ(callbacks[before], child(1));  // the selection before the drop, then the new object
  EXPECT_TRUE(editor->Edited().get());
}

TEST_F(GuiEditorTest, DraggingWithTheMouseFromTheClassTree) {
  QTreeWidget *tree = palette()->classTree();
  QTreeWidgetItem *labelNode = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("*widget.Label")) labelNode = *it;
  ASSERT_TRUE(labelNode);
  tree->scrollToItem(labelNode);
  const QPoint start = tree->visualItemRect(labelNode).center();
  QWidget *viewport = tree->viewport();
  // Builds a mouse event at a viewport-local point with its global position and delivers it
  // synchronously to the tree's viewport.
  const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, local, viewport->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
  };
  send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // Moving 30 pixels with the left button held is far enough to turn the press into a drag.
  send(QEvent::MouseMove, start + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
  ASSERT_TRUE(palette()->dragging());
  // Over the root's empty area, in the design view's coordinates.
  const QRectF rootRect = editor->designView()->rootRect();
  const QPoint overRoot = editor->designView()->mapToGlobal(QPoint(int(rootRect.center().x()), int(rootRect.bottom()) - 3));
  // `send` takes viewport-local points, so the global point over the root's empty area is mapped
  // back into the viewport.
  send(QEvent::MouseMove, viewport->mapFromGlobal(overRoot), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(palette()->dropTarget(), editor->RootObject().get());
  send(QEvent::MouseButtonRelease, viewport->mapFromGlobal(overRoot), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(palette()->dragging());
  // Dropping on the root appends the label at its end, index 3, and selects it.
  ASSERT_EQ(root().objects.size(), 4u);
  EXPECT_EQ(child(3)->kind(), vumo::Kind::Label);
  EXPECT_EQ(editor->current(), child(3));
}

TEST_F(GuiEditorTest, DropBesideTheDeviceInsertsNothing) {
  palette()->dragStart(QStringLiteral("*widget.Label"), QPoint());
  // Two pixels in from the view's corner is off the device, so no drop target is found.
  palette()->dragMove(editor->designView()->mapToGlobal(QPoint(2, 2)));
  EXPECT_EQ(palette()->dropTarget(), nullptr);
  palette()->dragEnd();
  EXPECT_EQ(root().objects.size(), 3u);
  EXPECT_FALSE(editor->Edited().get());
  // A category makes no object to drag.
  palette()->dragStart(QStringLiteral("widgets"), QPoint());
  EXPECT_FALSE(palette()->dragging());
}

TEST_F(GuiEditorTest, SearchFiltersTheClassTree) {
  QTreeWidget *tree = palette()->classTree();
  // Counts the top-level categories from the same helper with an empty search, so the test follows
  // the catalogue rather than a fixed number.
  const int categories = static_cast<int>(classTreeChildren(widgetNameIDTree(QString()), QString()).size());
  EXPECT_EQ(tree->topLevelItemCount(), categories);
  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());  // "Widgets" starts open
  // "but" matches classes only under "Widgets", so every other category is hidden.
  palette()->setSearch(QStringLiteral("but"));
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Widgets"));
  palette()->setSearch(QStringLiteral("nothing matches"));
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  // An empty search brings back every category.
  palette()->setSearch(QString());
  EXPECT_EQ(tree->topLevelItemCount(), categories);
}

TEST(GuiEditorOpen, FailsForUnreadableFilesAndEmptyWindows) {
  QTemporaryDir dir;
  test::FakeUI ui;
  // A missing file, malformed JSON and a design with no screens each make opening fail.
  EXPECT_FALSE(makeGuiEditor(platform::Address::fromPath(dir.filePath("missing.gui.json")), ui).ok());
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("bad.gui.json"), "{not json"));
  EXPECT_FALSE(makeGuiEditor(platform::Address::fromPath(dir.filePath("bad.gui.json")), ui).ok());
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("empty.gui.json"), R"({"Screens": []})"));
  EXPECT_FALSE(makeGuiEditor(platform::Address::fromPath(dir.filePath("empty.gui.json")), ui).ok());
}

TEST(GuiEditorOpen, ABrokenThemeFileKeepsTheDefaultTheme) {
  QTemporaryDir dir;
  test::FakeUI ui;
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("main.gui.json"), test::kNotesWindow));
  ASSERT_TRUE(tarvex::test::writeFile(dir.filePath("app.theme.json"), "{broken"));
  auto made = makeGuiEditor(platform::Address::fromPath(dir.filePath("main.gui.json")), ui);
  ASSERT_TRUE(made.ok());
  // A theme file that cannot be parsed leaves the default theme, which has no light colour
  // entries.
  EXPECT_TRUE(made.value()->theme().light().empty());
  // Changing a window setting makes the design edited, so `Save` writes the design.
  ASSERT_FALSE(made.value()->document().setWindowSetting(WindowSetting::FullScreen, false));
  ASSERT_FALSE(made.value()->Save());
  // A theme file that could not be read is not overwritten by an unchanged theme.
  EXPECT_EQ(tarvex::test::readFile(dir.filePath("app.theme.json")), QByteArray("{broken"));
}

}  // namespace
}  // namespace tarvex::editors
