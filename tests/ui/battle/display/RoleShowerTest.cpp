// The role detail panel in a running battle: skills, values, removal, tags, card groups and artifacts.
#include <gtest/gtest.h>

#include "kit/framework/OpenPanels.h"
#include "kit/framework/UiBasePop.h"
#include "platform/Animator.h"
#include "platform/ui/Button.h"
#include "data/run/RunModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/cards/CardItem.h"
#include "ui/battle/display/DisplayFixture.h"
#include "ui/battle/display/HuntLine.h"
#include "ui/battle/display/FaithLine.h"
#include "ui/battle/display/RoleSkillState.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/UiKit.h"

namespace wktest {
namespace {

using game::RoleShower;
using game::data::RoleData;
using platform::Color;

// Checks what the role detail panel shows and does for a catalog record, a shop offer and a role
// on the board. Most tests fill a record or give a role or the wall skills, open the panel and
// compare its texts with those of the static text functions. Rows that a record names by id must
// be in the catalog before its text is built. The removal tests also depend on the shop being
// closed and on the coins of the current run, so they set both before pressing the button.
constexpr Color Green = Color::Rgb(0x00FF00);
constexpr Color Red = Color::Rgb(0xFF0000);

// A null component counts as inactive. Only the object's own switch is read, so a closed panel
// around it makes no difference.
bool Active(const platform::Component* c) { return c && c->gameObject().activeSelf(); }

TEST_F(DisplayTest, ASkillAboveTheUnlockedSlotsIsListedLockedInGrey) {
    AddSkill("t_s1", "甲", "先手");
    AddSkill("t_s2", "乙", "后手");
    auto record = std::make_shared<RoleData>();
    // This is the number of unlocked slots: with 1 the second skill is locked, and with 2 below
    // both are open.
    record->skill = 1;
    record->map_skill = List<int>({"t_s1", "t_s2"});
    (*record->map_skill)[3] = "";  // an empty slot is skipped
    // A locked skill shows its name without its description. Lines are joined by a line break with
    // none at the end, and the empty third slot leaves no blank line.
    const std::string expected = "<color=#FFFF00>甲</color>:先手\n<color=#CCCCCC>乙</color>(未解锁)";
    EXPECT_EQ(RoleShower::SkillText(*record), expected);
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->skillText->text, expected);
    record->skill = 2;
    EXPECT_EQ(RoleShower::SkillText(*record), "<color=#FFFF00>甲</color>:先手\n<color=#FFFF00>乙</color>:后手");
    EXPECT_EQ(RoleShower::SkillText(RoleData{}), "");
}

// A record for a skill created on a role by hand: class, display name, parameter 1.
game::data::SkillRecord Made(const std::string& id, const std::string& type, const std::string& name,
                             const std::string& param1 = "") {
    // The parameter table is created only when there is a parameter, so a skill without one gets
    // no table at all instead of an empty entry.
    auto row = std::make_shared<game::data::SkillData>();
    row->id = id;
    row->string_type = type;
    row->string_name = name;
    row->tag_trigger = game::skill::ESkillTrigger::All;
    if (!param1.empty()) {
        row->map_num.emplace();
        row->map_num->insert_or_assign(1, param1);
    }
    return row;
}

TEST_F(DisplayTest, ABoardRoleShowsItsGrantedSkillsFirstStrikesAndUniqueState) {
    // Two roles are needed because a unique skill can only be seen to wait when another role holds
    // the same one.
    ASSERT_GE(mgr->blues.size(), 2u);
    game::Hero* hero = mgr->blues[0].Get();
    game::Hero* rival = mgr->blues[1].Get();
    ASSERT_NE(hero->skill->Create(Made("t_strike", "先攻", "先攻", "2")), nullptr);
    ASSERT_NE(rival->skill->Create(Made("t_bless", "唯一", "神恩")), nullptr);
    // Both roles get the same id, type and name, which makes their skills rivals for the one
    // active place.
    ASSERT_NE(hero->skill->Create(Made("t_bless", "唯一", "神恩")), nullptr);
    Frames(1);  // the unique skills hold their election

    EXPECT_EQ(game::RoleSkillState::GrantedSkills(*hero), (Names{"先攻", "神恩"}));
    const std::string state = RoleShower::StateText(hero);
    // The granted skills come first in the order they were created, then the strikes left from
    // parameter 2, then the state of the unique skill.
    EXPECT_EQ(state, "\n<color=#7BED9F>获得：先攻、神恩</color>\n<color=#7BED9F>先攻：剩余2次</color>"
                     "\n<color=#7BED9F>神恩：生效</color>");
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    EXPECT_NE(shower->skillText->text.find("先攻：剩余2次"), std::string::npos) << shower->skillText->text;
    // The rival holds the same skill but lost the election, so its text says that it has no effect
    // and why.
    EXPECT_EQ(game::RoleSkillState::DetailText(*rival), "获得：神恩\n神恩：未生效（同类只有一个生效）");

    // The card list's line: the uses, the waiting unique skill, the grants.
    EXPECT_EQ(game::RoleSkillState::Badges(*hero), "先攻×2 +先攻 +神恩");
    // The card is built by hand under the panel, since only its state line is of interest here.
    game::CardItem* item = game::CardItem::Build(&shower->transform(), {0, 0});
    item->Init(rival->data);
    EXPECT_EQ(item->stateText->text, "神恩待命 +神恩");
    // The copy has the same contents but is another object. The role on the board is found by the
    // identity of its record, so the card shows no state.
    item->Init(std::make_shared<RoleData>(*hero->data));  // a card no role on the board carries
    EXPECT_EQ(item->stateText->text, "");
}

TEST_F(DisplayTest, ABoardRoleExplainsItsBloodAndItsConversionCooldowns) {
    ASSERT_GE(mgr->blues.size(), 1u);
    game::Hero* hero = mgr->blues[0].Get();
    ASSERT_NE(hero->skill->Create(Made("t_vampire", "吸血鬼标签", "吸血鬼", "3")), nullptr);
    ASSERT_NE(hero->skill->Create(Made("t_slave", "血奴标签", "血奴")), nullptr);
    ASSERT_NE(hero->skill->Create(Made("t_turn", "吸血鬼转化", "吸血鬼转化")), nullptr);
    // The shared beginning of both expected texts ends just before the conversion's state, the one
    // part that changes between the two checks.
    const std::string blood = "吸血鬼：每回合失去1耐久，靠吸血补回\n血奴：每回合恢复1耐久\n吸血鬼转化：";
    EXPECT_NE(game::RoleSkillState::DetailText(*hero).find(blood + "可用"), std::string::npos);
    // The cooldown is stored on the role's record under the skill's id. The entry 2 turns the text
    // from ready to two rounds of waiting.
    hero->data->skillExtras.insert_or_assign("t_turn", 2);
    EXPECT_NE(game::RoleSkillState::DetailText(*hero).find(blood + "冷却2回合"), std::string::npos);
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    EXPECT_NE(shower->skillText->text.find("吸血鬼转化：冷却2回合"), std::string::npos) << shower->skillText->text;
    // A find result of 0 means that the text begins with this line, ahead of everything else.
    EXPECT_EQ(shower->skillText->text.find(game::data::DataMgr::GetTransText("[耐久] 3/3")), 0u) << "the blood it has";
}

TEST_F(DisplayTest, AShopOfferShowsNoRoleState) {
    // A shop offer has no role on the board, and null stands for that.
    EXPECT_EQ(RoleShower::StateText(nullptr), "");
}

TEST_F(DisplayTest, AShopOfferShowsItsBaseValuesInWhiteAndNoRemoval) {
    game::data::RoleRecord offer = game::data::DataMgr::GetRoleData("r_1_1_1", 1);
    ASSERT_NE(offer, nullptr);
    offer->attackExtra = 5;  // not on the board: the record's own buffs are not shown
    ASSERT_TRUE(game::BottomView::roleDetail);
    game::BottomView::roleDetail.Get()->OpenCard(offer);
    EXPECT_TRUE(shower->IsOpen());
    EXPECT_TRUE(game::BottomView::roleDetail.Get()->IsOpen());
    EXPECT_FALSE(Active(shower->button.Get()));
    EXPECT_EQ(shower->attText->text, std::to_string(offer->int_att));
    EXPECT_EQ(shower->coinText->text, std::to_string(offer->int_coin));
    EXPECT_EQ(shower->attText->color, Color::White());
    EXPECT_EQ(shower->nameText->text, offer->string_name);
    EXPECT_EQ(shower->image->sprite, "Images/Role/" + offer->path_image);
    // Rarities start at 1 and the list of backs at 0, so rarity 1 uses the first picture.
    EXPECT_EQ(shower->rareImage->sprite, scene->rareBacks[static_cast<size_t>(offer->int_rare - 1)]);
}

TEST_F(DisplayTest, ABoardRoleShowsItsValuesColouredAndIsRemovedOnlyWithTheShopClosed) {
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    game::data::RoleRecord record = hero->data;
    ASSERT_TRUE(InDeck(record));
    // The two changes go in opposite directions to reach both colours: attack above its base value
    // is green, and a coin value below its base is red.
    record->attackExtra = 2;
    record->coin = -1;
    // Opened from the card list (no role given): the role on the board carrying the record is found.
    bar->Clear();
    game::BottomView::roleDetail.Get()->OpenCard(record);
    EXPECT_TRUE(Active(shower->button.Get()));
    EXPECT_EQ(shower->attText->text, std::to_string(record->int_att + 2));
    EXPECT_EQ(shower->attText->color, Green);
    EXPECT_EQ(shower->coinText->text, std::to_string(record->int_coin - 1));
    EXPECT_EQ(shower->coinText->color, Red);
    // The button shows what the removal costs, so the amount carries a minus sign.
    EXPECT_EQ(shower->text->text, "-" + std::to_string(record->int_sell));

    // With the shop open the button must change nothing, neither the deck nor the panel.
    bar->OnShop();
    shower->OnButton();  // the shop is open: nothing happens
    EXPECT_TRUE(InDeck(record));
    EXPECT_TRUE(shower->IsOpen());

    bar->Clear();
    // The four coins above the price make the charge exact: price + 4 - price leaves 4 at the end.
    game::data::RunModel::Current()->SetCoin(record->int_sell + 4);
    shower->OnButton();
    // A paid removal asks first.
    game::MessageBox* ask = game::OpenPanels::Find<game::MessageBox>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(InDeck(record));
    // The card stays in the deck until this answer. The removal and the payment then happen at
    // once, while the panel needs more frames to close.
    ask->enter->onClick.Invoke();
    EXPECT_FALSE(InDeck(record));
    EXPECT_EQ(bar->coin(), 4);
    Frames(30);  // the closing animation
    EXPECT_FALSE(shower->IsOpen());
}

TEST_F(DisplayTest, TooFewCoinsKeepTheCardAndThePanel) {
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    // The price is one coin more than the player gets below, the narrowest case of too little
    // money.
    hero->data->int_sell = 3;
    bar->Clear();
    game::data::RunModel::Current()->SetCoin(2);
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    shower->OnButton();
    EXPECT_EQ(game::OpenPanels::Find<game::MessageBox>(), nullptr);  // nothing to ask: the tip says why
    EXPECT_TRUE(InDeck(hero->data));
    EXPECT_EQ(bar->coin(), 2);
    // These are the frames in which a closing panel would have disappeared, so the check after
    // them shows that no closing was started.
    Frames(30);
    EXPECT_TRUE(shower->IsOpen());
}

TEST_F(DisplayTest, AFreeRemovalIsShownAndUsedFirst) {
    auto free = std::make_shared<game::data::SkillData>();
    free->id = "t_free";
    free->string_type = "免费移除";
    // The parameter 1 becomes the skill's counter of free removals, as the check after its
    // creation shows.
    free->map_num = List<int>({"1"});
    game::skill::BaseSkill* skill = mgr->wall->skill->Create(free);
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->intValue, 1);
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    bar->Clear();
    // The coins are there to show that they aren't used: they stay at 7 while the counter drops
    // from 1 to 0.
    game::data::RunModel::Current()->SetCoin(7);
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    EXPECT_EQ(shower->text->text, "免费");
    shower->OnButton();
    EXPECT_EQ(game::OpenPanels::Find<game::MessageBox>(), nullptr);  // a free removal needs no question
    EXPECT_FALSE(InDeck(hero->data));
    EXPECT_EQ(bar->coin(), 7);
    EXPECT_EQ(skill->intValue, 0);
}

