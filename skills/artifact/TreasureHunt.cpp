/*
 * Turns catalog callbacks into a running total in intValue and pays it out as coin or attack. Both
 * callbacks lead to Found, which adds to the total and calls End only outside battle; End pays and
 * then clears it.
 */
#include "skills/artifact/TreasureHunt.h"

#include "data/records/RoleData.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 寻宝::Init() {
    // A repeated Init starts without live connections, and stays that way when the owner is not
    // the player's.
    _cards.Disconnect();
    _treasures.Disconnect();
    if (!OwnedByPlayer()) return;
    // The lists outlive any skill: the handlers hold a checked handle, never the raw skill.
    const platform::Ref<寻宝> self(this);
    _cards = data::DataMgr::addCardCallback.Connect([self](const data::RoleRecord& record) {
        if (寻宝* s = self.Get()) s->AddCardCallback(record);
    });
    _treasures = data::DataMgr::addTreasureCallback.Connect([self](const data::SkillRecord& record) {
        if (寻宝* s = self.Get()) s->AddTreasureCallback(record);
    });
}

void 寻宝::Delete() {
    _cards.Disconnect();
    _treasures.Disconnect();
    BaseSkill::Delete();
}

void 寻宝::AddCardCallback(const data::RoleRecord& record) {
    if (record) Found(record->int_rare);
}

void 寻宝::AddTreasureCallback(const data::SkillRecord& record) {
    if (record) Found(record->int_rare);
}

void 寻宝::Found(int rare) {
    if (rare >= ParamInt(2)) intValue += ParamInt(1);
    // This test also runs for a find below the rarity bound, so a common card can release a total
    // left from a battle.
    if (data::DataMgr::Battle().IsNoneState()) End();
}

void 寻宝::End() {
    const int step = ParamInt(1);
    if (intValue <= 0) return;
    // A total of 6 with a step of 2 makes 3 grants; a step of 0 or less makes none and avoids
    // dividing by zero.
    const int grants = step > 0 ? intValue / step : 0;
    const std::string name = Param(3);
    if (const RoleMgr* mgr = RoleMgr::GetMe()) {
        for (size_t r = 0; r < mgr->blues.size(); ++r) {
            Hero* hero = mgr->blues[r].Get();
            if (!RoleLink::Exists(hero) || !hero->data || hero->data->string_name != name) continue;
            SkillController* skills = RoleLink::SkillsOf(*hero);
            if (!skills) continue;
            for (int i = 0; i < grants; ++i) {
                // The draw is repeated for each grant, so one role can receive both coin and
                // attack.
                if (GameRandom::Range(0, 2) == 0) {
                    skills->AddCoin(step);
                    skills->AddShow(step, TipType::Coin);
                } else {
                    skills->AddAttack(step);
                    skills->AddShow(step, TipType::Attack);
                }
            }
        }
    }
    // The total is cleared even when no role matched, so those finds are not carried over.
    intValue = 0;
}

WK_REGISTER_SKILL(寻宝);

}  // namespace game::skill
