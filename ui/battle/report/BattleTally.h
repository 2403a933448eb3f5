#pragma once
// The numbers of the battle report: per role, the damage it dealt and took, the coins it produced, the roles
// it killed and the skills it fired, counted from the events the event log carries ("hit", "death",
// "produce", "skill"), so the report and the log never disagree.
//
// Roles are counted by id (two cards of one role make one row); the walls are "wall". A kill goes to the
// role whose hit was the last one on the dead role's cell before it died.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EventLog.h"

namespace game {

struct RoleTally {
    std::string id;
    long dealt = 0;
    long taken = 0;
    long coins = 0;
    int kills = 0;
    int skills = 0;

    RoleTally& operator+=(const RoleTally& other);
};

class BattleTally {
public:
    // Counts one event (other kinds are ignored).
    void Add(std::string_view kind, std::initializer_list<EventLog::Field> fields);
    // The rows in the order their roles were first seen.
    [[nodiscard]] const std::vector<RoleTally>& Rows() const { return _rows; }
    // The sums over every row (id empty).
    [[nodiscard]] RoleTally Total() const;
    void Clear();

private:
    RoleTally& Row(const std::string& id);

    std::vector<RoleTally> _rows;
    std::map<std::string, size_t> _index;
    // Who hit a role last, by "id@x,y" of the role hit.
    std::map<std::string, std::string> _lastHit;
};

}  // namespace game
