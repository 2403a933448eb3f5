/*
 * Loads the arena boards on first use and keeps them until a reset.
 */
#include "data/profile/PvpBoards.h"

#include "data/profile/ProfileStore.h"

namespace game::data {

PvpMap& PvpBoards::Get() {
    if (!_map) _map = ProfileStore::LoadPvp();
    return *_map;
}

void PvpBoards::Reload() {
    _map.reset();
    Get();
}

}  // namespace game::data
