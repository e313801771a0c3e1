#pragma once

// A map of bounded size that forgets its least recently used entry when it
// is full, for the canvas's caches of shaped texts and text widths: a design
// with more texts than fit keeps the ones painted or measured last instead
// of starting again from nothing.

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace tarvex::canvas {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The value under the key, now the most recently used; null when absent.
  Value *find(const Key &key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  // Stores the value as the most recently used, replacing one under the same
  // key; the least recently used entry goes when the cache is full.
  Value &insert(Key key, Value value) {
    if (auto it = index_.find(key); it != index_.end()) {
      it->second->second = std::move(value);
      order_.splice(order_.begin(), order_, it->second);
      return it->second->second;
    }
    if (index_.size() >= capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    order_.emplace_front(key, std::move(value));
    index_.emplace(std::move(key), order_.begin());
    return order_.front().second;
  }

  bool contains(const Key &key) const { return index_.count(key) > 0; }
  std::size_t size() const { return index_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  using Entry = std::pair<Key, Value>;
  std::size_t capacity_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace tarvex::canvas