TEST_F(DisplayTest, TagChipsNameTheirRowsAndABelieverTagCountsTheMissingFaith) {
    auto tag = std::make_shared<game::data::TagData>();
    tag->id = "t_faith";
    tag->string_name = "信仰";
    tag->string_type = "信徒标签";
    tag->string_des = "还差%d%点，满%d%点";
    tag->map_num = List<int>({"1", "5"});
    game::data::DataMgr::tags.push_back(tag);
    auto record = std::make_shared<RoleData>();
    // Only the first entry becomes a chip. The empty entry and the id without a catalog row are
    // left out.
    record->map_tag = List<std::string>({"t_faith", "", "no_such_tag"});
    record->faith = 2;
    // The next threshold above a faith of 2 is 5, so 5 - 2 = 3 is missing. Both placeholders
    // receive this number.
    EXPECT_EQ(RoleShower::TagDescription(*tag, *record), "还差3点，满3点");
    game::data::TagData plain = *tag;
    plain.string_type = "种族";
    // A tag of another type keeps its description untouched, placeholders included.
    EXPECT_EQ(RoleShower::TagDescription(plain, *record), "还差%d%点，满%d%点");

    shower->Init(record, nullptr);
    // Old chips are destroyed with a delay, so a frame passes first, and the loop below still
    // leaves out children that are on their way out.
    Frames(1);
    platform::GameObject* chips = shower->tagContent.Get();
    ASSERT_NE(chips, nullptr);
    std::vector<platform::GameObject*> live;
    for (const auto& c : chips->children())
        if (!c->IsDestroying()) live.push_back(c.get());
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(game::FirstText(*live[0])->text, "信仰");
    // A tap on the chip opens the description, which is looked for under the interface's root and
    // not inside the panel.
    live[0]->GetComponent<platform::Button>()->onClick.Invoke();
    auto* des = game::UiMgr::Root()->gameObject().GetComponentInChildren<game::TagDes>();
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->text->text, "信仰");
    EXPECT_EQ(des->text2->text, "还差3点，满3点");
    // Opening another record replaces the chips.
    shower->Init(std::make_shared<RoleData>(), nullptr);
    Frames(1);
    // This record has no tags, so no chip may be left over from the one before.
    EXPECT_EQ(chips->transform().childCount(), 0);
}

