// A card's progress toward its next level: the labels, the bar and whether it can level up.
#include <gtest/gtest.h>

#include <optional>

#include "data/TableDir.h"
#include "data/profile/CardProgress.h"
#include "data/profile/GameData.h"

namespace {

using game::data::CardData;
using game::data::CardProgress;

CardData Owned(int count, int level) {
    CardData card;
    card.count = count;
    card.level = level;
    return card;
}

struct ProgressCase {
    std::optional<CardData> card;  // nothing: the player has no card of the role
    int rare;
    const char* countText;
    const char* levelText;
    float ratio;
    bool canLevelUp;
};

TEST(CardProgressTest, TheNextLevelsNeedComesFromTheRarityRow) {
    game::data::test::TableDir tables;
    tables.Write("CardLevelData", R"({"CardLevelData": [{"id": "1", "map_level": {"2": 2, "3": 4}},
        {"id": "2", "map_level": {"2": 1}}]})");
    tables.Load();
    const ProgressCase cases[] = {
        {std::nullopt, 1, "0/0", "未解锁", 0, false},
        {Owned(0, 0), 1, "0/0", "未解锁", 0, false},
        {Owned(1, 1), 1, "1/2", "1级", 0.5f, false},
        {Owned(2, 1), 1, "2/2", "1级", 1, true},     // exactly at its need
        {Owned(5, 2), 1, "5/4", "2级", 1.25f, true},
        {Owned(3, 3), 1, "3/∞", "满级", 1, false},   // no level 4 for rarity 1
        {Owned(0, 2), 2, "0/∞", "满级", 1, false},
        {Owned(1, 1), 7, "1/∞", "满级", 1, false},   // a rarity without a row
    };
    for (const ProgressCase& c : cases) {
        const auto p = CardProgress::Of(c.card ? &*c.card : nullptr, c.rare);
        EXPECT_EQ(p.CountText(), c.countText);
        EXPECT_EQ(p.LevelText(), c.levelText);
        EXPECT_FLOAT_EQ(p.Ratio(), c.ratio) << c.countText;
        EXPECT_EQ(p.CanLevelUp(), c.canLevelUp) << c.countText;
    }
}

}  // namespace
