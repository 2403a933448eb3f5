/*
 * Adds up battle events into one row per role id. Add reads the named fields of an event and
 * changes the rows through Row, which creates a row on first use. A hit also records its source
 * under the target's cell, and a later death there turns that record into a kill. Clear empties
 * the rows, the index and the hit records together, since the index holds positions in the rows.
 */
#include "ui/battle/report/BattleTally.h"

namespace game {

namespace battle_tally_detail {
// The result points into the caller's field list and is valid only as long as that list is.
const EventLog::Field* FieldOf(std::initializer_list<EventLog::Field> fields, std::string_view key) {
    for (const EventLog::Field& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}
// A field that is missing or of another kind reads as empty text, just as Number reads it as 0, so
// an incomplete event does not fail.
std::string Text(std::initializer_list<EventLog::Field> fields, std::string_view key) {
    const EventLog::Field* f = FieldOf(fields, key);
    return f && f->kind == EventLog::Field::Kind::Text ? std::string(f->text) : std::string();
}
long Number(std::initializer_list<EventLog::Field> fields, std::string_view key) {
    const EventLog::Field* f = FieldOf(fields, key);
    return f && f->kind == EventLog::Field::Kind::Int ? static_cast<long>(f->number) : 0;
}
// "id@x,y": a role on a cell.
std::string Place(const std::string& id, long x, long y) {
    return id + "@" + std::to_string(x) + "," + std::to_string(y);
}
}  // namespace battle_tally_detail

RoleTally& RoleTally::operator+=(const RoleTally& other) {
    dealt += other.dealt;
    taken += other.taken;
    coins += other.coins;
    kills += other.kills;
    skills += other.skills;
    return *this;
}

RoleTally& BattleTally::Row(const std::string& id) {
    // The index stores the position the new row is about to take. Positions survive the vector's
    // growth, but the returned reference does not: use it before the next Row call.
    auto [it, added] = _index.try_emplace(id, _rows.size());
    if (added) _rows.push_back(RoleTally{id});
    return _rows[it->second];
}

void BattleTally::Add(std::string_view kind, std::initializer_list<EventLog::Field> fields) {
    namespace d = battle_tally_detail;
    if (kind == "hit") {
        const std::string from = d::Text(fields, "from");
        const std::string to = d::Text(fields, "to");
        const long damage = d::Number(fields, "damage");
        Row(from).dealt += damage;
        Row(to).taken += damage;
        // Keyed by role and cell to tell two cards of one role apart: a hit on "a" at 2,3 is
        // stored under "a@2,3", and the latest hit replaces the earlier one.
        if (to != "wall") _lastHit[d::Place(to, d::Number(fields, "toX"), d::Number(fields, "toY"))] = from;
    } else if (kind == "death") {
        const auto killer = _lastHit.find(d::Place(d::Text(fields, "role"), d::Number(fields, "x"), d::Number(fields, "y")));
        if (killer != _lastHit.end()) {
            ++Row(killer->second).kills;
            // Removed once credited, so a later death of the same role on this cell needs a new
            // hit to count. A death without a record gives no one a kill.
            _lastHit.erase(killer);
        }
    } else if (kind == "produce") {
        Row(d::Text(fields, "role")).coins += d::Number(fields, "coins");
    } else if (kind == "skill") {
        ++Row(d::Text(fields, "role")).skills;
    }
}

RoleTally BattleTally::Total() const {
    RoleTally total;
    for (const RoleTally& row : _rows) total += row;
    return total;
}

void BattleTally::Clear() {
    _rows.clear();
    _index.clear();
    _lastHit.clear();
}

}  // namespace game
