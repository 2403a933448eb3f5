#pragma once
// The arena boards on offer as opponents, read from the disk the first time something needs them.
//
// Reading them (every stored and shipped snapshot of every arena level) is the slow part of a start, and
// most sessions never enter an arena, so GameMgr holds them through this. Whatever writes a snapshot
// asks for the boards first, so the boards on offer are always those that were on the disk before the
// session wrote any, as when they were read at start-up.
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace game::data {

class PvpData;

// Arena level -> the snapshots available as opponents at that level.
using PvpMap = std::map<int, std::vector<std::shared_ptr<PvpData>>>;

class PvpBoards {
public:
    // The boards of every arena level, read now (ProfileStore::LoadPvp) if they were not yet.
    // Throws TableError as LoadPvp does.
    PvpMap& Get();
    // Reads them again now.
    void Reload();
    // Forgets them: the next Get reads the disk again.
    void Reset() { _map.reset(); }
    [[nodiscard]] bool Loaded() const { return _map.has_value(); }

private:
    std::optional<PvpMap> _map;
};

}  // namespace game::data
