#include "skills/range/RangeShapes.h"

#include "data/DataMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/range/BoardBox.h"

namespace game::skill {

namespace range_shapes_detail {
// The cells of board level `level`, none for a level the board table lacks.
std::vector<Vector2Int> CellsOfLevel(int level) {
    const auto* cells = data::DataMgr::maps.Get(level);
    return cells ? *cells : std::vector<Vector2Int>{};
}
// The box of the owner's side's board now; the player's board for an owner that is gone.
BoardBox OwnersBox(const BaseSkill& skill) {
    const Hero* owner = skill.role.Get();
    return BoardBox::OfCamp(RoleLink::Exists(owner) ? RoleLink::CampOf(*owner) : Camp::Blue);
}
}  // namespace range_shapes_detail

void 中心范围::Init() {
    范围::Init();
    cells = {Centre};
}

void 中部范围::Init() {
    范围::Init();
    cells = range_shapes_detail::CellsOfLevel(1);
}

void 全范围::Init() {
    范围::Init();
    cells = range_shapes_detail::CellsOfLevel(5);
}

void 角落范围::Init() {
    范围::Init();
    cells = GetList();
}

std::vector<Vector2Int> 角落范围::GetList() const { return range_shapes_detail::OwnersBox(*this).Corners(); }

void 边缘范围::Init() {
    范围::Init();
    cells = GetList();
}

std::vector<Vector2Int> 边缘范围::GetList() const { return range_shapes_detail::OwnersBox(*this).Border(); }

WK_REGISTER_SKILL(中心范围);
WK_REGISTER_SKILL(中部范围);
WK_REGISTER_SKILL(全范围);
WK_REGISTER_SKILL(角落范围);
WK_REGISTER_SKILL(边缘范围);

}  // namespace game::skill
