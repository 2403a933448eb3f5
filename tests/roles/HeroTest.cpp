// Heroes: creation and initialisation, cells and camps, ranges, tags, death, walls.
#include <gmock/gmock.h>

#include "roles/RoleFixture.h"
#include "data/run/RunModel.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/RoleTemplate.h"
#include "skills/framework/SkillRegistry.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"

namespace game::skill {
// Stand-ins for table skills: they only exist.
class 测试甲 : public BaseSkill {
    WK_SKILL(测试甲)
};
class 测试乙 : public BaseSkill {
    WK_SKILL(测试乙)
};
// The names registered here are the ones the records in SetUp carry as string_type, which is how a
// record leads to its class.
WK_REGISTER_SKILL(测试甲);
WK_REGISTER_SKILL(测试乙);
}  // namespace game::skill

using game::Camp;
using game::Hero;
using game::Vector2Int;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class HeroTest : public wktest::RoleTest {
protected:
    void SetUp() override {
        // The base set-up runs first because it clears the data catalogue; the skill records have
        // to go into the cleared one.
        RoleTest::SetUp();
        AddSkill("s_a", "测试甲", "甲");
        AddSkill("s_b", "测试乙", "乙");
        // Shares its class with s_b but has its own id and name, so tests can tell the two apart
        // by id.
        AddSkill("s2_2_1", "测试乙", "吸血");
    }
    static void AddSkill(const std::string& id, const std::string& type, const std::string& name) {
        auto s = std::make_shared<game::data::SkillData>();
        s->id = id;
        s->string_type = type;
        s->string_name = name;
        game::data::DataMgr::skills.push_back(s);
    }
    static void AddTagRecord(const std::string& id, const std::string& type, const std::string& skillId) {
        auto t = std::make_shared<game::data::TagData>();
        t->id = id;
        t->string_type = type;
        // The map is optional and starts out absent, so it has to be created before a skill can be
        // put into it.
        t->skill_num.emplace();
        t->skill_num->insert_or_assign(1, skillId);
        game::data::DataMgr::tags.push_back(t);
    }
    // The table ids of a hero's skills that have one, in list order.
    static std::vector<std::string> SkillIds(const Hero& h) {
        std::vector<std::string> ids;
        // Built-in skills are made by class name and have no table id, so they are filtered out
        // and tests compare only the skills that came from records.
        for (const auto& s : h.skill->skills)
            if (s && s->data && !s->data->id.empty()) ids.push_back(s->data->id);
        return ids;
    }
};

TEST_F(HeroTest, CreateOnAFullPlayerAreaReturnsNoneAndMakesNothing) {
    // These three cells are the whole of board shape 1, the player's area here, so no free cell is
    // left for a newcomer.
    for (Vector2Int c : {Vector2Int{1, 2}, Vector2Int{2, 2}, Vector2Int{3, 2}}) Bare("taken", Camp::Blue, c);
    const size_t before = mgr->roles.size();
    // NoCell asks Create to pick a cell itself. When it finds none it must return null before
    // anything is made: no list entry and no stray game object.
    EXPECT_EQ(Hero::Create(Record("late"), Camp::Blue, Hero::NoCell), nullptr);
    EXPECT_EQ(mgr->roles.size(), before);
    EXPECT_EQ(platform::GameObject::Find("late"), nullptr);
}

