/*
 * Builds the property rows for the Border, Grid and GridWrap layouts. Each control's slot updates
 * state held in a shared_ptr, which the slots capture so it outlives this call. It then writes the
 * settings into the object's property map, replaces container->layout and calls onchanged. The map
 * is captured by raw pointer, so it must outlive the controls. Settings that fail validation leave
 * both the map and the layout unchanged.
 */
#include "guibuilder/layout_rows.h"

#include <QLabel>
#include <array>

#include "guibuilder/layout_settings.h"
#include "platform/select_box.h"

namespace tarvex::guibuilder {

using vumo::Container;
using vumo::ObjectProperties;

namespace rowcontrols {

// Returned as a QComboBox, though the control is a platform::SelectBox.
std::unique_ptr<QComboBox> select(const QStringList &choices, int current) {
  auto combo = std::make_unique<platform::SelectBox>();
  combo->addItems(choices);
  combo->setPlaceholderText(QString::fromLatin1(kSelectPlaceholder));
  // Set after the items so the index is in range; -1 shows the placeholder. Callers connect their
  // slots later, so this initial index does not reach them.
  combo->setCurrentIndex(current);
  return combo;
}

std::unique_ptr<QLineEdit> entry(const std::string &text) {
  return std::make_unique<QLineEdit>(QString::fromStdString(text));
}

QStringList toQStringList(const std::vector<std::string> &texts) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string &t : texts) out.append(QString::fromStdString(t));
  return out;
}

}  // namespace rowcontrols

namespace {

// An empty value counts as unset.
std::string settingOr(const ObjectProperties &props, std::string_view key, const char *fallback) {
  std::string value = vumo::property(props, key);
  return value.empty() ? std::string(fallback) : value;
}

}  // namespace

PropertyRows borderRows(const std::shared_ptr<Container> &container, ObjectProperties &props,
                        OnChanged onchanged) {
  static constexpr std::array<std::string_view, 4> kKeys{layoutkeys::kTop, layoutkeys::kBottom, layoutkeys::kLeft,
                                                         layoutkeys::kRight};
  static constexpr std::array<const char *, 4> kLabels{"Top", "Bottom", "Left", "Right"};

  // Index 0 is "(Empty)" and child i is at index i + 1, the same numbering as places.
  const QStringList choices = rowcontrols::toQStringList(borderChoices(*container));
  // Positions that name no child are already dropped here.
  const BorderPositions pos = borderPositions(container->objects.size(), props);
  const std::array<std::optional<std::size_t>, 4> edges{pos.top, pos.bottom, pos.left, pos.right};

  // The place chosen in each select: 0 "(Empty)", i + 1 the child i, -1 nothing.
  auto places = std::make_shared<std::array<int, 4>>();
  // A "top" of "2" with three children gives place 3; an unset or invalid edge gives -1.
  for (std::size_t k = 0; k < kKeys.size(); ++k) (*places)[k] = edges[k] ? static_cast<int>(*edges[k]) + 1 : -1;

  // Captured by pointer: the property map must outlive the rows' controls.
  ObjectProperties *settings = &props;
  // All four keys are rewritten on every change, so one edit also rewrites the other three from
  // their selects.
  auto apply = [container, settings, places, onchanged] {
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
      const int place = (*places)[k];
      (*settings)[std::string(kKeys[k])] = place >= 1 ? std::to_string(place - 1) : std::string();
    }
    // Rebuilt from the stored text, so the layout always matches what is saved.
    container->layout = borderLayout(*container, *settings);
    if (onchanged) onchanged();
  };

  PropertyRows rows;
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    auto combo = rowcontrols::select(choices, (*places)[k]);
    QObject::connect(combo.get(), qOverload<int>(&QComboBox::currentIndexChanged), [places, k, apply](int index) {
      (*places)[k] = index;
      apply();
    });
    rows.push_back(PropertyRow{QString::fromLatin1(kLabels[k]), std::move(combo)});
  }
  // Only a label: the middle takes every child not placed on an edge.
  rows.push_back(PropertyRow{QStringLiteral("Middle"), std::make_unique<QLabel>(QStringLiteral("(all other widgets)"))});

  // Applied once while the rows are built, without onchanged, so opening the rows brings the
  // layout in line with the properties without reporting a change.
  container->layout = borderLayout(*container, props);
  return rows;
}

