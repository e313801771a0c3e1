// The App Tabs entry: one content per tab, rows to retitle, re-icon, add,
// delete and select tabs.

#include <QHBoxLayout>
#include <QPushButton>
#include <algorithm>

#include "guibuilder/container_defaults.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/go_string.h"
#include "guibuilder/icon_pictures.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/layout_rows.h"
#include "guibuilder/property_controls.h"

namespace tarvex::guibuilder {

using vumo::AppTabs;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

namespace {

// Selects the new tab only when it is the first one, so an empty list gets selectedIndex 0.
void appendTab(AppTabs &tabs, vumo::TabItem tab) {
  tabs.items.push_back(std::move(tab));
  if (tabs.items.size() == 1) tabs.selectedIndex = 0;
}

// An out-of-range index changes nothing. The selection is only clamped to the last tab, e.g. 3
// tabs with 2 selected, remove 2 gives 1; removing the only tab leaves -1.
void removeTab(AppTabs &tabs, std::size_t index) {
  if (index >= tabs.items.size()) return;
  tabs.items.erase(tabs.items.begin() + static_cast<std::ptrdiff_t>(index));
  const auto count = static_cast<std::int64_t>(tabs.items.size());
  if (tabs.selectedIndex >= count) tabs.selectedIndex = count - 1;
}

// Tabs without content are skipped, so the result can be shorter than items.
std::vector<ObjectPtr> tabContents(const vumo::Object &obj) {
  std::vector<ObjectPtr> out;
  for (const vumo::TabItem &tab : static_cast<const AppTabs &>(obj).items) {
    if (tab.content) out.push_back(tab.content);
  }
  return out;
}

// A dropped child becomes a new tab titled "Untitled".
void addTabContent(vumo::Object &parent, ObjectPtr child) {
  appendTab(static_cast<AppTabs &>(parent), vumo::TabItem{.text = "Untitled", .icon = std::nullopt, .content = std::move(child)});
}

// The rows of one App Tabs: a row per tab, "Add Tab" and "Selected". Every
// refresh hands out new controls built from this state, so the tab rows keep
// the numbers they were labelled with and "Selected" keeps the titles it was
// given, until the rows are built again.
class AppTabsEditor : public std::enable_shared_from_this<AppTabsEditor> {
 public:
  // Row labels "Tab 1", "Tab 2"… come from positions, not titles; each row gets a fresh id, and
  // choices_ copies the current titles.
  AppTabsEditor(std::shared_ptr<AppTabs> tabs, RefreshRows refresh, OnChanged onchanged)
      : tabs_(std::move(tabs)), refresh_(std::move(refresh)), onchanged_(std::move(onchanged)) {
    for (std::size_t i = 0; i < tabs_->items.size(); ++i) {
      tabRows_.push_back(TabRow{nextRowId_++, QStringLiteral("Tab %1").arg(i + 1)});
      choices_.push_back(tabs_->items[i].text);
    }
  }

  // Each call builds new widgets. Their handlers hold shared_from_this, so the editor lives as
  // long as any control built from it; it must already be owned by a shared_ptr.
  PropertyRows rows() {
    PropertyRows out;
    for (const TabRow &row : tabRows_) out.push_back(PropertyRow{row.label, tabBar(row.id)});

    auto add = std::make_unique<QPushButton>(QStringLiteral("Add Tab"));
    QObject::connect(add.get(), &QPushButton::clicked, [self = shared_from_this()] { self->addTab(); });
    out.push_back(PropertyRow{QString(), std::move(add)});

    out.push_back(PropertyRow{QStringLiteral("Selected"), selectedControl()});
    return out;
  }

 private:
  struct TabRow {
    int id;
    QString label;
  };

  // The present position of a row among the tab rows, none when it was deleted.
  std::optional<std::size_t> positionOf(int rowId) const {
    // Row ids are never reused, so a control of a deleted row finds no position and its handlers
    // do nothing.
    auto it = std::find_if(tabRows_.begin(), tabRows_.end(), [rowId](const TabRow &r) { return r.id == rowId; });
    if (it == tabRows_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - tabRows_.begin());
  }

  vumo::TabItem *tabOf(int rowId) {
    auto p = positionOf(rowId);
    // The row at position p edits the tab at the same index; null when that index is past the
    // tabs.
    return p && *p < tabs_->items.size() ? &tabs_->items[*p] : nullptr;
  }

  std::unique_ptr<QWidget> tabBar(int rowId) {
    auto bar = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(bar.get());
    layout->setContentsMargins(0, 0, 0, 0);
    const vumo::TabItem *tab = tabOf(rowId);

    // The tab is looked up again at the time of the choice, so the handler follows rows shifted by
    // deletions.
    auto icon = newIconSelectorButton(
        tab ? tab->icon : std::nullopt,
        [self = shared_from_this(), rowId](std::optional<vumo::IconResource> chosen) {
          if (vumo::TabItem *t = self->tabOf(rowId)) {
            t->icon = std::move(chosen);
            self->changed();
          }
        },
        false);
    layout->addWidget(icon.release());

    auto *title = new QLineEdit(tab ? QString::fromStdString(tab->text) : QString());
    title->setObjectName(QStringLiteral("tabTitle"));
    // Every keystroke writes the title into the tab and calls onchanged; row labels and choices_
    // stay as they were.
    QObject::connect(title, &QLineEdit::textChanged, [self = shared_from_this(), rowId](const QString &text) {
      if (vumo::TabItem *t = self->tabOf(rowId)) {
        t->text = text.toStdString();
        self->changed();
      }
    });
    layout->addWidget(title, 1);

    auto *remove = new QPushButton(iconFor("DeleteIcon", iconForeground()), QString());
    remove->setObjectName(QStringLiteral("deleteTab"));
    remove->setProperty("importance", QStringLiteral("danger"));
    // The row id, not a position, is captured, so the right row is removed even after earlier
    // deletions.
    QObject::connect(remove, &QPushButton::clicked, [self = shared_from_this(), rowId] { self->deleteTab(rowId); });
    layout->addWidget(remove);
    return bar;
  }