TEST_F(HeroTest, CreateOnARandomCellPicksAFreeCellOfTheArea) {
    // Taking two of the three cells leaves only (2, 2), so the outcome of a random pick is known
    // in advance.
    Bare("a", Camp::Blue, {1, 2});
    Bare("b", Camp::Blue, {3, 2});
    Hero* h = Hero::Create(Record("c"), Camp::Blue, Hero::NoCell);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->cell, (Vector2Int{2, 2}));
    EXPECT_EQ(h->gameObject().name, "c");
    // The cell is assigned at creation, but the object itself still waits off the board; cell and
    // position are separate things at this point.
    EXPECT_EQ(h->transform().position(), Hero::OffBoard);
    EXPECT_EQ(h->image->sprite, "Images/Role/c");
    // The card's picture carries no words: the name is a text on the card's foot.
    ASSERT_NE(h->nameText.Get(), nullptr);
    EXPECT_EQ(h->nameText->text, "c");
    EXPECT_TRUE(h->nameText->ellipsis);
    EXPECT_FLOAT_EQ(h->nameText->transform().localPosition.y, game::NameBandCentre);
    EXPECT_THAT(Names(mgr->blues), ElementsAre("a", "b", "c"));
}

TEST_F(HeroTest, InitTakesOnlyUnlockedSlotsThenTagSkillsAndResetsDamage) {
    auto d = Record("mage", 4, {{"1", "vampire"}});
    // Slots 1 and 2 both name a skill, but d->skill is 1, so only slot 1 is unlocked: s_a is
    // created and s_b is not. The second expected id, s2_2_1, comes with the vampire tag and
    // follows the slot skills.
    d->map_skill.emplace();
    d->map_skill->insert_or_assign(2, "s_b");
    d->map_skill->insert_or_assign(1, "s_a");
    d->map_skill->insert_or_assign(0, "");
    d->skill = 1;
    // Leftovers of an earlier fight. The hero works on this same shared record, so creation sets
    // both changes back to 0 in d itself.
    d->attack = -3;
    d->health = 2;
    Hero* h = Hero::Create(d, Camp::Blue, {1, 2});
    ASSERT_NE(h, nullptr);
    EXPECT_THAT(SkillIds(*h), ElementsAre("s_a", "s2_2_1"));
    EXPECT_EQ(d->attack, 0);
    EXPECT_EQ(d->health, 0);
    // The built-in skills are created first, by class name, and all of them exist.
    EXPECT_FALSE(platform::Log::Contains("error class: 展示"));
}

TEST_F(HeroTest, TagRecordSkillIsNotCreatedTwiceUnderOneName) {
    // Slot 1 and the forest tag both name s_a, so a duplicate would show up as a second entry in
    // the list.
    AddTagRecord("forest", "普通", "s_a");
    auto d = Record("ranger", 2, {{"1", "forest"}});
    d->map_skill.emplace();
    d->map_skill->insert_or_assign(1, "s_a");
    Hero* h = Hero::Create(d, Camp::Red, {0, 0});
    EXPECT_THAT(SkillIds(*h), ElementsAre("s_a"));
    h->AddTag("2", "dusk");  // no record: nothing
    EXPECT_THAT(SkillIds(*h), ElementsAre("s_a"));
    AddTagRecord("night", "普通", "s_b");
    // A tag added after creation also brings its record's skill, appended behind those already
    // there.
    h->AddTag("3", "night");
    EXPECT_THAT(SkillIds(*h), ElementsAre("s_a", "s_b"));
}

TEST_F(HeroTest, BuildingCannotMoveAndHidesItsShadow) {
    Hero* tower = Hero::Create(Record("tower", 1, {{"1", "building"}}), Camp::Blue, {2, 2});
    Hero* knight = Hero::Create(Record("knight"), Camp::Blue, {1, 2});
    // The building tag alone makes the difference: both heroes are on the player's side and inside
    // the area.
    EXPECT_FALSE(tower->CanMove());
    EXPECT_FALSE(tower->shadow->activeSelf());
    EXPECT_TRUE(knight->CanMove());
    EXPECT_TRUE(knight->shadow->activeSelf());
    // An empty tag list leaves the record's tag map absent altogether. Such a hero counts as
    // unable to move, so moving needs a tag map as well as the lack of a building tag.
    EXPECT_FALSE(Hero::Create(Record("untagged", 1, {}), Camp::Blue, {3, 2})->CanMove());
}

