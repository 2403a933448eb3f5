#include "skills/framework/RoleLink.h"

#include "data/records/RoleData.h"

// Until the role classes exist the framework sees no roles at all.
#if !__has_include("roles/Hero.h")

namespace game::skill::RoleLink {

bool Exists(const Hero*) { return false; }
bool IsDead(const Hero&) { return true; }
Camp CampOf(const Hero&) { return Camp::None; }
data::RoleData* DataOf(const Hero&) { return nullptr; }
SkillController* SkillsOf(const Hero&) { return nullptr; }
Vector2Int CellOf(const Hero&) { return {-1, -1}; }
int AttackOf(const Hero&) { return 0; }
Hero* PlayerWall() { return nullptr; }
Hero* Boss() { return nullptr; }
std::vector<platform::Ref<Hero>> Reds() { return {}; }
void AddTip(Hero&, const std::string&, TipType, int) {}
void AddTip(Hero&, int, TipType, int) {}
void PlayShow(Hero&) {}

}  // namespace game::skill::RoleLink

#endif
