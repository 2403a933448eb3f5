#pragma once
// The arithmetic over a role's run-time values, as free functions over a record.
// They are RoleData's own operations; code written against either form works.
#include "data/records/RoleData.h"

namespace game::RoleStats {

[[nodiscard]] inline int GetAttack(const data::RoleData& d) { return d.GetAttack(); }
[[nodiscard]] inline int GetMaxAttack(const data::RoleData& d) { return d.GetMaxAttack(); }
[[nodiscard]] inline int GetAttackNoBuff(const data::RoleData& d) { return d.GetAttackNoBuff(); }
[[nodiscard]] inline int GetHealth(const data::RoleData& d) { return d.GetHealth(); }
[[nodiscard]] inline int GetAttackAndHealth(const data::RoleData& d) { return d.GetAttackAndHealth(); }
[[nodiscard]] inline int GetCoin(const data::RoleData& d) { return d.GetCoin(); }
[[nodiscard]] inline int GetCoinNoBuff(const data::RoleData& d) { return d.GetCoinNoBuff(); }
[[nodiscard]] inline int GetDurability(const data::RoleData& d) { return d.GetDurability(); }
inline void OnLevel(data::RoleData& d, int l) { d.OnLevel(l); }
inline void ClearBuff(data::RoleData& d) { d.ClearBuff(); }
inline bool SubCurAttack(data::RoleData& d, int value) { return d.SubCurAttack(value); }
inline int SubCurHealth(data::RoleData& d, int value) { return d.SubCurHealth(value); }
inline bool DropHp(data::RoleData& d, int value) { return d.DropHp(value); }

}  // namespace game::RoleStats