TEST_F(HeroTest, NeutralTagShowsItsIconAndRemovingHidesIt) {
    Hero* h = Hero::Create(Record("ghost", 1, {{"1", "neutral"}}), Camp::Neutral, {0, 0});
    // Tag icons are children of the tag node and are found by the tag's value, not by its key.
    platform::Transform* icon = h->_tagNode->transform().Find("neutral");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    // Removal goes by key, here "1". The icon is only switched off, not destroyed, which is why
    // the same pointer can be read again afterwards.
    h->RemoveTag("1");
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_FALSE(h->HasTag("neutral"));
}

TEST_F(HeroTest, AddTagWithAPresentKeyOrValueDoesNothing) {
    Hero* h = Bare("h", Camp::Blue, {0, 0});
    h->AddTag("1", "environment");  // key "1" holds "soldier"
    EXPECT_EQ(*h->data->map_tag->Get("1"), "soldier");
    EXPECT_FALSE(h->HasTag("environment"));
    // The other half of the rule: key "9" is free, but the value is already held under "1", so the
    // map keeps its single entry.
    h->AddTag("9", "soldier");
    EXPECT_EQ(h->data->map_tag->size(), 1u);
    h->AddTag("2", "building");
    EXPECT_FALSE(h->CanMove());
    // RemoveTag2 takes the tag's value where RemoveTag takes its key. Once the tag is gone the
    // hero can move again, so CanMove follows the present tags and not those at creation.
    h->RemoveTag2("building");
    EXPECT_TRUE(h->CanMove());
}

TEST_F(HeroTest, NeutralHeroCrossingIntoTheAreaJoinsThePlayerAndBack) {
    game::data::RunModel run;
    run.MakeCurrent();
    // Level 1 makes the player's area the three middle cells, so (2, 2) lies inside it and (4, 4)
    // outside.
    run.SetLevel(Camp::Blue, 1);
    std::vector<game::data::RoleRecord>& deck = run.roles;
    std::vector<game::data::RoleRecord>& waiting = run.outRoles;
    // The whole board is two cells: one of the player's area and one outside it.
    game::data::DataMgr::maps.insert_or_assign(5, std::vector<Vector2Int>{{2, 2}, {4, 4}});
    Hero* h = Bare("wanderer", Camp::Neutral, {4, 4});
    waiting.push_back(h->data);
    // The hero is the only one being moved. With two cells on the board and its own excluded, the
    // random pick has a single possible answer each time.
    game::HeroList moved{platform::Ref<Hero>(h)};
    // Asking for the cell has side effects: when the answer lies in the player's area the hero
    // changes camp, moves between the manager's lists, and its record goes from the waiting roles
    // to the deck. Call it only when the move will really be made.
    EXPECT_EQ(h->GetNeutralCell(moved), (Vector2Int{2, 2}));
    EXPECT_EQ(h->camp, Camp::Blue);
    EXPECT_THAT(Names(mgr->blues), ElementsAre("wanderer"));
    EXPECT_THAT(mgr->neutrals, IsEmpty());
    EXPECT_THAT(deck, ElementsAre(h->data));
    EXPECT_THAT(waiting, IsEmpty());
    EXPECT_EQ(h->cell, (Vector2Int{4, 4}));  // the caller moves it

    // Finishes the move as the caller would. Without it the hero would still be on (4, 4), and the
    // second call could not lead back out of the area.
    h->cell = {2, 2};
    EXPECT_EQ(h->GetNeutralCell(moved), (Vector2Int{4, 4}));
    EXPECT_EQ(h->camp, Camp::Neutral);
    EXPECT_THAT(Names(mgr->neutrals), ElementsAre("wanderer"));
    EXPECT_THAT(deck, IsEmpty());
    EXPECT_THAT(waiting, ElementsAre(h->data));
    // Two changes of camp must not leave a second entry in the list of all roles.
    EXPECT_EQ(mgr->roles.size(), 1u);
}