PropertyRows gridRows(const std::shared_ptr<Container> &container, ObjectProperties &props, OnChanged onchanged) {
  // Index 0 is "Columns" and index 1 is "Rows"; apply relies on this order.
  static const QStringList kArrangements{QStringLiteral("Columns"), QStringLiteral("Rows")};
  struct State {
    QString count;
    int arrangement = -1;  // index into kArrangements, -1 when nothing is chosen
  };
  auto state = std::make_shared<State>();
  state->count = QString::fromStdString(settingOr(props, layoutkeys::kCount, "2"));
  // indexOf gives -1 for an unknown stored value, so the select shows the placeholder.
  state->arrangement =
      static_cast<int>(kArrangements.indexOf(QString::fromStdString(settingOr(props, layoutkeys::kGridType, "Columns"))));

  ObjectProperties *settings = &props;
  auto apply = [container, settings, state, onchanged] {
    const std::string text = state->count.toStdString();
    // A count that is not an integer literal, or below 1, is refused.
    const auto count = parseLayoutInteger(text);
    // A count of "0" or "abc" returns here and leaves everything unchanged.
    if (text.empty() || !count || *count < 1) return;
    // No arrangement chosen (-1) builds a layout by columns.
    const bool byRows = state->arrangement == 1;
    (*settings)[std::string(layoutkeys::kGridType)] =
        state->arrangement >= 0 ? kArrangements.at(state->arrangement).toStdString() : std::string();
    (*settings)[std::string(layoutkeys::kCount)] = text;
    vumo::Layout grid = vumo::Layout::of(vumo::LayoutKind::Grid);
    grid.gridCount = *count;
    grid.gridByRows = byRows;
    container->layout = grid;
    if (onchanged) onchanged();
  };

  auto countEntry = std::make_unique<QLineEdit>(state->count);
  // Every keystroke runs apply, so a partly typed value that parses is applied at once.
  QObject::connect(countEntry.get(), &QLineEdit::textChanged, [state, apply](const QString &text) {
    state->count = text;
    apply();
  });
  auto arrangeSelect = rowcontrols::select(kArrangements, state->arrangement);
  QObject::connect(arrangeSelect.get(), qOverload<int>(&QComboBox::currentIndexChanged), [state, apply](int index) {
    state->arrangement = index;
    apply();
  });

  PropertyRows rows;
  rows.push_back(PropertyRow{QStringLiteral("Count"), std::move(countEntry)});
  rows.push_back(PropertyRow{QStringLiteral("Arrange in"), std::move(arrangeSelect)});
  return rows;
}

PropertyRows gridWrapRows(const std::shared_ptr<Container> &container, ObjectProperties &props,
                          OnChanged onchanged) {
  struct State {
    QString width, height;
  };
  auto state = std::make_shared<State>();
  state->width = QString::fromStdString(settingOr(props, layoutkeys::kWidth, "100"));
  state->height = QString::fromStdString(settingOr(props, layoutkeys::kHeight, "100"));

  ObjectProperties *settings = &props;
  auto apply = [container, settings, state, onchanged] {
    const std::string widthText = state->width.toStdString();
    const std::string heightText = state->height.toStdString();
    // Sizes that are not integer literals, or negative, are refused.
    const auto width = parseLayoutInteger(widthText);
    const auto height = parseLayoutInteger(heightText);
    // Zero is accepted and negatives are refused; either failing text leaves the old settings in
    // place.
    if (widthText.empty() || !width || !height || *width < 0 || *height < 0) return;
    (*settings)[std::string(layoutkeys::kWidth)] = widthText;
    (*settings)[std::string(layoutkeys::kHeight)] = heightText;
    vumo::Layout wrap = vumo::Layout::of(vumo::LayoutKind::GridWrap);
    // Converted to float for the layout; "100" gives 100.0.
    wrap.cellWidth = static_cast<float>(*width);
    wrap.cellHeight = static_cast<float>(*height);
    container->layout = wrap;
    if (onchanged) onchanged();
  };

  auto widthEntry = std::make_unique<QLineEdit>(state->width);
  QObject::connect(widthEntry.get(), &QLineEdit::textChanged, [state, apply](const QString &text) {
    state->width = text;
    apply();
  });
  auto heightEntry = std::make_unique<QLineEdit>(state->height);
  QObject::connect(heightEntry.get(), &QLineEdit::textChanged, [state, apply](const QString &text) {
    state->height = text;
    apply();
  });

  PropertyRows rows;
  rows.push_back(PropertyRow{QStringLiteral("Item Width"), std::move(widthEntry)});
  rows.push_back(PropertyRow{QStringLiteral("Item Height"), std::move(heightEntry)});
  return rows;
}

}  // namespace tarvex::guibuilder
