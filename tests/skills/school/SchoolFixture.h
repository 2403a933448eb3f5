#pragma once
// The school's scenarios stand on the smallest board of the shipped game (EconomyTest) with the shipped
// 学府 roles, placed at a card level, and the end of a move phase for every role.
#include <string>

#include "../economy/EconomyFixture.h"
#include "roles/RoleMgr.h"

namespace wktest {

namespace School {
inline constexpr const char* Page = "r_16_1_1";        // 书童: pupil, freshman, upgrade (3 steps), rarity 1
inline constexpr const char* Tutor = "r_16_2_1";       // 助教: 指引2 1 step to one adjacent pupil
inline constexpr const char* Drill = "r_16_3_1";       // 教官: 训练 freshman -> drilled, rarity 3
inline constexpr const char* Mentor = "r_16_4_1";      // 导师: 第一课 2 steps (range 2); level 3: 最后一课 2 steps
inline constexpr const char* Headmaster = "r_16_5_1";  // 山长: 奖学金 +2 attack +1 coin to the best pupil (range 2)
inline constexpr const char* FirstLessonId = "sk_school_first_1";
inline constexpr const char* LastLessonId = "sk_school_last_1";
}  // namespace School

class SchoolTest : public EconomyTest {
protected:
    // A player's role at a card level (slots 2 and 3 open at levels 3 and 5).
    game::Hero* CardAt(const std::string& id, game::Vector2Int cell, int level) {
        auto record = game::data::DataMgr::GetRoleData(id, level);
        EXPECT_NE(record, nullptr) << id;
        roster.push_back(record);
        return game::Hero::Create(record, game::Camp::Blue, cell);
    }
    static std::string Steps(const game::Hero* h) { return *h->data->map_upgrade->Get("num"); }
    // The end of a move phase for every role.
    void MoveEnds() { mgr->BarrierStart(); }
};

}  // namespace wktest
