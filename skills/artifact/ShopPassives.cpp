/*
 * Works out a price cut from the roles on the board and a luck bonus from a parameter, keeping no
 * state between calls.
 */
#include "skills/artifact/ShopPassives.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"

namespace game::skill {

int 打折::GetCount() const {
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return 0;
    const std::string name = Param(2);
    // Empty references and roles without data are not counted; three matches with parameter 1 at 2
    // give 6.
    const auto named = std::count_if(mgr->blues.begin(), mgr->blues.end(), [&](const platform::Ref<Hero>& ref) {
        const Hero* hero = ref.Get();
        return hero && hero->data && hero->data->string_name == name;
    });
    return ParamInt(1) * static_cast<int>(named);
}

void 幸运增加::Deal(float& value) { value += static_cast<float>(ParamInt(1)); }

WK_REGISTER_SKILL(打折);
WK_REGISTER_SKILL(幸运增加);

}  // namespace game::skill
