#pragma once
// The battle's answers to the layers below it that cannot see it: the data
// catalog (place or remove a hero, board questions, the artifacts' answers)
// and the income skills (the game machine's state, usable skills by class).
// Each is bound for as long as its owner (the battle scene, a test fixture) lives.
#include "platform/Handle.h"

namespace game::BattleLinks {

// Binds the battle's answers to the catalog in `data::DataMgr::battle`.
void BindCatalog(const platform::Living& owner);
// Binds the battle flow's answers to the income skills in `skill::IncomeRules::gameFlow`.
void BindFlow(const platform::Living& owner);

}  // namespace game::BattleLinks