  std::unique_ptr<QWidget> selectedControl() {
    // The current choice is found by title: if the selected tab was retitled to a text not in
    // choices_, nothing is shown as chosen (-1).
    int current = -1;
    if (tabs_->selectedIndex >= 0 && static_cast<std::size_t>(tabs_->selectedIndex) < tabs_->items.size()) {
      const std::string &title = tabs_->items[static_cast<std::size_t>(tabs_->selectedIndex)].text;
      auto it = std::find(choices_.begin(), choices_.end(), title);
      if (it != choices_.end()) current = static_cast<int>(it - choices_.begin());
    }
    auto select = rowcontrols::select(rowcontrols::toQStringList(choices_), current);
    select->setObjectName(QStringLiteral("selectedTab"));
    QObject::connect(select.get(), qOverload<int>(&QComboBox::currentIndexChanged),
                     [self = shared_from_this()](int index) { self->selectChoice(index); });
    return select;
  }

  void selectChoice(int index) {
    // Out-of-range indexes, including -1 from a cleared combo box, return without calling
    // onchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= choices_.size()) return;
    // The tab at the place of the first choice with that title.
    const auto first = std::find(choices_.begin(), choices_.end(), choices_[static_cast<std::size_t>(index)]);
    const auto place = static_cast<std::size_t>(first - choices_.begin());
    if (place < tabs_->items.size()) tabs_->selectedIndex = static_cast<std::int64_t>(place);
    changed();
  }

  // The title counts tabs: with 2 tabs the new one is "Tab 3". The rows are rebuilt through
  // refresh before onchanged is called.
  void addTab() {
    const std::size_t n = tabs_->items.size();
    const std::string title = "Tab " + std::to_string(n + 1);
    tabRows_.push_back(TabRow{nextRowId_++, QString::fromStdString(title)});
    choices_.push_back(title);
    appendTab(*tabs_, vumo::TabItem{.text = title, .icon = std::nullopt, .content = defaults::emptyStack()});
    if (refresh_) refresh_(rows());
    changed();
  }

  // The same position is removed from the tabs, the rows and choices_, keeping the three aligned;
  // an unknown id does nothing.
  void deleteTab(int rowId) {
    const auto p = positionOf(rowId);
    if (!p) return;
    removeTab(*tabs_, *p);
    tabRows_.erase(tabRows_.begin() + static_cast<std::ptrdiff_t>(*p));
    if (*p < choices_.size()) choices_.erase(choices_.begin() + static_cast<std::ptrdiff_t>(*p));
    if (refresh_) refresh_(rows());
    changed();
  }

  void changed() {
    if (onchanged_) onchanged_();
  }

  std::shared_ptr<AppTabs> tabs_;
  RefreshRows refresh_;
  OnChanged onchanged_;
  std::vector<TabRow> tabRows_;
  std::vector<std::string> choices_;
  int nextRowId_ = 0;
};

// The editor is held only by the handlers of the rows it returns; the property table is not used.
PropertyRows editAppTabs(const ObjectPtr &obj, ObjectProperties &, RefreshRows refresh, OnChanged onchanged) {
  auto editor = std::make_shared<AppTabsEditor>(vumo::objectCast<AppTabs>(obj), std::move(refresh),
                                                std::move(onchanged));
  return editor->rows();
}

// One tab "Home" without an icon gives container.NewAppTabs(container.NewTabItem("Home",
// <content>)); tabs are joined by ",\n", and a tab with an icon adds its icon expression before
// the content.
std::string appTabsGoString(const vumo::Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
  const auto &tabs = static_cast<const AppTabs &>(obj);
  std::string out = "container.NewAppTabs(";
  for (std::size_t i = 0; i < tabs.items.size(); ++i) {
    const vumo::TabItem &tab = tabs.items[i];
    if (i > 0) out += ",\n";
    out += tab.icon ? "container.NewTabItemWithIcon(\"" : "container.NewTabItem(\"";
    out += escapeLabel(tab.text);
    out += "\", ";
    if (tab.icon) {
      out += goIconExpression(*tab.icon);
      out += ", ";
    }
    writeGoStringOrNil(out, meta, defs, tab.content);
    out += ")";
  }
  out += ")";
  return widgetRef(meta, defs, obj, std::move(out));
}

std::vector<std::string> appTabsPackages(const vumo::Object &obj) {
  const auto &tabs = static_cast<const AppTabs &>(obj);
  // theme is added only when some tab has an icon, since only then is an icon expression written.
  const bool icons = std::any_of(tabs.items.begin(), tabs.items.end(), [](const vumo::TabItem &t) { return t.icon.has_value(); });
  if (icons) return {"container", "theme"};
  return {"container"};
}

}  // namespace

void addAppTabsEntry(CatalogueTable &containers) {
  containers.add("*container.AppTabs", WidgetInfo{
                                           .Name = "App Tabs",
                                           .Children = tabContents,
                                           .AddChild = addTabContent,
                                           .Create = defaults::appTabs,
                                           .Edit = editAppTabs,
                                           .Gostring = appTabsGoString,
                                           .Packages = appTabsPackages,
                                       });
}

}  // namespace tarvex::guibuilder
