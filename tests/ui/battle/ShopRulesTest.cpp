// The shop's price rules and the roll, without views.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "frame/GameRandom.h"
#include "ui/battle/ShopRules.h"

namespace {

using game::data::RoleRecord;

struct OfferCase {
    int cost, discount;
    bool free;
    int price;
    std::string label;
};

TEST(ShopPrice, OfferPriceAndLabel) {
    // The saving is the smaller of discount and cost: 4 less 6 saves 4, so the price is 0 and the
    // label shows -4, not -6. Without a discount the label is the bare cost. Free wins over a
    // discount, and a cost of 0 still prints "0" because that offer is not marked free.
    const std::vector<OfferCase> cases = {
        {4, 0, false, 4, "4"},
        {4, 6, false, 0, "4<size=20><color=#00ff00>(-4)</color></size>"},  // saving capped at the cost
        {7, 3, false, 4, "7<size=20><color=#00ff00>(-3)</color></size>"},
        {7, 3, true, 0, "免费"},
        {0, 0, false, 0, "0"},
    };
    for (const auto& c : cases) {
        const game::OfferPrice p = game::PriceOffer(c.cost, c.discount, c.free);
        EXPECT_EQ(p.price, c.price) << c.cost << " less " << c.discount;
        EXPECT_EQ(p.label, c.label) << c.cost << " less " << c.discount;
    }
}

TEST(ShopPrice, RefreshPrice) {
    // The first argument multiplies the second and the third is added: 1 * 5 + 2 = 7 and 2 * 5 + 0
    // = 10.
    EXPECT_EQ(game::RefreshPrice(1, 5, 0), 5);
    EXPECT_EQ(game::RefreshPrice(1, 5, 2), 7);
    EXPECT_EQ(game::RefreshPrice(2, 5, 0), 10);
}

// Id and name are the same text, so tests can match by either. A record that is not a hero leaves
// map_tag unset, which the hero check has to cope with.
RoleRecord Role(const std::string& id, int rare, bool hero = false) {
    auto r = std::make_shared<game::data::RoleData>();
    r->id = id;
    r->string_name = id;
    r->int_rare = rare;
    if (hero) {
        r->map_tag.emplace();
        (*r->map_tag)["1"] = "night";
        (*r->map_tag)["2"] = "hero";
    }
    return r;
}

class ShopRoll : public ::testing::Test {
protected:
    // A fixed seed makes the random rolls repeat from run to run.
    void SetUp() override { game::GameRandom::Init(11); }

    // The input points at the fixture's pool and its draw function captures the fixture, so it
    // must not outlive the test. The wrapper counts the draws for the test that limits them.
    game::ShopRollInput Input(int count, std::function<int()> draw) {
        game::ShopRollInput in;
        in.pool = &pool;
        in.count = count;
        in.drawRare = [this, draw] {
            ++draws;
            return draw();
        };
        return in;
    }
    static std::vector<std::string> Ids(const std::vector<RoleRecord>& offers) {
        std::vector<std::string> out;
        for (const auto& r : offers) out.push_back(r->id);
        // Sorted because the order of a roll is random; what is compared is which records came
        // out.
        std::sort(out.begin(), out.end());
        return out;
    }

    game::data::OrderedMap<int, std::vector<RoleRecord>> pool;
    int draws = 0;
};

TEST_F(ShopRoll, NoRecordTwiceAndFewerOffersWhenThePoolRunsOut) {
    pool[1] = {Role("a", 1), Role("b", 1)};
    const auto offers = game::RollOffers(Input(4, [] { return 1; }));
    EXPECT_EQ(Ids(offers), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ShopRoll, EmptyPoolGivesNoOffer) {
    EXPECT_TRUE(game::RollOffers(Input(3, [] { return 2; })).empty());
}

TEST_F(ShopRoll, RarityWithoutListFallsBackToRarityOne) {
    pool[1] = {Role("a", 1), Role("b", 1), Role("c", 1)};
    pool[3] = {Role("x", 3)};
    // Rarity 4 has no list, so the slots are filled from rarity 1. That list has enough for all
    // three, and so "x" never comes up.
    const auto offers = game::RollOffers(Input(3, [] { return 4; }));
    EXPECT_EQ(Ids(offers), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ShopRoll, NeitherDrawnNorFallbackRarityInPoolTakesARemainingRarity) {
    pool[3] = {Role("x", 3)};
    pool[5] = {Role("y", 5)};
    const auto offers = game::RollOffers(Input(2, [] { return 2; }));
    EXPECT_EQ(Ids(offers), (std::vector<std::string>{"x", "y"}));
}

TEST_F(ShopRoll, RowWeightedOnlyOnAnExhaustedRarityStillEnds) {
    // The row always draws rarity 1, which holds one record: the later slots must come from rarity 2.
    pool[1] = {Role("a", 1)};
    pool[2] = {Role("b", 2), Role("c", 2), Role("d", 2)};
    const auto offers = game::RollOffers(Input(3, [] { return 1; }));
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->id, "a");
    EXPECT_EQ(offers[1]->int_rare, 2);
    EXPECT_EQ(offers[2]->int_rare, 2);
    // The first slot needs one draw; the two later ones may each use up to MaxRareDraws before
    // they turn to another rarity.
    EXPECT_LE(draws, 1 + 2 * game::MaxRareDraws);
}

TEST_F(ShopRoll, UniqueHeroesTheBattleHasAreNeverOffered) {
    pool[1] = {Role("knight", 1, true), Role("b", 1)};
    auto in = Input(2, [] { return 1; });
    // Asked with the hero's name. With "knight" ruled out, the second slot stays empty instead of
    // repeating "b".
    in.heroTaken = [](const std::string& name) { return name == "knight"; };
    EXPECT_EQ(Ids(game::RollOffers(in)), (std::vector<std::string>{"b"}));
}

TEST_F(ShopRoll, DestinyCopiesFavourTheBattlesOwnCards) {
    pool[1] = {Role("own", 1), Role("other", 1)};
    std::map<std::string, int> firsts;
    for (int i = 0; i < 200; ++i) {
        auto in = Input(1, [] { return 1; });
        in.isOwnCard = [](const std::string& id) { return id == "own"; };
        // Nine extra copies give "own" 1 + 9 = 10 entries against one for "other". About 200 * 10
        // / 11 = 182 hits are expected, so 160 leaves room for chance.
        in.destinyCopies = 9;
        ++firsts[game::RollOffers(in).at(0)->id];
    }
    // 10 of 11 candidates are the own card.
    EXPECT_GT(firsts["own"], 160);
    EXPECT_GT(firsts["other"], 0);
}

TEST(ShopHero, HeroTakenAmongCardsOrDead) {
    const std::vector<RoleRecord> cards = {Role("knight", 2, true), Role("farmer", 1)};
    const std::vector<RoleRecord> dead = {Role("witch", 3, true)};
    EXPECT_TRUE(game::IsHeroTaken("knight", cards, dead));
    EXPECT_TRUE(game::IsHeroTaken("witch", cards, dead));  // still unique after it died
    EXPECT_FALSE(game::IsHeroTaken("farmer", cards, dead));  // not tagged "hero"
    EXPECT_FALSE(game::IsHeroTaken("nobody", cards, dead));
}

}  // namespace