TEST_F(HeroTest, RandomCellForMovedHeroesSkipsTheirCells) {
    Hero* a = Bare("a", Camp::Blue, {1, 2});
    Hero* b = Bare("b", Camp::Blue, {2, 2});
    game::HeroList moved{platform::Ref<Hero>(a), platform::Ref<Hero>(b)};
    // The cells of moved heroes are not offered again, so of (1, 2), (2, 2) and (3, 2) only the
    // last remains.
    EXPECT_EQ(Hero::GetRandomCell(moved), (Vector2Int{3, 2}));
    Bare("c", Camp::Blue, {3, 2});
    EXPECT_EQ(Hero::GetRandomCell(Camp::Blue), Hero::NoCell);
    // Red's map: level 1 too without a scene; player roles block it as well.
    EXPECT_EQ(Hero::GetRandomCell(Camp::Red), Hero::NoCell);
}

TEST_F(HeroTest, RangeTestsByCamp) {
    Hero* me = Bare("me", Camp::Blue, {2, 2});
    Hero* mate = Bare("mate", Camp::Blue, {2, 3});
    Hero* enemy = Bare("enemy", Camp::Red, {2, 1});
    Hero* far = Bare("far", Camp::Red, {4, 4});
    // The mate is one cell up, offset (0, 1), which range 1 lists. The enemy is just as near at
    // (0, -1), yet IsTargetInRange refuses it because it accepts only the asker's own camp.
    EXPECT_TRUE(me->IsTargetInRange(mate, 1));
    EXPECT_FALSE(me->IsTargetInRange(enemy, 1));
    // Range 8 reaches every cell of the board, so a refusal here can only come from the camp.
    EXPECT_FALSE(me->IsTargetInRange(enemy, 8));
    // IsRoleInRange ignores camps and looks at distance alone. The far enemy is at offset (2, 2),
    // outside range 1; -1 means no limit, and 12 reaches it although the fixture holds no offsets
    // under 12.
    EXPECT_TRUE(me->IsRoleInRange(enemy, 1));
    EXPECT_FALSE(me->IsRoleInRange(far, 1));
    EXPECT_TRUE(me->IsRoleInRange(far, -1));
    EXPECT_TRUE(me->IsRoleInRange(far, 12));
}

TEST_F(HeroTest, DeathForcesTheDeathStateAndARemovedCardLeavesTheDeck) {
    game::data::RunModel run;
    run.MakeCurrent();
    run.SetLevel(Camp::Blue, 1);
    std::vector<game::data::RoleRecord>& deck = run.roles;
    std::vector<game::data::RoleRecord>& graves = run.graveyards;
    Hero* h = Hero::Create(Record("fallen"), Camp::Blue, {2, 2});
    deck.push_back(h->data);
    h->OnDead(true);
    // The second call must change nothing: a repeated death would otherwise put the record into
    // the graveyard twice.
    h->OnDead(true);
    EXPECT_TRUE(h->isDead);
    EXPECT_EQ(h->controller->curState.Get(), h->controller->states[game::RoleState::Death].Get());
    EXPECT_THAT(graves, ElementsAre(h->data));
    EXPECT_THAT(deck, IsEmpty());

    Hero* enemy = Hero::Create(Record("orc"), Camp::Red, {0, 4});
    enemy->OnDead(true);
    // A dead enemy never enters the player's graveyard, which still holds just the first record.
    EXPECT_THAT(graves, ElementsAre(h->data));
}

