#pragma once
// The looks of the believers' skills: the sun under a believer's coin label,
// which tells its stored belief from a coin count, and the rays that strike
// the enemies of a divine punishment. Both are drawn by the game itself while
// no picture file is at their asset paths.
#include "roles/bullets/BulletData.h"

namespace game {
class Hero;
}

namespace game::skill::HolyLook {

// The picture under a believer's coin label.
inline constexpr const char* SunBackground = "Images/切图/太阳底";
// The template of the punishment's rays, and their picture.
inline constexpr const char* RaysEffect = "Effect/Rays";
inline constexpr const char* RaysPicture = "Images/Effect/Rays";

// The child "bg" of the role's coin label holder shows the sun (the child is made when the role has none).
void PutSunUnder(Hero& hero);
// A prepared hit shown at once on `target`: rays rise from its shadow and go after a second, its health bar
// shows the damage; the target is not knocked away.
void StrikeWithRays(Hero& target, const BulletData& shot);

}  // namespace game::skill::HolyLook
