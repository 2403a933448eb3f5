/*
 * Combines a saved card with its rarity's level table into one snapshot, from which the bar, the
 * texts and the level-up decision are answered. The profile overload finds the card and the
 * rarity, then hands both to the other overload. A snapshot does not follow later changes, so a
 * new one has to be taken after LevelUp.
 */
#include "data/profile/CardProgress.h"

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/GameData.h"

namespace game::data {

CardProgress CardProgress::Of(const CardData* card, int rare) {
    CardProgress p;
    if (card) {
        p._count = card->count;
        p._level = card->level;
    }
    const auto row = DataMgr::GetCardLevelData(std::to_string(rare));
    // At level 3 the entry for 4 is wanted; without it `_need` stays empty.
    if (row && row->map_level)
        if (const int* need = row->map_level->Get(p._level + 1)) p._need = *need;
    return p;
}

CardProgress CardProgress::Of(const GameData& profile, const std::string& roleId) {
    const CardData* card = profile.cards ? profile.cards->Get(roleId) : nullptr;
    const auto role = JsonDataMgr::GetDataById<RoleData>(roleId);
    return Of(card, role ? role->int_rare : 0);
}

float CardProgress::Ratio() const {
    if (!Unlocked()) return 0;
    if (!_need) return 1;
    return *_need > 0 ? static_cast<float>(_count) / static_cast<float>(*_need) : 1.0f;
}

std::string CardProgress::CountText() const {
    if (!Unlocked()) return "0/0";
    if (!_need) return std::to_string(_count) + "/∞";
    return std::to_string(_count) + "/" + std::to_string(*_need);
}

std::string CardProgress::LevelText() const {
    if (!Unlocked()) return "未解锁";
    if (!_need) return "满级";
    return std::to_string(_level) + "级";
}

bool CardProgress::LevelUp(GameData& profile, const std::string& roleId) {
    const CardProgress p = Of(profile, roleId);
    if (!p.CanLevelUp()) return false;
    // CanLevelUp has ruled out a missing card, which counts as locked.
    CardData& card = *profile.cards->Get(roleId);
    card.count -= *p._need;
    card.level += 1;
    return true;
}

}  // namespace game::data