TEST_F(DisplayTest, ABelieverLeadsItsSkillsWithRankDevotionAndStoredBelief) {
    auto tag = std::make_shared<game::data::TagData>();
    tag->id = "t_rank";
    tag->string_name = "杂信徒";
    tag->string_type = "信徒标签";
    tag->map_num = List<int>({"1", "5"});
    game::data::DataMgr::tags.push_back(tag);
    auto record = std::make_shared<RoleData>();
    record->map_tag = List<std::string>({"t_rank"});
    record->faith = 2;
    record->belief = 7;
    // Devotion 2 lies between the thresholds 1 and 5, so 3 more are needed for the next rank. The
    // stored belief of 7 is a separate value and takes no part in that count.
    const std::string line = game::data::DataMgr::GetTransText("[信徒] 杂信徒  [虔诚] 2（再3点晋升）  [信仰] 7") + "\n";
    EXPECT_EQ(game::FaithLine::Of(*record), line);
    shower->Init(record, nullptr);
    // The line already ends with a line break, so the skill text follows it directly.
    EXPECT_EQ(shower->skillText->text, line + RoleShower::SkillText(*record));
    record->faith = 9;  // the last rank reached, or no threshold: no count left
    EXPECT_EQ(game::FaithLine::Of(*record), game::data::DataMgr::GetTransText("[信徒] 杂信徒  [虔诚] 9  [信仰] 7") + "\n");
    EXPECT_EQ(game::FaithLine::Of(RoleData{}), "") << "no believer, no line";
}

