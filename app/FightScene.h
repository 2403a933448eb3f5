#pragma once
// The battle scene "Fight": camera, interface root, both boards from the board
// layout, the role manager with the two walls, the projectile holder, the two
// state machines with their states, the bottom bar and the battle scene's
// manager. Registered with the scene manager by name.
namespace game {

// Registers the "Fight" scene builder and the templates it uses (idempotent).
void RegisterFightScene();

}  // namespace game
