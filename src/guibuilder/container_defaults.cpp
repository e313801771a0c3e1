/*
 * Makes fresh default containers; every empty slot gets its own emptyStack, so tabs, scroll
 * content and split panes never share one placeholder object.
 */
#include "guibuilder/container_defaults.h"

namespace tarvex::guibuilder::defaults {

using namespace tarvex::vumo;

ObjectPtr container() {
  auto c = make<Container>();
  c->layout = Layout::of(LayoutKind::VBox);
  return c;
}

std::shared_ptr<Container> emptyStack() {
  auto c = make<Container>();
  c->layout = Layout::of(LayoutKind::Stack);
  return c;
}

ObjectPtr appTabs() {
  auto t = make<AppTabs>();
  // With one tab, selectedIndex 0 selects it.
  t->items.push_back(TabItem{.text = "Untitled", .icon = std::nullopt, .content = emptyStack()});
  t->selectedIndex = 0;
  return t;
}

ObjectPtr scroll() {
  auto s = make<Scroll>();
  s->direction = ScrollDirection::Both;
  s->content = emptyStack();
  return s;
}

ObjectPtr split() {
  auto s = make<Split>();
  s->horizontal = true;
  s->offset = 0.5;
  s->leading = emptyStack();
  s->trailing = emptyStack();
  return s;
}

}  // namespace tarvex::guibuilder::defaults