TEST_F(DisplayTest, TheCardGroupsOfARoleAreListedInTableOrder) {
    for (const auto& [id, name, roles] : std::vector<std::tuple<std::string, std::string, Names>>{
             {"t_g1", "一组", {"t_a", "t_role"}}, {"t_g2", "二组", {"t_b"}}, {"t_g3", "三组", {"t_role"}}}) {
        auto group = std::make_shared<game::data::ListData>();
        group->id = id;
        group->string_name = name;
        group->map_role = List<int>(roles);
        game::data::DataMgr::cardGroup.push_back(group);
    }
    // Each name is followed by a tab, the last one too. The second group doesn't hold the role and
    // leaves no gap.
    EXPECT_EQ(RoleShower::ClassText("t_role"), "一组\t三组\t");
    EXPECT_EQ(RoleShower::ClassText("t_nobody"), "");
}

// Which artifacts concern a role named 骑士 with the skill 甲 and the tag soldier.
TEST(ArtifactConcernsRole, LinksAndMixes) {
    // A list that is absent and one that is empty are different cases. A mix counts only if a link
    // list exists, even an empty one, while without a link list it is ignored.
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> link, mix;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"neither list", std::nullopt, std::nullopt, false},
        {"a mix without link_num", std::nullopt, Names{"骑士", "甲", "soldier"}, false},
        {"a mix with an empty link_num", Names{}, Names{"骑士", "甲", "soldier"}, true},
        {"a mix missing the tag", Names{}, Names{"骑士", "甲"}, false},
        {"a mix missing the skill", Names{}, Names{"骑士", "soldier"}, false},
        {"a mix missing the name", Names{}, Names{"甲", "soldier"}, false},
        {"all", Names{"all"}, std::nullopt, true},
        {"the role's name", Names{"骑士"}, std::nullopt, true},
        {"the role's skill", Names{"甲"}, std::nullopt, true},
        {"the role's tag", Names{"soldier"}, std::nullopt, true},
        {"another role", Names{"弓手"}, std::nullopt, false},
    };
    // This test runs without the battle fixture, which would restore the catalog, so it saves the
    // skills itself and puts them back at the end.
    auto saved = game::data::DataMgr::skills;
    auto skill = std::make_shared<game::data::SkillData>();
    skill->id = "t_s1";
    skill->string_name = "甲";
    game::data::DataMgr::skills.push_back(skill);
    RoleData role;
    role.string_name = "骑士";
    // The role names its skill by id and the artifact lists it by display name, so the catalog row
    // above is needed to match the two.
    role.map_skill = List<int>({"t_s1"});
    role.map_tag = List<std::string>({"soldier", ""});
    for (const Case& c : cases) {
        game::data::SkillData artifact;
        if (c.link) artifact.link_num = List<int>(*c.link);
        if (c.mix) artifact.mix_num = List<int>(*c.mix);
        // One match is enough for a link. A mix must hold the role's name, its skill and its tag,
        // and the empty tag of this role asks for nothing.
        EXPECT_EQ(game::ArtifactConcernsRole(artifact, role), c.expected) << c.what;
    }
    // A role without skills or tags mixes on its name alone.
    RoleData bare;
    bare.string_name = "骑士";
    game::data::SkillData mixOnly;
    mixOnly.link_num = List<int>({});
    mixOnly.mix_num = List<int>({"骑士"});
    EXPECT_TRUE(game::ArtifactConcernsRole(mixOnly, bare));
    game::data::DataMgr::skills = saved;
}

