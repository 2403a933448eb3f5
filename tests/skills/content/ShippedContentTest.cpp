// The shipped role and artifact tables do what their descriptions say: every upgrade chain of a card
// runs to its last form, the spearman's fusion, the apprentice's class change and the evolution
// artifact.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "data/ContentCheck.h"
#include "data/JsonDataMgr.h"
#include "data/records/RoleData.h"
#include "skills/framework/Prophecy.h"
#include "skills/framework/SkillController.h"
#include "skills/income/IncomeFixture.h"
#include "skills/income/Upgrade.h"

using game::Camp;
using game::Hero;
using game::Vector2Int;
using game::skill::ESkillTrigger;

namespace wktest {
namespace {

std::string Upgrade(const game::data::RoleData& d, const char* key) {
    const std::string* v = d.map_upgrade ? d.map_upgrade->Get(key) : nullptr;
    return v ? *v : std::string();
}

bool Tagged(const game::data::RoleData& d, const std::string& word) {
    if (!d.map_tag) return false;
    for (const auto& [key, value] : *d.map_tag)
        if (value == word) return true;
    return false;
}

// What a description promises of an upgrade: "…N回合后成为X。" gives N and X (-1 and "" without it).
std::pair<int, std::string> Promise(const std::string& des) {
    const std::string marker = "回合后成为";
    const size_t at = des.find(marker);
    if (at == std::string::npos) return {-1, ""};
    size_t first = at;
    while (first > 0 && des[first - 1] >= '0' && des[first - 1] <= '9') --first;
    if (first == at) return {-1, ""};
    const size_t nameStart = at + marker.size();
    const size_t nameEnd = des.find("。", nameStart);
    return {std::stoi(des.substr(first, at - first)), des.substr(nameStart, nameEnd - nameStart)};
}

// The classes of the skills a hero carries, in creation order.
std::vector<std::string> SkillClasses(const Hero& h) {
    std::vector<std::string> out;
    for (const auto& ref : h.skill->skills)
        if (const auto* s = ref.Get()) out.push_back(s->ClassName());
    return out;
}

class ShippedContent : public IncomeTest {
protected:
    void SetUp() override {
        IncomeTest::SetUp();
        game::data::JsonDataMgr::Clear();
        platform::Assets::SetRoot(WK_SOURCE_ASSETS);
        game::data::JsonDataMgr::LoadResources();
        OwnEveryCard();
    }

