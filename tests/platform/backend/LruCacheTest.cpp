// The bounded cache behind text and picture textures.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/LruCache.h"

using platform::LruCache;

TEST(LruCacheTest, DropsTheLeastRecentlyUsedWhenCountOrCostOverflows) {
    LruCache<int> cache(3, 100);
    cache.Put("a", 1);
    cache.Put("b", 2);
    cache.Put("c", 3);
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Put("d", 4);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.Size(), 3u);

    cache.Put("big", 5, 90);  // cost 1 + 1 + 1 + 90 > 100: the oldest go
    EXPECT_LE(cache.Cost(), 100u);
    EXPECT_NE(cache.Find("big"), nullptr);
    EXPECT_EQ(cache.Find("c"), nullptr);
}

TEST(LruCacheTest, KeepsAnOversizedNewcomerAndDestroysWhatItDrops) {
    auto alive = std::make_shared<int>(0);
    LruCache<std::shared_ptr<int>> cache(8, 10);
    cache.Put("old", alive, 5);
    cache.Put("huge", std::make_shared<int>(1), 50);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("huge"), nullptr);
    EXPECT_EQ(alive.use_count(), 1);  // the dropped copy is gone
    cache.Put("huge", std::make_shared<int>(2), 3);  // replacing re-costs the key
    EXPECT_EQ(cache.Cost(), 3u);
    EXPECT_EQ(**cache.Find("huge"), 2);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Cost(), 0u);
}
