// Building, walking and copying a screen-sized tree of 10,000 objects.

#include <benchmark/benchmark.h>

#include "vumo/fields.h"
#include "vumo/tree.h"

namespace {

using namespace tarvex::vumo;

// A tree of `total` objects: containers of ten children, nested until the
// count is reached, with a mix of widget kinds and composite slots.
ObjectPtr buildTree(std::size_t total) {
  // Fills the tree breadth first: `open` queues containers in the order they are made, and `next`
  // is the one being filled, so a new HBox gets children only after all earlier containers.
  auto root = make<Container>();
  root->layout = Layout::of(LayoutKind::VBox);
  std::size_t made = 1;
  std::vector<std::shared_ptr<Container>> open{root};
  std::size_t next = 0;
  while (made < total) {
    auto parent = open[next++];
    for (int i = 0; i < 10 && made < total; ++i) {
      ObjectPtr child;
      // The Split with its Check counts as two objects, so with one slot left (made + 2 > total) a
      // Label takes its place and the total isn't overshot, e.g. made 9995 (9995 % 6 == 5) with
      // total 9996.
      const std::size_t shape = (made % 6 == 5 && made + 2 > total) ? 1 : made % 6;
      switch (shape) {
        case 0: {
          auto box = make<Container>();
          box->layout = Layout::of(LayoutKind::HBox);
          open.push_back(box);
          child = box;
          break;
        }
        case 1: {
          auto l = make<Label>();
          l->text = "Label";
          child = l;
          break;
        }
        case 2: {
          auto b = make<Button>();
          b->text = "Button";
          b->icon = IconResource{"home"};
          child = b;
          break;
        }
        case 3: {
          auto e = make<Entry>();
          e->placeHolder = "Entry";
          child = e;
          break;
        }
        case 4: {
          auto r = make<Rectangle>();
          r->fillColor = Color::white();
          child = r;
          break;
        }
        default: {
          auto s = make<Split>();
          s->leading = make<Check>();
          ++made;
          child = s;
          break;
        }
      }
      parent->objects.push_back(std::move(child));
      ++made;
    }
    // When every queued container has been filled and objects are still owed, an empty container
    // is appended to the last parent so the next pass has somewhere to put them; without it
    // open[next++] would index past the queue.
    if (next == open.size() && made < total) {
      auto box = make<Container>();
      parent->objects.push_back(box);
      open.push_back(box);
      ++made;
    }
  }
  return root;
}

constexpr std::size_t kObjects = 10'000;

void BM_BuildTree(benchmark::State &state) {
  for (auto _ : state) {
    ObjectPtr root = buildTree(kObjects);
    benchmark::DoNotOptimize(root);
  }
  // Items are counted as kObjects per iteration, so the rate reads as objects built per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kObjects));
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

void BM_WalkTreeReadingFields(benchmark::State &state) {
  ObjectPtr root = buildTree(kObjects);
  for (auto _ : state) {
    std::size_t fields = 0;
    // Every field of every object is read through the field table; returning Continue keeps the
    // walk going.
    walkTree(root, [&](const ObjectPtr &o, const Object *) {
      for (const auto &f : fieldsOf(o->kind())) {
        Value v = f.read(*o);
        benchmark::DoNotOptimize(v);
        ++fields;
      }
      return WalkAction::Continue;
    });
    benchmark::DoNotOptimize(fields);
  }
  state.counters["objects"] = static_cast<double>(countObjects(root));
}
BENCHMARK(BM_WalkTreeReadingFields)->Unit(benchmark::kMillisecond);

void BM_DeepCopyTree(benchmark::State &state) {
  ObjectPtr root = buildTree(kObjects);
  for (auto _ : state) {
    ObjectPtr copy = deepCopy(root);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_DeepCopyTree)->Unit(benchmark::kMillisecond);

}  // namespace