TEST_F(DisplayTest, TheWallsArtifactsThatConcernTheRoleAreListed) {
    auto everyone = std::make_shared<game::data::SkillData>();
    everyone->string_name = "号角";
    everyone->string_des2 = "全体攻击+1";
    everyone->link_num = List<int>({"all"});
    auto unlinked = std::make_shared<game::data::SkillData>();
    unlinked->string_name = "旗帜";
    unlinked->string_des2 = "无关";
    // The wall's skill shares this record instead of holding a copy, so the new link list set
    // further down takes effect at the next Init.
    GiveWall(everyone);
    GiveWall(unlinked);
    auto record = std::make_shared<RoleData>();
    record->string_name = "无名";
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->artifactText->text, "<color=#FFFF00>号角</color>:全体攻击+1");
    EXPECT_TRUE(shower->artifactText->gameObject().parentObject()->activeSelf());

    everyone->link_num = List<int>({"弓手"});
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->artifactText->text, "");
    // With no artifact to list, the surrounding object is hidden as well, so no empty box remains.
    EXPECT_FALSE(shower->artifactText->gameObject().parentObject()->activeSelf());
}

TEST_F(DisplayTest, AResourceShowsTheDurabilityItHasLeftAboveItsSkills) {
    AddSkill("t_s1", "甲", "先手");
    auto record = std::make_shared<RoleData>();
    record->skill = 1;
    record->map_skill = List<int>({"t_s1"});
    record->int_durability = 3;
    // The second value is a change to the full durability: 3 - 2 = 1 is left. With -5 the sum
    // would be -2, and the panel shows 0.
    record->durability = -2;  // harvested twice
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->skillText->text, game::data::DataMgr::GetTransText("[耐久] 1/3") + "\n" + RoleShower::SkillText(*record));
    record->durability = -5;
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->skillText->text.find(game::data::DataMgr::GetTransText("[耐久] 0/3")), 0u) << "never below 0";
    record->int_durability = 0;
    shower->Init(record, nullptr);
    EXPECT_EQ(shower->skillText->text, RoleShower::SkillText(*record)) << "no durability, no line";
}