TEST_F(HeroTest, DeleteRemovesAtOnceAndTheObjectGoesAtTheEndOfTheFrame) {
    Hero* h = Hero::Create(Record("gone"), Camp::Blue, {2, 2});
    // The handle does not keep the hero alive, so it can show when the object is really gone.
    platform::Ref<Hero> ref(h);
    h->Delete();
    // Checked before a frame is stepped: the lists drop the hero inside Delete, so later code in
    // the same frame no longer meets it there.
    EXPECT_THAT(mgr->blues, IsEmpty());
    EXPECT_THAT(mgr->roles, IsEmpty());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(HeroTest, AHeroDestroyedByAnyPathLeavesTheLists) {
    Hero* h = Hero::Create(Record("dropped"), Camp::Red, {2, 2});
    // Destroys the object directly, without Delete. The lists must still lose the hero, or they
    // would go on holding a dead entry.
    platform::GameObject::Destroy(&h->gameObject());
    Frames(1);
    EXPECT_THAT(mgr->reds, IsEmpty());
    EXPECT_THAT(mgr->roles, IsEmpty());
}

TEST_F(HeroTest, WallDeathIsTheGameOverAndTheWallStaysAlive) {
    auto* wall = platform::GameObject::Create("wall")->AddComponent<game::Wall>();
    wall->data = Record("城墙", 100, {});
    // Stands in for the battle scene and counts the calls. The wall reaches it through RoleLinks,
    // so binding it has to come before the death.
    struct Scene final : platform::Living, game::IRoleScene {
        int overs = 0;
        void WallFallen() override { ++overs; }
    } scene;
    game::RoleLinks::scene.Bind(scene);
    wall->OnDead(false);
    EXPECT_EQ(scene.overs, 1);
    // The wall reports its fall but is not marked dead, unlike a hero, whose OnDead sets isDead.
    EXPECT_FALSE(wall->isDead);
}

struct SubCase {
    // Attack is the damage already taken, zero or less; the other two are the expected life after
    // the maximum drops by 20.
    int attack, expectMax, expectCurrent;
};
class WallLifeTest : public HeroTest, public ::testing::WithParamInterface<SubCase> {};

TEST_P(WallLifeTest, SubAttackMaxKeepsCurrentLifeUnlessAboveTheNewMaximum) {
    auto* wall = platform::GameObject::Create("wall")->AddComponent<game::Wall>();
    wall->data = Record("城墙", 100, {});
    wall->data->attack = GetParam().attack;
    // With 30 damage the wall has 70 of 100: the maximum falls to 80 and the 70 stay. With 5
    // damage it has 95, more than the new maximum, so it is cut to 80.
    wall->SubAttackMax(20);
    EXPECT_EQ(wall->data->GetMaxAttack(), GetParam().expectMax);
    EXPECT_EQ(wall->data->GetAttack(), GetParam().expectCurrent);
}
INSTANTIATE_TEST_SUITE_P(Cases, WallLifeTest, ::testing::Values(SubCase{-30, 80, 70}, SubCase{-5, 80, 80}));

TEST_F(HeroTest, AddAttackMaxRaisesMaximumAndCurrent) {
    auto* wall = platform::GameObject::Create("wall")->AddComponent<game::Wall>();
    wall->data = Record("城墙", 100, {});
    wall->data->attack = -10;
    // The damage of 10 is kept while the base grows: the maximum goes from 100 to 115 and the
    // current life from 90 to 105.
    wall->AddAttackMax(15);
    EXPECT_EQ(wall->data->GetMaxAttack(), 115);
    EXPECT_EQ(wall->data->GetAttack(), 105);
}

TEST_F(HeroTest, AWallOfTheLargestLifeStaysAtTheLargestLife) {
    auto* wall = platform::GameObject::Create("wall")->AddComponent<game::Wall>();
    wall->data = Record("城墙", 100, {});
    // 100 plus the largest int does not fit, and signed overflow is undefined in C++, so the sum
    // has to stop at the limit. The second raise starts from the limit and must stay there too.
    wall->AddAttackMax(std::numeric_limits<int>::max());  // a board level of a hostile table
    EXPECT_EQ(wall->data->GetMaxAttack(), std::numeric_limits<int>::max());
    EXPECT_EQ(wall->data->GetAttack(), std::numeric_limits<int>::max());
    wall->AddAttackMax(std::numeric_limits<int>::max());
    EXPECT_EQ(wall->data->GetAttack(), std::numeric_limits<int>::max());
    wall->SubAttackMax(100);
    EXPECT_GT(wall->data->GetAttack(), 0);
}

TEST_F(HeroTest, OrderFollowsTheHeightTruncatedTowardZero) {
    Hero* h = Hero::Create(Record("o"), Camp::Blue, {2, 2});
    // The expected orders fit 100 minus ten times the height, with the fraction dropped: 1.25
    // gives 12 and so 88, -1.25 gives -12 and so 112, and 0.05 gives 0. Rounding down instead
    // would turn -1.25 into 113.
    for (auto [y, order] : {std::pair{1.25f, 88}, std::pair{-1.25f, 112}, std::pair{0.05f, 100}}) {
        h->SetPosition({0, y, 0});
        EXPECT_EQ(h->order, order) << y;
        EXPECT_EQ(h->image->sortingOrder, order) << y;
        EXPECT_EQ(h->nameText->sortingOrder, order + 1) << y;  // over its own card, under the next row's
    }
}

TEST_F(HeroTest, BadgeShowsCurrentAttackOrCoinOnlyWhenPositive) {
    Hero* h = Hero::Create(Record("b", 5), Camp::Blue, {2, 2});
    platform::GameObject& badge = h->targetIcon->gameObject();
    // The 99 is not what gets shown: the badge reads its number from the record, as the "5"
    // further down proves.
    h->Show(99, game::TipType::Coin);  // coin 0: nothing
    EXPECT_FALSE(badge.activeSelf());
    h->Show(99, game::TipType::Attack);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(h->targetText->text, "5");
    EXPECT_EQ(h->targetIcon->sprite, h->attackSprite);
    // Current attack is now 5 - 2 + 1 = 4. InitShow clears both the damage and the buff, which is
    // why GetAttack is back at 5, and sets the text to "0".
    h->data->attack = -2;
    h->data->attackBuff = 1;
    h->InitShow();
    EXPECT_EQ(h->targetText->text, "0");
    EXPECT_EQ(h->data->GetAttack(), 5);
    h->Hide();
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(HeroTest, SmallTextsShowOnlyWithSomethingToSay) {
    Hero* h = Hero::Create(Record("t"), Camp::Blue, {2, 2});
    platform::GameObject* holder = h->coinText->transform().parent() ? &h->coinText->transform().parent()->gameObject() : nullptr;
    ASSERT_NE(holder, nullptr);
    // With the flag set, an empty text or "0" still stays hidden; "3" appears only when the flag
    // is set as well. Both conditions are needed.
    for (auto [text, flag, shown] : {std::tuple{"", true, false}, std::tuple{"0", true, false},
                                     std::tuple{"3", false, false}, std::tuple{"3", true, true}}) {
        // The text is written straight into the label because ShowOrHide decides by what the label
        // says at that moment.
        h->coinText->text = text;
        h->ShowOrHide(flag);
        EXPECT_EQ(holder->activeSelf(), shown) << text << flag;
    }
}

TEST_F(HeroTest, TapOpensDetailsOnlyForAnIdleHeroWhenNothingBlocks) {
    Hero* h = Hero::Create(Record("tap"), Camp::Blue, {2, 2});
    Frames(2);
    struct Taps final : platform::Living, game::IRoleTaps {
        int opened = 0;
        bool blocked = false;
        bool TapBlocked() const override { return blocked; }
        void OpenRoleDetail(Hero&) override { ++opened; }
    } taps;
    game::RoleLinks::taps.Bind(taps);
    h->OnPointerClick({});
    EXPECT_EQ(taps.opened, 1);
    taps.blocked = true;
    h->OnPointerClick({});
    // The block is lifted before the state changes, so the third tap can only be refused because
    // the hero is moving. The count stays at 1 throughout.
    taps.blocked = false;
    h->controller->NextState(true, game::RoleState::Move);
    h->OnPointerClick({});
    EXPECT_EQ(taps.opened, 1);
}

}  // namespace