    // The player's wall, carrying no skill yet.
    game::Wall* MakeWall() {
        auto* object = platform::GameObject::Create("wall");
        auto* wall = object->AddComponent<game::Wall>();
        wall->camp = Camp::Blue;
        wall->data = std::make_shared<game::data::RoleData>();
        auto* skills = object->AddComponent<game::skill::SkillController>();
        skills->role = wall;
        wall->skill = skills;
        mgr->wall = wall;
        return wall;
    }
};

// Every card tagged "upgrade" counts down once per upgrade phase and, as its description says
// ("N回合后成为X"), turns into the next form after N phases, keeping its card and its gains, until a
// form without the tag.
TEST_F(ShippedContent, EveryUpgradeChainOfACardRunsToItsLastForm) {
    int chains = 0;
    for (const auto& group : game::data::DataMgr::cardGroup) {
        for (const auto& [slot, baseId] : *group->map_role) {
            auto base = game::data::DataMgr::GetRoleData(baseId, 1);
            ASSERT_NE(base, nullptr) << baseId;
            if (!Tagged(*base, "upgrade")) continue;
            ++chains;
            SCOPED_TRACE(baseId);
            roster.clear();
            const Vector2Int cell{3, 3};
            Hero* h = Card(baseId, cell);
            h->data->attackExtra = 2;  // a gain of the run, carried from form to form
            int forms = 0;
            while (Tagged(*h->data, "upgrade")) {
                ASSERT_LT(++forms, 6) << "the chain does not end";
                const game::data::RoleData& d = *h->data;
                const int steps = std::stoi(Upgrade(d, "num"));
                const std::string nextId = Upgrade(d, "next");
                EXPECT_EQ(Upgrade(d, "original"), baseId);
                auto next = game::data::JsonDataMgr::GetDataById<game::data::RoleData>(nextId);
                ASSERT_NE(next, nullptr) << nextId;
                const auto [promisedSteps, promisedName] = Promise(d.string_des);
                EXPECT_EQ(promisedSteps, steps) << d.id << ": " << d.string_des;
                EXPECT_EQ(promisedName, next->string_name) << d.id << ": " << d.string_des;

                for (int i = 0; i < steps; ++i) {
                    ASSERT_EQ(At(cell), h) << "changed after " << i << " of " << steps << " phases";
                    ASSERT_TRUE(Fire(h, ESkillTrigger::Upgrade));
                    Frames(3);
                }
                Hero* now = At(cell);
                ASSERT_NE(now, nullptr);
                ASSERT_NE(now, h);
                EXPECT_EQ(now->data->id, nextId);
                EXPECT_EQ(now->data->attackExtra, 2);
                ASSERT_EQ(roster.size(), 1u);
                EXPECT_EQ(roster[0], now->data);
                // The new form carries the skills of its first slot.
                if (now->data->map_skill)
                    if (const std::string* skillId = now->data->map_skill->Get(1)) {
                        auto skill = game::data::DataMgr::GetSkillData(*skillId);
                        ASSERT_NE(skill, nullptr);
                        const auto classes = SkillClasses(*now);
                        EXPECT_NE(std::find(classes.begin(), classes.end(), skill->string_type), classes.end())
                            << now->data->id << " lacks " << skill->string_type;
                    }
                h = now;
            }
            h->Delete();
            Frames(1);
        }
    }
    EXPECT_GE(chains, 3) << "the decks hold upgrade chains";
}

// 枪兵: with two spearmen beside it, the upgrade phase merges them into it.
TEST_F(ShippedContent, TheSpearmanAbsorbsTwoSpearmenBesideIt) {
    Hero* owner = Card("r_1_2_1", {3, 3});
    Hero* left = Card("r_1_2_1", {2, 3});
    Card("r_1_2_1", {4, 3});
    const int each = left->data->GetAttackNoBuff();
    ASSERT_TRUE(Fire(owner, ESkillTrigger::Upgrade));
    Frames(4);
    EXPECT_EQ(At({2, 3}), nullptr);
    EXPECT_EQ(At({4, 3}), nullptr);
    EXPECT_EQ(At({3, 3}), owner);
    EXPECT_EQ(owner->data->attackExtra, 2 * each);
    EXPECT_EQ(roster.size(), 1u);
    EXPECT_EQ(removed.size(), 2u);
}

// 学徒: beside a mage (one rarity higher, a scholar) it may become one; with the chance forced it does.
TEST_F(ShippedContent, TheApprenticeBecomesTheMageBesideIt) {
    Hero* owner = Card("r_5_1_1", {3, 3});
    Card("r_5_2_1", {4, 3});
    Give(owner, "预言");  // every chance draw of the owner's skills succeeds
    ASSERT_TRUE(Fire(owner, ESkillTrigger::Upgrade));
    Frames(4);
    Hero* now = At({3, 3});
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->data->id, "r_5_2_1");
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0]->id, "r_5_2_1");
    EXPECT_EQ(roster[1]->id, "r_5_2_1");
}

