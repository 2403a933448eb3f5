/*
 * Changes the state of the run first and invokes the matching signal afterwards, so a listener
 * that reads the model back sees the new value. Deck edits all end in CardsChanged().
 */
#include "data/run/RunModel.h"

#include <algorithm>

#include "data/DataMgr.h"

namespace game::data {

RunModel* RunModel::Current() { return _current.Get(); }

void RunModel::MakeCurrent(const platform::Living& owner) { _current.Bind(*this, owner); }

void RunModel::SetCoin(int coins) {
    _coin = coins;
    coinChanged.Invoke(_coin);
}

void RunModel::SetLevel(Camp camp, int level) {
    (camp == Camp::Blue ? _levelBlue : _levelRed) = level;
    levelChanged.Invoke(camp, level);
}

int RunModel::RaiseLevel() {
    // With a top level of 5, a board at 5 gets min(6, 5) = 5, and levelChanged still fires.
    SetLevel(Camp::Blue, std::min(_levelBlue + 1, MaxLevel()));
    return _levelBlue;
}

int RunModel::MaxLevel() {
    int top = 1;
    for (const auto& row : DataMgr::mapLevels)
        if (row) top = std::max(top, row->int_level);
    return top;
}

int RunModel::CurrentLevel(Camp camp) {
    const RunModel* run = Current();
    return run ? run->Level(camp) : 1;
}

void RunModel::AddCard(const RoleRecord& record) {
    roles.push_back(record);
    CardsChanged();
}

void RunModel::DeleteCard(const RoleRecord& record) {
    // Compares pointers, so only the very same record matches, not one with equal contents. A
    // record absent from the deck still joins deleteRoles.
    if (auto it = std::find(roles.begin(), roles.end(), record); it != roles.end()) roles.erase(it);
    deleteRoles.push_back(record);
    CardsChanged();
}

void RunModel::ReplaceCard(const RoleRecord& oldRecord, const RoleRecord& newRecord) {
    if (auto it = std::find(roles.begin(), roles.end(), oldRecord); it != roles.end()) roles.erase(it);
    roles.push_back(newRecord);
    CardsChanged();
}

void RunModel::AddTreasure(const SkillRecord& skill) { treasures.push_back(skill); }

}  // namespace game::data
