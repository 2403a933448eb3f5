/*
 * Answers lookups in the loaded catalog, builds role records at a given level, rolls rarities, and
 * passes card and artifact changes on during a battle. Lookups scan the catalog lists, while role
 * and enemy records come from JsonDataMgr and then have their level gains added. Changes go first
 * to the current RunModel, if there is one, then to the object given by Battle(), and last to the
 * callback where the operation has one. The catalog, the board shapes and the battle binding are
 * shared static state, so the tables and shapes must be filled before the methods that read them
 * are useful.
 */
#include "data/DataMgr.h"

#include <algorithm>

#include "data/JsonDataMgr.h"
#include "data/profile/CurrentProfile.h"
#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"

namespace game::data {
namespace {

// A linear scan that returns the first record with this id, or null. The shared pointer keeps the
// record alive for the caller even after ClearCatalog.
template <class T>
std::shared_ptr<const T> FindById(const CatalogList<T>& list, std::string_view id) {
    for (const auto& record : list)
        if (record->id == id) return record;
    return nullptr;
}

template <class T, class Pred>
std::shared_ptr<const T> FindIf(const CatalogList<T>& list, Pred pred) {
    for (const auto& record : list)
        if (pred(*record)) return record;
    return nullptr;
}

// The cell lists of a position table, one per level in order of first appearance.
template <class T>
OrderedMap<int, std::vector<Vector2Int>> CellsByLevel() {
    OrderedMap<int, std::vector<Vector2Int>> lists;
    JsonDataMgr::ForEachRecord<T>([&](const T& row) { lists[row.level].push_back(row.v_pos); });
    return lists;
}

constexpr int kMaxCardLevel = 5;

}  // namespace

// Empties the board shapes and rolesMap along with the table lists. Until maps is filled again
// AddHero finds no cells and places nobody. The battle binding, the callbacks and the run are left
// alone.
void DataMgr::ClearCatalog() {
    rolls.clear();
    shops.clear();
    scenes.clear();
    skills.clear();
    tags.clear();
    cardGroup.clear();
    mapLevels.clear();
    cardLevels.clear();
    roleLevels.clear();
    sceneLevels.clear();
    cardRolls.clear();
    malls.clear();
    descriptions.clear();
    chats.clear();
    bullets.clear();
    arenas.clear();
    arenas2.clear();
    arenas3.clear();
    intervals.clear();
    textTrans.clear();
    rolesMap.clear();
    maps.clear();
    directions.clear();
}

// --- Lookups ----------------------------------------------------------------

std::shared_ptr<const ListData> DataMgr::GetCardGroupData(std::string_view id) { return FindById(cardGroup, id); }
std::shared_ptr<const CardLevelData> DataMgr::GetCardLevelData(std::string_view id) { return FindById(cardLevels, id); }
std::shared_ptr<const RoleLevelData> DataMgr::GetRoleLevelData(std::string_view id) { return FindById(roleLevels, id); }
std::shared_ptr<const SceneLevelData> DataMgr::GetSceneLevelData(std::string_view id) {
    return FindById(sceneLevels, id);
}
std::shared_ptr<const CardRollData> DataMgr::GetCardRollData(std::string_view id) { return FindById(cardRolls, id); }
std::shared_ptr<const MallData> DataMgr::GetMallData(std::string_view id) { return FindById(malls, id); }
std::shared_ptr<const DesData> DataMgr::GetDesData(std::string_view id) { return FindById(descriptions, id); }
std::shared_ptr<const ChatData> DataMgr::GetChatData(std::string_view id) { return FindById(chats, id); }
std::shared_ptr<const ArenaData> DataMgr::GetArenaData(std::string_view id) { return FindById(arenas, id); }
std::shared_ptr<const Arena2Data> DataMgr::GetArena2Data(std::string_view id) { return FindById(arenas2, id); }
std::shared_ptr<const Arena3Data> DataMgr::GetArena3Data(std::string_view id) { return FindById(arenas3, id); }
std::shared_ptr<const IntervalData> DataMgr::GetIntervalData(std::string_view id) { return FindById(intervals, id); }
std::shared_ptr<const SceneData> DataMgr::GetSceneData(std::string_view id) { return FindById(scenes, id); }
std::shared_ptr<const SkillData> DataMgr::GetSkillData(std::string_view id) { return FindById(skills, id); }
std::shared_ptr<const ShopData> DataMgr::GetShopData(std::string_view id) { return FindById(shops, id); }
std::shared_ptr<const RollData> DataMgr::GetArtifactData(std::string_view id) { return FindById(rolls, id); }
std::shared_ptr<const TagData> DataMgr::GetTagData(std::string_view id) { return FindById(tags, id); }

std::shared_ptr<const BulletData> DataMgr::GetBulletData(int id) {
    return FindIf(bullets, [id](const BulletData& b) { return b.help_num1 == id; });
}

std::shared_ptr<const MapData> DataMgr::GetMapData(int level) {
    return FindIf(mapLevels, [level](const MapData& m) { return m.int_level == level; });
}

// --- Role records -------------------------------------------------------------

RoleRecord DataMgr::GetRoleData(const std::string& id, int level) {
    const std::optional<int> owned = CardLevel(id);
    // For an owned card, -1 asks for the player's own level and other requests are capped at 5.
    // With a card owned at level 3, -1 gives 3, 2 gives 2 and 7 gives 5. For a card that is not
    // owned the requested level is ignored.
    if (owned) {
        if (level == -1) level = *owned;
        level = std::min(level, kMaxCardLevel);
    } else {
        level = kMaxCardLevel;  // a card the player does not own shows its full strength
    }
    RoleRecord record = JsonDataMgr::GetDataById<RoleData>(id);
    if (!record) {
        platform::Log::Error("no RoleData:" + id);
        return nullptr;
    }
    const auto levelData = GetRoleLevelData(record->string_levelUp);
    // Level 1 needs no gains, so a missing level row is worth a warning only from level 2 on. The
    // record is still returned, with its table values.
    if (!levelData && level >= 2 && !record->string_levelUp.empty())
        platform::Log::Warning("no RoleLevelData:" + record->string_levelUp + " for role " + id);
    RoleDataLevelup(*record, levelData.get(), level);
    return record;
}

// Gains add up over the steps: with int_att 10, a "battle" gain of 2 at level 2 and of 3 at level
// 3, a level 3 card ends at 15. The data is changed in place, so a second call on the same record
// would add the gains again.
void DataMgr::RoleDataLevelup(RoleData& data, const RoleLevelData* levelData, int level) {
    if (!levelData) return;
    for (int step = 1; step <= level && step <= kMaxCardLevel; ++step) {
        const std::optional<RoleLevelItem>* item = nullptr;
        switch (step) {
            case 2: item = &levelData->map_level2; break;
            case 3: item = &levelData->map_level3; break;
            case 4: item = &levelData->map_level4; break;
            case 5: item = &levelData->map_level5; break;
            default: break;  // level 1 is the card as it is in the table
        }
        if (item && item->has_value()) RoleDataLevelup2(data, **item);
    }
}

// The first three types add to a value, so a negative "cost" makes the card cheaper. The unlock
// types set skill outright, so the later step decides. Any other type changes nothing.
void DataMgr::RoleDataLevelup2(RoleData& data, const RoleLevelItem& item) {
    if (item.type == "cost") data.int_cost += item.num;
    if (item.type == "battle") data.int_att += item.num;
    if (item.type == "produce") data.int_coin += item.num;
    if (item.type == "unlock2") data.skill = 2;
    if (item.type == "unlock3") data.skill = 3;
}

RoleRecord DataMgr::GetEnemyData(const std::string& id, int level) {
    RoleRecord record = JsonDataMgr::GetDataById<RoleData>(id);
    if (!record) {
        platform::Log::Error("no RoleData:" + id);
        return nullptr;
    }
    // Growth is linear and has no cap here: int_att 10 with int_att1 2 gives 16 at level 3, and
    // level 0 leaves the table values.
    record->int_att += record->int_att1 * level;
    record->int_coin += record->int_coin1 * level;
    record->int_health += record->int_health1 * level;
    return record;
}

// Keeps the order of the deck and of the positions in each group. A role named by two groups
// appears twice.
std::vector<RoleRecord> DataMgr::GetUseRoles() {
    std::vector<RoleRecord> roles;
    for (const auto& groupId : CurrentDeck()) {
        const auto group = GetCardGroupData(groupId);
        if (!group || !group->map_role) continue;
        for (const auto& [position, roleId] : *group->map_role) {
            const auto level = CardLevel(roleId);
            // A card without a level and a card at level 0 are both left out. This test has to
            // come first, because GetRoleData would give an unowned card full strength.
            if (!level || *level == 0) continue;
            if (auto record = GetRoleData(roleId, *level)) roles.push_back(std::move(record));
        }
    }
    return roles;
}

// Groups a fresh list of the deck's roles by rarity on each call; the rolesMap member is neither
// read nor changed.
OrderedMap<int, std::vector<RoleRecord>> DataMgr::GetRolesMap() {
    OrderedMap<int, std::vector<RoleRecord>> byRarity;
    for (auto& record : GetUseRoles()) {
        const int rarity = record->int_rare;
        byRarity[rarity].push_back(std::move(record));
    }
    return byRarity;
}

// Adds the card at the player's own level to the shared rolesMap. Nothing looks for an earlier
// entry, so adding the same id twice stores two records.
void DataMgr::AddRolesMap(const std::string& id) {
    auto record = GetRoleData(id, -1);
    if (!record) return;
    const int rarity = record->int_rare;
    rolesMap[rarity].push_back(std::move(record));
}

// --- Board shapes and range offsets ----------------------------------------------

void DataMgr::Accumulate(OrderedMap<int, std::vector<Vector2Int>>& lists, bool skipFirst) {
    // Walking from the last list down, the earlier lists are still their own cells
    // when a later one takes them in.
    const size_t count = lists.size();
    const size_t lowest = skipFirst ? 1 : 0;
    // Lists are combined by position, not by their level key. Lists A, B, C become A, B+A, C+B+A;
    // with skipFirst they become A, B, C+B, because the first list is kept out of the others.
    // Going upwards instead would append cells twice, since B would already contain A when C takes
    // both. With fewer than two lists the loop does nothing.
    for (size_t i = count; i-- > 1;) {
        auto& target = (lists.begin() + static_cast<std::ptrdiff_t>(i))->second;
        for (size_t j = i; j-- > lowest;) {
            const auto& source = (lists.begin() + static_cast<std::ptrdiff_t>(j))->second;
            target.insert(target.end(), source.begin(), source.end());
        }
    }
}

// Each level's shape also holds the cells of the levels before it, so a table row needs to list
// only the cells that its level adds.
OrderedMap<int, std::vector<Vector2Int>> DataMgr::GetMaps() {
    auto lists = CellsByLevel<PosData>();
    Accumulate(lists, false);
    return lists;
}

// The first list stays separate here, so later levels build on the second one.
OrderedMap<int, std::vector<Vector2Int>> DataMgr::GetDirections() {
    auto lists = CellsByLevel<DirectionData>();
    Accumulate(lists, true);
    return lists;
}

// --- Rarity rolls -------------------------------------------------------------

std::array<float, 5> DataMgr::RareWeights(const TableMap<int, int>& rare, float luck) {
    auto weight = [&](int rarity) -> float {
        const int* w = rare ? rare->Get(rarity) : nullptr;
        return w ? static_cast<float>(*w) : 0.0f;
    };
    return {weight(1) / (luck / 10 + 1), weight(2) / (luck / 20 + 1), weight(3), weight(4) / (luck / 20 + 1),
            weight(5) / (luck / 10 + 1)};
}

// Walks the running sum of the weights until it reaches r, and returns a rarity from 1 to 5.
int DataMgr::PickRare(const std::array<float, 5>& weights, float r, bool strict) {
    float sum = 0;
    for (int i = 0; i < 5; ++i) {
        sum += weights[static_cast<size_t>(i)];
        // The modes differ only when r falls exactly on a border: with weights 10, 20, 30 and r
        // 10, strict gives 2 and the other mode gives 1.
        if (strict ? sum > r : sum >= r) return i + 1;
    }
    // Reached when no sum passes r, for example in strict mode when all weights are 0.
    return 1;
}

namespace {
// The weights of a rarity row; missing rarities weigh 0 and are reported once per call.
bool HasAllRarities(const TableMap<int, int>& rare) {
    if (!rare) return false;
    for (int k = 1; k <= 5; ++k)
        if (!rare->contains(k)) return false;
    return true;
}

// A null pointer means the row itself was not found, which gives rarity 1 without a roll. A row
// that lacks some rarities is logged but still rolled with the weights it has; if it has none, the
// result is 1 in both modes.
int Roll(const TableMap<int, int>* rare, std::string_view table, std::string_view id, float luck, bool strict) {
    if (!rare) {
        platform::Log::Error("no " + std::string(table) + ":" + std::string(id));
        return 1;
    }
    if (!HasAllRarities(*rare))
        platform::Log::Error(std::string(table) + " " + std::string(id) + " lacks some of the rarities 1 to 5");
    const auto weights = DataMgr::RareWeights(*rare, luck);
    float total = 0;
    for (float w : weights) total += w;
    // The range ends at the sum of the adjusted weights, so they need not add up to 100 or any
    // other fixed total.
    const float r = GameRandom::Range(0.0f, total);
    return DataMgr::PickRare(weights, r, strict);
}
}  // namespace

namespace {
// The luck of the player's side, which tilts both rolls.
float Luck() { return DataMgr::Battle().Luck(); }
}  // namespace

int DataMgr::GetShopRare(std::string_view id) {
    const auto shop = GetShopData(id);
    // The local shop pointer keeps the row alive while Roll reads its map through a plain pointer.
    return Roll(shop ? &shop->map_rare : nullptr, "ShopData", id, Luck(), false);
}

int DataMgr::GetArtifactRare(std::string_view id) {
    const auto roll = GetArtifactData(id);
    return Roll(roll ? &roll->map_rare : nullptr, "RollData", id, Luck(), true);
}

// --- Text ----------------------------------------------------------------------

std::string DataMgr::GetTransText(std::string text) {
    // Rows are applied one after another, each to the result of the previous ones, so table order
    // matters: "a" to "b" followed by "b" to "c" turns "a" into "c".
    for (const auto& row : textTrans) {
        const std::string& from = row->id;
        if (from.empty()) continue;  // an empty id would match everywhere
        const std::string& to = row->string_name;
        std::string out;
        size_t start = 0;
        // The search runs over the old text and continues behind each match, so inserted text is
        // not searched again for the same row. Replacing "a" by "aa" in "aba" gives "aabaa" and
        // ends.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
            out.append(text, start, at - start);
            out += to;
            start = at + from.size();
        }
        if (start == 0) continue;  // no occurrence
        out.append(text, start, std::string::npos);
        text = std::move(out);
    }
    return text;
}

