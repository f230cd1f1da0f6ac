/*
 * Checks which entry a full cache drops and that dropped values are destroyed. Find counts as a
 * use just as Insert does, so the lookups in a test change what goes next.
 */
#include "engine/render/LruCache.h"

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
    // One owner is this test and the other is the cache's copy.
    EXPECT_EQ(alive.use_count(), 2);
    // Null is stored like any other value. With room for two, these push out both "a" and "c".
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

}  // namespace
}  // namespace engine
