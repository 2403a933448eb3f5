#pragma once
// The fight board of the combat tests with three believer ranks in the
// tables: "eclectic believer" (1 belief a firing, devotion 3 climbs), "devout"
// (2 a firing, devotion 6 climbs) and "zealot" (3 a firing, the last rank).
#include <memory>
#include <string>
#include <vector>

#include "data/records/RoleData.h"
#include "skills/combat/CombatFixture.h"
#include "skills/faith/BelieverTag.h"

namespace wktest {

class FaithTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Rank("eclectic believer", "杂信徒", {"1", "3", "devout"});
        Rank("devout", "虔信徒", {"2", "6", "zealot"});
        Rank("zealot", "狂信徒", {"3"});
    }

    // A believer rank: its tag row and its 信徒标签 row (parameters: gain, threshold, next rank).
    static void Rank(const std::string& tag, const std::string& name, const std::vector<std::string>& params) {
        auto skill = std::make_shared<game::data::SkillData>();
        skill->id = "sk_rank_" + tag;
        skill->string_name = name;
        skill->string_type = "信徒标签";
        skill->tag_trigger = game::skill::ESkillTrigger::Count;
        skill->map_num.emplace();
        for (size_t i = 0; i < params.size(); ++i) skill->map_num->insert_or_assign(static_cast<int>(i + 1), params[i]);
        game::data::DataMgr::skills.push_back(skill);
        auto row = std::make_shared<game::data::TagData>();
        row->id = tag;
        row->string_name = name;
        row->string_type = "信徒标签";
        row->skill_num.emplace();
        row->skill_num->insert_or_assign(1, skill->id);
        game::data::DataMgr::tags.push_back(row);
    }

    // A player's role that is a believer of the first rank with this devotion and stored belief.
    game::Hero* Believer(const std::string& name, game::Vector2Int cell, int faith, int belief, int att = 5) {
        game::Hero* h = Role(name, game::Camp::Blue, cell, att, {"church"});
        game::skill::FaithSkill::Enlist(*h);
        h->data->faith = faith;
        h->data->belief = belief;
        return h;
    }

    static game::skill::信徒标签* BelieverOf(const game::Hero* h) { return game::skill::FaithSkill::BelieverOf(*h); }
    // The rank tag the role holds under the believer key ("" for none).
    static std::string RankOf(const game::Hero* h) {
        const std::string* rank = h->data->map_tag ? h->data->map_tag->Get("信徒标签") : nullptr;
        return rank ? *rank : std::string();
    }
    static int Faith(const game::Hero* h) { return h->data->faith; }
    static int Belief(const game::Hero* h) { return h->data->belief; }
    // Every role of the board is removed with its skills, and the frame ends.
    void ClearBoard() {
        const game::HeroList all = mgr->roles;
        for (const auto& ref : all)
            if (game::Hero* h = ref.Get()) h->Delete();
        Frames(1);
    }
};

}  // namespace wktest