// --- Cards and artifacts during a battle -----------------------------------------------

IBattle& DataMgr::Battle() {
    // While no battle is bound, a shared default IBattle answers instead, so callers need no null
    // test. Fetch the reference anew for each operation, because the binding can change.
    static IBattle none;
    IBattle* bound = battle.Get();
    return bound ? *bound : none;
}

// Uses the player's own level for the card. Null means that the role id is unknown, and then
// neither the run nor the callback hears of it.
RoleRecord DataMgr::AddCard(const std::string& id) {
    auto record = GetRoleData(id, -1);
    if (!record) return nullptr;
    AddCard(record);
    return record;
}

void DataMgr::AddCard(const RoleRecord& data) {
    if (!data) return;
    if (RunModel* run = RunModel::Current()) run->AddCard(data);
    // The result of AddHero is ignored: when the board is full the card still belongs to the run
    // and the callback is still invoked.
    if (Battle().IsNoneState()) AddHero(data);
    addCardCallback.Invoke(data);
}

platform::Ref<platform::Living> DataMgr::AddHero(const RoleRecord& data) {
    if (!data) return nullptr;
    IBattle& b = Battle();
    if (b.IsOnBoard(data.get())) return nullptr;
    const RunModel* run = RunModel::Current();
    // The Blue level selects the board shape, with level 0 used when there is no run. A level
    // without a shape has capacity 0, so the hero is refused. With 12 cells, the twelfth hero is
    // placed and the thirteenth gives null.
    const auto* cells = maps.Get(run ? run->Level(Camp::Blue) : 0);
    const int capacity = cells ? static_cast<int>(cells->size()) : 0;
    if (b.BlueCount() >= capacity) return nullptr;
    return b.PlaceHero(data);
}