// 进化药剂 (ab_4_4): taken, it turns every rarity-1 role into a deck role of rarity 3 or more at once.
TEST_F(ShippedContent, TheEvolutionPotionRaisesEveryCommonRole) {
    auto& pool = game::data::DataMgr::rolesMap;
    pool[1] = {game::data::DataMgr::GetRoleData("r_2_1_1", 1)};
    pool[3] = {game::data::DataMgr::GetRoleData("r_2_4_1", 1)};
    pool[4] = {game::data::DataMgr::GetRoleData("r_1_5_1", 1)};
    Card("r_1_1_1", {1, 1});
    Card("r_2_1_1", {2, 1});
    Card("r_1_3_1", {3, 1});  // rarity 2: stays
    game::Wall* wall = MakeWall();
    auto artifact = game::data::DataMgr::GetSkillData("ab_4_4");
    ASSERT_NE(artifact, nullptr);
    ASSERT_NE(wall->skill->Create(artifact), nullptr);
    Frames(2);
    for (Vector2Int cell : {Vector2Int{1, 1}, Vector2Int{2, 1}}) {
        Hero* h = At(cell);
        ASSERT_NE(h, nullptr);
        EXPECT_GE(h->data->int_rare, 3) << h->data->id;
    }
    EXPECT_EQ(At({3, 1})->data->id, "r_1_3_1");
}

// Every artifact of the offer (rows with "ab_" and those roles bring) can be taken: its class exists
// and it is created on the wall without a missing class or role in the log.
TEST_F(ShippedContent, EveryArtifactIsCreatedOnTheWallWithoutAnError) {
    std::set<std::string> brought;
    for (const auto& row : game::data::JsonDataMgr::GetDatum<game::data::RoleData>())
        if (!row->string_artifact.empty()) brought.insert(row->string_artifact);
    Card("r_2_1_1", {3, 3});
    int artifacts = 0;
    for (const auto& skill : game::data::DataMgr::skills) {
        if (skill->id.find("ab_") == std::string::npos && !brought.contains(skill->id)) continue;
        SCOPED_TRACE(skill->id);
        ++artifacts;
        platform::Log::ClearHistory();
        game::Wall* wall = MakeWall();
        EXPECT_NE(wall->skill->Create(skill), nullptr);
        Frames(2);
        for (const auto& line : platform::Log::History())
            for (const char* fault : {"error class", "no class", "no RoleData", "unknown"})
                EXPECT_EQ(line.find(fault), std::string::npos) << line;
        platform::GameObject::Destroy(&wall->gameObject());
        Frames(1);
    }
    EXPECT_GE(artifacts, 25);
}

// Every class the content must show is met by a player: on a role of a card group (in a skill slot,
// through one of its tags, or in a later form of it) or on an artifact of the offer.
TEST_F(ShippedContent, EveryContentClassIsOnACardOrAnArtifact) {
    std::set<std::string> skillIds, seenRoles;
    std::vector<std::string> roles;
    for (const auto& group : game::data::DataMgr::cardGroup)
        for (const auto& [slot, id] : *group->map_role) roles.push_back(id);
    for (size_t i = 0; i < roles.size(); ++i) {
        if (!seenRoles.insert(roles[i]).second) continue;
        auto role = game::data::JsonDataMgr::GetDataById<game::data::RoleData>(roles[i]);
        ASSERT_NE(role, nullptr) << roles[i];
        if (role->map_skill)
            for (const auto& [slot, id] : *role->map_skill) skillIds.insert(id);
        if (role->map_tag)
            for (const auto& [key, word] : *role->map_tag)
                if (auto tag = game::data::DataMgr::GetTagData(word); tag && tag->skill_num)
                    if (const std::string* id = tag->skill_num->Get(1)) skillIds.insert(*id);
        if (!role->string_artifact.empty()) skillIds.insert(role->string_artifact);
        if (const std::string* next = role->map_upgrade ? role->map_upgrade->Get("next") : nullptr) roles.push_back(*next);
    }
    std::set<std::string> classes;
    for (const auto& skill : game::data::DataMgr::skills)
        if (skillIds.contains(skill->id) || skill->id.find("ab_") != std::string::npos) classes.insert(skill->string_type);
    for (const char* type : game::data::ClassesNeedingARow()) EXPECT_TRUE(classes.contains(type)) << type;
}

}  // namespace
}  // namespace wktest
