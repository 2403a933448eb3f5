/*
 * Records the battle's board wave by wave and maps the snapshot to and from the binary save
 * stream. For saving, the layout functions declare the members of each class and the write
 * functions emit the values, and the two must agree in order. For loading, the decode functions
 * ask for members by name, check what the file claims and throw nrbf::FormatError on a bad value.
 * The root functions at the end tie both directions to the generic save code.
 */
#include "data/profile/PvpData.h"

#include <algorithm>

#include "data/profile/NrbfMapping.h"

namespace game::data {

namespace nrbf = platform::nrbf;
using namespace nrbfmap;

void PvpData::Add(const PvpBoard& board, const std::function<std::optional<int>(const std::string& id)>& cardLevel) {
    if (!levels) levels.emplace();
    if (levels->contains(board.wave)) return;

    PvpLevelData level;
    level.mapLevel = board.mapLevel;
    level.treasures = board.treasures;
    level.roles.reserve(board.cards.size());
    for (const PvpBoard::Card& card : board.cards) {
        PvpRole role;
        role.id = card.id;
        // An empty std::function throws when called, so it is tested first; without a callback
        // each role gets level 0.
        role.level = cardLevel ? cardLevel(card.id).value_or(0) : 0;
        role.attack = card.attackExtra;
        role.health = card.health;
        // Matched by the record's address, not by role id, so two cards with the same id still
        // find their own cells.
        auto carries = [&](const PvpBoard::Placed& placed) { return placed.record == card.record; };
        // Blues are searched before neutrals, so a record present in both counts as blue. One
        // found in neither keeps Camp::None and the cell 0, 0.
        if (auto it = std::find_if(board.blues.begin(), board.blues.end(), carries); it != board.blues.end()) {
            role.camp = Camp::Blue;
            role.x = it->cell.x;
            role.y = it->cell.y;
        } else if (auto n = std::find_if(board.neutrals.begin(), board.neutrals.end(), carries);
                   n != board.neutrals.end()) {
            role.camp = Camp::Neutral;
            role.x = n->cell.x;
            role.y = n->cell.y;
        }
        level.roles.push_back(std::move(role));
    }
    levels->insert(board.wave, std::move(level));
}

// --- Save-file mapping ----------------------------------------------------------------------------

namespace pvpdata_save {

nrbf::Type CampType() { return SaveType(kCampEnum, true); }
nrbf::Type RoleType() { return SaveType(kPvpRoleClass); }
nrbf::Type LevelType() { return SaveType(kPvpLevelDataClass); }

const nrbf::ListShape& RoleListShape() {
    // Built on the first call and kept until the program ends, because WriteRoles passes its
    // address on to Defer.
    static const nrbf::ListShape shape(RoleType());
    return shape;
}

const nrbf::ClassLayout& CampLayout() {
    // In the .NET format an enum value is an object with the single field value__, so a camp needs
    // a class head of its own before its number.
    static const auto layout = SaveLayout(kCampEnum, {{"value__", Int32Member()}});
    return *layout;
}

const nrbf::ClassLayout& RoleLayout() {
    // Must list the members in the order WriteRole writes them. Values follow the class head
    // without names, so exchanging x and y in one place only would silently swap them in the file.
    static const auto layout = SaveLayout(kPvpRoleClass, {{"camp", CampType().Declaration()},
                                                          {"x", Int32Member()},
                                                          {"y", Int32Member()},
                                                          {"id", StringMember()},
                                                          {"level", Int32Member()},
                                                          {"attack", Int32Member()},
                                                          {"health", Int32Member()}});
    return *layout;
}

const nrbf::ClassLayout& LevelLayout() {
    // Bound in the same way to the order of the writes in WriteLevel.
    static const auto layout = SaveLayout(kPvpLevelDataClass, {{"mapLevel", Int32Member()},
                                                               {"roles", RoleListShape().Declaration()},
                                                               {"graveyards", RoleListShape().Declaration()},
                                                               {"treasures", StringListShape().Declaration()}});
    return *layout;
}

void WriteRole(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    // Nothing checks this cast: `what` must point at a PvpRole, which holds because WriteRoles
    // pairs the two in WriteObject<PvpRole, &WriteRole>.
    const auto& role = *static_cast<const PvpRole*>(what);
    out.ClassHead(RoleLayout(), id);
    out.ClassHead(CampLayout(), out.NewId());  // an enum, written in place
    out.Int32(static_cast<int32_t>(role.camp));
    out.Int32(role.x);
    out.Int32(role.y);
    out.String(role.id);
    out.Int32(role.level);
    out.Int32(role.attack);
    out.Int32(role.health);
}

void WriteRoles(nrbf::RecordWriter& out, const std::vector<PvpRole>& roles) {
    // Hands over a function and the addresses of the list and its shape instead of writing the
    // items here, so both must outlive the deferred write.
    out.Defer(&nrbf::WriteList<std::vector<PvpRole>, &WriteObject<PvpRole, &WriteRole>>, &roles, &RoleListShape());
}

void WriteLevel(nrbf::RecordWriter& out, const void* what, const void*, int32_t id) {
    const auto& level = *static_cast<const PvpLevelData*>(what);
    out.ClassHead(LevelLayout(), id);
    out.Int32(level.mapLevel);
    WriteRoles(out, level.roles);
    // Each declared member needs a value in the stream, so an absent list is written as null
    // rather than left out. An empty list is still written as a list, which keeps the two apart on
    // reading.
    if (level.graveyards)
        WriteRoles(out, *level.graveyards);
    else
        out.Null();
    if (level.treasures)
        WriteStringList(out, *level.treasures);
    else
        out.Null();
}

void WriteSnapshot(nrbf::RecordWriter& out, const PvpData& d, int32_t id) {
    // The pair holds a pointer to `levels`, which stays valid because `levels` is static too. Both
    // are built once, on the first save.
    static const auto layout = [] {
        static const nrbf::DictionaryShape levels(Int32Type(), LevelType());
        return std::make_pair(&levels, SaveLayout(kPvpDataClass, {{"levels", levels.Declaration()}}));
    }();
    out.ClassHead(*layout.second, id);
    WriteMap<OrderedMap<int, PvpLevelData>, &WriteInt, &WriteObject<PvpLevelData, &WriteLevel>>(out, d.levels,
                                                                                                 *layout.first);
}

PvpRole DecodeRole(const nrbf::ValueView& value, const std::string& where) {
    // A null item has no meaning in a list of roles and is refused, whereas a null in place of the
    // whole list reads as no roles.
    if (value.IsNull()) throw nrbf::FormatError(where + ": a null role");
    const nrbf::MemberReader r(value, kPvpRoleClass);
    PvpRole role;
    int32_t camp = 0;
    r.Enum("camp", {kCampEnum, kCampEnumInData, kCampEnumBare}, camp);
    // Checked while still a plain number, so that no value outside the accepted range is cast to
    // Camp: 3 passes, 4 throws.
    if (camp < 0 || camp > 3) throw nrbf::FormatError(r.Where("camp") + ": no camp " + std::to_string(camp));
    role.camp = static_cast<Camp>(camp);
    r.Int32("x", role.x);
    r.Int32("y", role.y);
    r.String("id", role.id);
    r.Int32("level", role.level);
    r.Int32("attack", role.attack);
    r.Int32("health", role.health);
    return role;
}

std::vector<PvpRole> DecodeRoles(const nrbf::ValueView& value, const std::string& where) {
    std::vector<PvpRole> roles;
    if (value.IsNull()) return roles;
    const nrbf::ItemViews items = nrbf::ReadItems(value, where);
    // The count comes from the file, so it is checked before memory is reserved for it.
    CheckCount(items.size(), where);
    roles.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) roles.push_back(DecodeRole(items[i], where));
    return roles;
}

PvpLevelData DecodeLevel(const nrbf::ValueView& value, const std::string& where) {
    if (value.IsNull()) throw nrbf::FormatError(where + ": a null level");
    const nrbf::MemberReader r(value, kPvpLevelDataClass);
    PvpLevelData level;
    r.Int32("mapLevel", level.mapLevel);
    if (const auto roles = r.Find("roles")) level.roles = DecodeRoles(*roles, r.Where("roles"));
    // A null here leaves the optional unset, while a null `roles` ends as an empty vector.
    if (const auto graves = r.Find("graveyards"); graves && !graves->IsNull())
        level.graveyards = DecodeRoles(*graves, r.Where("graveyards"));
    // A new level starts with an empty list, so a file without this member keeps it empty, and a
    // null has to clear it explicitly. Saving the level again then writes null for null and a list
    // for a list.
    if (const auto treasures = r.Find("treasures")) {
        if (treasures->IsNull())
            level.treasures.reset();
        else
            level.treasures = DecodeStringList(*treasures, r.Where("treasures"));
    }
    return level;
}

}  // namespace pvpdata_save

std::string EncodeSave(const PvpData& data) { return WriteRoot(data, &pvpdata_save::WriteSnapshot); }

void DecodeSave(const nrbf::ValueView& root, PvpData& d) {
    // Not used by name below: it works by being alive while DecodeMap runs, so it must stay in
    // this scope.
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::MemberReader r(root, kPvpDataClass);
    DecodeMap(r, "levels", d.levels, ReadInt32, pvpdata_save::DecodeLevel);
}

nrbf::Value ToNrbf(const PvpData& data) { return TreeOf(data); }
void FromNrbf(const nrbf::Value& value, PvpData& out) { FromTree(value, out); }

}  // namespace game::data
