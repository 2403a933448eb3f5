#pragma once
// Registers the shared interface templates, the game's sounds and the boot steps of the long-lived
// interface managers (the loading curtain, the music manager, the advert bridge).
namespace game {

void RegisterMenuFramework();

}  // namespace game
