#pragma once
// The role template "Prefabs/Game/Role": the object tree every hero is made from.
//
//   Role            Hero, SkillController, RoleStateController, own Animator (disabled), tap collider
//     node          the idle Animator
//       picture     the role's picture (the holder the picture scale applies to)
//       Tag         tag icons: "environment", "neutral", "vampire", "blood slave" (hidden until the tag is there)
//     shadow
//     add1Pos       anchor of pop-up effects
//     name          the role's name on the card's foot (a text, shortened with an ellipsis when too long)
//     badge         the value badge's icon, with its text on the child "text" (hidden)
//     coin, time    holders of the two small texts (hidden), each text on a child "text"
//     States        one object per role state, in machine order, named after the state
//
// A role state class registered as "Game.RoleState." + its name (frame/ClassRegistry,
// WK_REGISTER_CLASS) fills its slot; a slot without one holds a state that keeps
// the hero as it is until the machine is switched on. What heroes and the role
// manager ask of particular states is in roles/RoleStateContracts.h.
//
// Other parts of the game add their own pieces to every new role (bars, the tip
// controller) with AddRoleTemplatePart; the parts run in the order they were
// added, after the tree above is built and before the state machine starts.
#include <functional>
#include <string>

namespace platform {
class GameObject;
}

namespace game {

class Hero;

// The role's card on the board: a square of CardSide world units on "picture" with a band free of the icon along
// its foot whose top edge lies NameBandTop below the card's centre (the picture's lower third). The picture carries no
// words: the role's name is the text "name" centred on the band, NameSize high (as large as the board's other
// texts) and at most NameWidth wide: a little wider than the card, within its cell, so the names of two cards
// side by side never meet. A longer name shrinks to three quarters of that, never below NameMinPixels (what a
// phone reads), and what still does not fit ends in an ellipsis; the detail panel shows the whole name.
inline constexpr float CardSide = 0.9f;
inline constexpr float NameBandTop = -0.15f;
inline constexpr float NameBandCentre = (NameBandTop - CardSide / 2) / 2;
inline constexpr float NameSize = 0.34f;
inline constexpr float NameWidth = 1.1f;
inline constexpr int NameMinPixels = 12;
// Half the height of the name's line (a line is 1.2 font sizes high): its top edge stands this far above "name".
inline constexpr float NameLineHalf = NameSize * 0.6f;

// Registers the template and the generated pictures of its parts (idempotent).
void RegisterRoleTemplate();

// Adds a piece to every role made from the template from now on; a second part under the same key replaces
// the first.
void AddRoleTemplatePart(const std::string& key, std::function<void(platform::GameObject& role, Hero& hero)> part);

}  // namespace game
