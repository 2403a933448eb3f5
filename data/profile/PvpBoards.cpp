#include "data/profile/PvpBoards.h"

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
