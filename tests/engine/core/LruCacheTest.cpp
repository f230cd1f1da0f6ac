#include "engine/core/LruCache.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(LruCache, EvictsTheLeastRecentlyUsedAndDestroysIt) {
    auto alive = std::make_shared<int>(0);
    LruCache<std::shared_ptr<int>> cache(2);
    cache.Insert("a", alive);
    cache.Insert("b", std::make_shared<int>(2));
    ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent
    cache.Insert("c", std::make_shared<int>(3));
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(alive.use_count(), 2);
    cache.Insert("d", nullptr);
    cache.Insert("e", nullptr);
    EXPECT_EQ(alive.use_count(), 1);  // evicted values are released
}

TEST(LruCache, ReplacingAKeyKeepsOneEntry) {
    LruCache<int> cache(3);
    cache.Insert("a", 1);
    cache.Insert("a", 2);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find("a"), 2);
}

TEST(LruCache, KeepsWithinItsByteBudgetOldestFirst) {
    LruCache<int> cache(100, 10);
    cache.Insert("a", 1, 4);
    cache.Insert("b", 2, 4);
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    cache.Insert("c", 3, 4);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(cache.Bytes(), 8u);
    cache.Insert("a", 4, 1);  // a replaced entry gives its bytes back
    EXPECT_EQ(cache.Bytes(), 5u);
    cache.Reserve(6);  // room made ahead: "c" (the oldest) goes
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Bytes(), 1u);
    cache.Insert("huge", 5, 50);  // larger than the budget: everything else goes, it stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("huge"), nullptr);
    EXPECT_TRUE(cache.Erase("huge"));
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(LruCache, PassesOverEntriesInUse) {
    LruCache<int, const void*> cache(2, 100);
    int a = 0, b = 0, c = 0;
    cache.SetInUse([](const int& value) { return value == 1; });
    cache.Insert(&a, 1);  // in use, and the oldest
    cache.Insert(&b, 2);
    cache.Insert(&c, 3);
    EXPECT_NE(cache.Find(&a), nullptr);
    EXPECT_EQ(cache.Find(&b), nullptr);
    EXPECT_NE(cache.Find(&c), nullptr);
}

}  // namespace
}  // namespace engine
