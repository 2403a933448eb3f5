#pragma once
// Removing a role card from the battle for a fee, as the card list and the
// role detail panel both offer it: one of the wall's free removals (免费移除)
// when any is left, otherwise the card's `int_sell` in silver coins.
#include <functional>
#include <string>

#include "data/DataMgr.h"

namespace game {

// What the removal label of a card reads: "免费" while free removals are left, else "-" + `int_sell`.
[[nodiscard]] std::string RemovalLabel(const data::RoleRecord& card);

// Removes `card` from the battle: uses a free removal, or pays `int_sell` from the bottom bar's coins.
// With too few coins the tip "银币不足" shows and nothing changes. True when the card was removed.
bool RemoveCardForFee(const data::RoleRecord& card);

// What the removal buttons do: a paid removal the coins cover is asked first ("移除…需要花费N银币"), and
// RemoveCardForFee runs on the confirm; a free one, or one the coins do not cover (the tip), goes straight
// on. `removed` runs once the card is gone.
void AskRemoveCard(const data::RoleRecord& card, std::function<void()> removed);
// The question a paid removal asks.
[[nodiscard]] std::string RemovalQuestion(const data::RoleRecord& card);

}  // namespace game
