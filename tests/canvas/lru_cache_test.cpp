// The bounded cache behind the canvas's shaped texts and text widths.

#include <gtest/gtest.h>
#include <string>

#include "canvas/lru_cache.h"

using tarvex::canvas::LruCache;

TEST(LruCache, ForgetsTheLeastRecentlyUsedEntryWhenFull) {
  LruCache<std::string, int> cache(3);
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.insert("c", 3);
  ASSERT_NE(cache.find("a"), nullptr);  // "a" is now the most recent; "b" the least
  cache.insert("d", 4);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.contains("b"));
  for (const char *kept : {"a", "c", "d"}) EXPECT_TRUE(cache.contains(kept)) << kept;
  EXPECT_EQ(*cache.find("d"), 4);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntryAndRefreshesIt) {
  LruCache<std::string, int> cache(2);
  cache.insert("a", 1);
  cache.insert("b", 2);
  EXPECT_EQ(cache.insert("a", 10), 10);
  EXPECT_EQ(cache.size(), 2u);
  cache.insert("c", 3);  // "b" was the least recently used
  EXPECT_FALSE(cache.contains("b"));
  ASSERT_NE(cache.find("a"), nullptr);
  EXPECT_EQ(*cache.find("a"), 10);
  EXPECT_EQ(cache.find("b"), nullptr);
}

TEST(LruCache, StaysWithinItsCapacityOverManyKeys) {
  LruCache<int, int> cache(100);
  for (int i = 0; i < 10000; ++i) cache.insert(i, i * 2);
  EXPECT_EQ(cache.size(), 100u);
  for (int i = 9900; i < 10000; ++i) ASSERT_NE(cache.find(i), nullptr) << i;
  EXPECT_EQ(cache.find(9899), nullptr);
  LruCache<int, int> one(0);  // a capacity below one holds one entry
  one.insert(1, 1);
  one.insert(2, 2);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_TRUE(one.contains(2));
}