void DataMgr::RemoveCard(const RoleRecord& data) {
    IBattle& b = Battle();
    // The pay is read and credited before the card leaves the run and the board. Zero or negative
    // pay leaves the coins as they are.
    const int pay = b.RemovalPay();
    if (RunModel* run = RunModel::Current(); run && pay > 0) run->AddCoin(pay);
    DeleteCard(data);
    if (b.IsNoneState()) b.RemoveHero(data);
}

// Takes the card out of the run only: no coins are paid and the board is not touched. RemoveCard
// is the method that does all three.
void DataMgr::DeleteCard(const RoleRecord& data) {
    if (RunModel* run = RunModel::Current()) run->DeleteCard(data);
}

// Changes the run's record only; the board is not updated and addCardCallback is not invoked.
void DataMgr::ReplaceCard(const RoleRecord& oldData, const RoleRecord& newData) {
    if (RunModel* run = RunModel::Current()) run->ReplaceCard(oldData, newData);
}

// An unknown id is logged and nothing is added, whereas the overload that takes a record ignores
// null silently.
void DataMgr::AddTreasure(const std::string& id) {
    SkillRecord data = JsonDataMgr::GetDataById<SkillData>(id);
    if (!data) {
        platform::Log::Error("no SkillData:" + id);
        return;
    }
    AddTreasure(data);
}

void DataMgr::AddTreasure(const SkillRecord& data) {
    if (!data) return;
    // The run gets the artifact before the wall object is made and before the callback, so
    // listeners find it already in the run. Unlike AddCard, the board step does not depend on
    // IsNoneState.
    if (RunModel* run = RunModel::Current()) run->AddTreasure(data);
    Battle().CreateOnWall(data);
    addTreasureCallback.Invoke(data);
}

}  // namespace game::data
