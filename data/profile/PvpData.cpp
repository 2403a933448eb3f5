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
        role.level = cardLevel ? cardLevel(card.id).value_or(0) : 0;
        role.attack = card.attackExtra;
        role.health = card.health;
        auto carries = [&](const PvpBoard::Placed& placed) { return placed.record == card.record; };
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

namespace {

nrbf::Type CampType() { return SaveType(kCampEnum, true); }
nrbf::Type RoleType() { return SaveType(kPvpRoleClass); }
nrbf::Type LevelType() { return SaveType(kPvpLevelDataClass); }

nrbf::Value Encode(const PvpRole& role) {
    return nrbf::ClassBuilder(std::string(kPvpRoleClass), std::string(kSaveLibrary))
        .Add("camp", CampType().Declaration(), nrbf::MakeEnum(CampType(), static_cast<int32_t>(role.camp)))
        .Add("x", Int32Member(), nrbf::Value::Int32(role.x))
        .Add("y", Int32Member(), nrbf::Value::Int32(role.y))
        .Add("id", StringMember(), Text(role.id))
        .Add("level", Int32Member(), nrbf::Value::Int32(role.level))
        .Add("attack", Int32Member(), nrbf::Value::Int32(role.attack))
        .Add("health", Int32Member(), nrbf::Value::Int32(role.health))
        .BuildValue();
}

const nrbf::ListShape& RoleListShape() {
    static const nrbf::ListShape shape(RoleType());
    return shape;
}

nrbf::Value EncodeRoles(const std::vector<PvpRole>& roles) {
    std::vector<nrbf::Value> items;
    items.reserve(roles.size());
    for (const PvpRole& role : roles) items.push_back(Encode(role));
    return RoleListShape().Make(std::move(items));
}

nrbf::Value Encode(const PvpLevelData& level) {
    const nrbf::MemberType& roleList = RoleListShape().Declaration();
    return nrbf::ClassBuilder(std::string(kPvpLevelDataClass), std::string(kSaveLibrary))
        .Add("mapLevel", Int32Member(), nrbf::Value::Int32(level.mapLevel))
        .Add("roles", roleList, EncodeRoles(level.roles))
        .Add("graveyards", roleList,
             level.graveyards ? EncodeRoles(*level.graveyards) : nrbf::Value::Null())
        .Add("treasures", StringListShape().Declaration(),
             level.treasures ? EncodeStringList(*level.treasures) : nrbf::Value::Null())
        .BuildValue();
}

PvpRole DecodeRole(const nrbf::Value& value, const std::string& where) {
    if (value.IsNull()) throw nrbf::FormatError(where + ": a null role");
    const nrbf::ObjectReader r(value, kPvpRoleClass);
    PvpRole role;
    int32_t camp = 0;
    r.Enum("camp", {kCampEnum, kCampEnumInData, kCampEnumBare}, camp);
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

std::vector<PvpRole> DecodeRoles(const nrbf::Value& value, const std::string& where) {
    std::vector<PvpRole> roles;
    if (value.IsNull()) return roles;
    const auto items = nrbf::ReadList(value, where);
    CheckCount(items.size(), where);
    roles.reserve(items.size());
    for (const nrbf::Value& item : items) roles.push_back(DecodeRole(item, where));
    return roles;
}

PvpLevelData DecodeLevel(const nrbf::Value& value, const std::string& where) {
    if (value.IsNull()) throw nrbf::FormatError(where + ": a null level");
    const nrbf::ObjectReader r(value, kPvpLevelDataClass);
    PvpLevelData level;
    r.Int32("mapLevel", level.mapLevel);
    if (const nrbf::Value* roles = r.Find("roles")) level.roles = DecodeRoles(*roles, r.Where("roles"));
    if (const nrbf::Value* graves = r.Find("graveyards"); graves != nullptr && !graves->IsNull())
        level.graveyards = DecodeRoles(*graves, r.Where("graveyards"));
    if (const nrbf::Value* treasures = r.Find("treasures")) {
        if (treasures->IsNull())
            level.treasures.reset();
        else
            level.treasures = DecodeStringList(*treasures, r.Where("treasures"));
    }
    return level;
}

}  // namespace

nrbf::Value ToNrbf(const PvpData& d) {
    static const nrbf::DictionaryShape levels(Int32Type(), LevelType());
    return nrbf::ClassBuilder(std::string(kPvpDataClass), std::string(kSaveLibrary))
        .Add("levels", levels.Declaration(),
             EncodeMap(
                 d.levels, levels, [](int k) { return nrbf::Value::Int32(k); },
                 [](const PvpLevelData& l) { return Encode(l); }))
        .BuildValue();
}

void FromNrbf(const nrbf::Value& value, PvpData& d) {
    const nrbf::DecodeBudget budget;  // shared nodes of a hostile file cannot multiply
    const nrbf::ObjectReader r(value, kPvpDataClass);
    DecodeMap(r, "levels", d.levels, ReadInt32, DecodeLevel);
}

}  // namespace game::data