TEST_F(DisplayTest, TheCloseControlClosesThePanelAndUnblocksTheBoard) {
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    bar->Clear();
    game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
    EXPECT_TRUE(bar->IsSelect());  // board taps wait while the panel is open
    platform::GameObject* close = game::FindDeep(shower->gameObject(), "Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<platform::Button>()->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(shower->IsOpen());
    EXPECT_FALSE(bar->IsSelect());
}

TEST_F(DisplayTest, ThePanelHasTheSameSizeAtTheFirstAndTheTenthOpening) {
    game::Hero* hero = BlueHero();
    ASSERT_NE(hero, nullptr);
    bar->Clear();
    platform::GameObject* box = game::FindDeep(shower->gameObject(), "Box");
    ASSERT_NE(box, nullptr);
    auto* opening = box->GetComponent<platform::Animator>();
    ASSERT_NE(opening, nullptr);
    std::vector<float> sizes;
    for (int i = 0; i < 10; ++i) {
        game::RoleLinks::taps.Get()->OpenRoleDetail(*hero);
        // The size is read only after the opening animation has reached its end, since the scale
        // may still be changing before that.
        ASSERT_TRUE(RunUntil([&] { return opening->NormalizedTime() >= 1; }));
        sizes.push_back(box->transform().localScale.x);
        shower->Close();
        // The panel must be fully closed before the next round, or the next opening would begin in
        // the middle of the closing animation. A size that drifts from one opening to the next
        // then shows up below.
        ASSERT_TRUE(RunUntil([&] { return !shower->IsOpen(); }));
    }
    for (float size : sizes) EXPECT_FLOAT_EQ(size, 1.0f);
}

TEST_F(DisplayTest, AHuntersSkillsSayWhichRolesTheyReachAndHowFarBelow) {
    // 猎神: 狩猎 of prey at least 2 attack below; from card level 3 its 专业猎手 counts the attack 1.5 times.
    for (int level : {1, 3}) {
        const game::data::RoleRecord god = game::data::DataMgr::GetRoleData("r_17_5_1", level);
        ASSERT_TRUE(god);
        const float factor = level >= 3 ? 1.5f : 1.0f;
        // The product is cut to a whole number before the 2 is taken off. An attack of 7 gives 7 -
        // 2 = 5 at level 1, and at level 3 it gives 10.5, cut to 10, so 8.
        const int most = static_cast<int>(static_cast<float>(god->GetAttackNoBuff()) * factor) - 2;
        const std::string line = game::HuntLine::Of(*god, nullptr);
        // Only this part of the line is compared, so other words around it may change without
        // failing the test.
        EXPECT_NE(line.find("猎物标签、" + game::data::DataMgr::GetTransText("[攻击]") + "（不计临时加成）不高于" +
                            std::to_string(most)),
                  std::string::npos)
            << line;
        shower->Init(god, nullptr);
        EXPECT_NE(shower->skillText->text.find(line), std::string::npos);
    }
    // 兽栏 (rarity 3) pens beasts tagged livestock of rarity 2 at most; a plain soldier hunts nothing.
    const std::string pen = game::HuntLine::Of(*game::data::DataMgr::GetRoleData("r_17_3_1", 1), nullptr);
    EXPECT_NE(pen.find("带野兽和家畜标签、" + game::data::DataMgr::GetTransText("[稀有度]") + "不高于2"), std::string::npos)
        << pen;
    // A role without a hunting skill gives an empty text and not a line without prey.
    EXPECT_EQ(game::HuntLine::Of(*game::data::DataMgr::GetRoleData("r_1_2_1", 1), nullptr), "");
}

}  // namespace
}  // namespace wktest
