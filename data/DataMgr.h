#pragma once
// The catalog over the loaded tables.
//
// One shared, read-only list per preloaded table (filled by
// JsonDataMgr::LoadResources), the board shapes and range offsets derived from
// the position tables, and the pool of role cards of the current battle by
// rarity. It looks records up by id, levels role records, rolls rarities for
// the shop and the artifact offer, substitutes texts, and adds or removes role
// cards and artifacts during a battle, telling listening skills.
//
// The catalog reads the player's cards and deck from the current profile, and
// the battle's card lists, coins and board level from the current run
// (RunModel); what else it asks of a running battle comes through `battle`.
//
// Contents
//   1. Catalog lists and derived tables
//   2. The running battle
//   3. Lookups by id
//   4. Role records and the battle's role pool
//   5. Board shapes and range offsets
//   6. Rarity rolls
//   7. Text substitution
//   8. Cards and artifacts during a battle
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GridPoint.h"
#include "data/OrderedMap.h"
#include "data/records/Records.h"
#include "platform/Handle.h"
#include "platform/Slot.h"
#include "platform/ui/Signal.h"

namespace game::data {

// A role record of a battle: shared by the battle's card lists and the hero that carries it.
using RoleRecord = std::shared_ptr<RoleData>;
// A skill record (artifacts, skills created on roles).
using SkillRecord = std::shared_ptr<const SkillData>;
// A catalog list: shared records, read-only in use.
template <class T>
using CatalogList = std::vector<std::shared_ptr<const T>>;

// What the catalog asks of a running battle: the battle binds its answer in
// `DataMgr::battle` while it lives. The answers given here are those of no
// battle (nothing on the board, nothing placed, no luck).
class IBattle {
public:
    virtual ~IBattle() = default;
    // Whether the game-level state machine is in its `None` state (the pause between waves).
    [[nodiscard]] virtual bool IsNoneState() const { return false; }
    // Whether a player-side role on the board carries this very record.
    [[nodiscard]] virtual bool IsOnBoard(const RoleData*) const { return false; }
    // Number of player-side roles on the board.
    [[nodiscard]] virtual int BlueCount() const { return 0; }
    // Creates the player's role of a record on a random free cell and starts its entering
    // state; returns the role, or null when no cell is free.
    virtual platform::Ref<platform::Living> PlaceHero(const RoleRecord&) { return {}; }
    // Sends the player's role carrying this record off the board.
    virtual void RemoveHero(const RoleRecord&) {}
    // The `intValue` of the wall's removal-pays skill (`消除给钱`), 0 when it has none.
    [[nodiscard]] virtual int RemovalPay() const { return 0; }
    // Creates a skill on the player's wall.
    virtual void CreateOnWall(const SkillRecord&) {}
    // Luck of the player's side: the amounts of every luck-increase skill (`幸运增加`),
    // the wall's first, then the player-side roles' in the role manager's order.
    [[nodiscard]] virtual float Luck() const { return 0.0f; }
};

class DataMgr {
public:
    // 1. Catalog lists and derived tables ----------------------------------------

    static inline CatalogList<RollData> rolls;
    static inline CatalogList<ShopData> shops;
    static inline CatalogList<SceneData> scenes;
    static inline CatalogList<SkillData> skills;
    static inline CatalogList<TagData> tags;
    static inline CatalogList<ListData> cardGroup;
    static inline CatalogList<MapData> mapLevels;
    static inline CatalogList<CardLevelData> cardLevels;
    static inline CatalogList<RoleLevelData> roleLevels;
    static inline CatalogList<SceneLevelData> sceneLevels;
    static inline CatalogList<CardRollData> cardRolls;
    static inline CatalogList<MallData> malls;
    static inline CatalogList<DesData> descriptions;
    static inline CatalogList<ChatData> chats;
    static inline CatalogList<BulletData> bullets;
    static inline CatalogList<ArenaData> arenas;
    static inline CatalogList<Arena2Data> arenas2;
    static inline CatalogList<Arena3Data> arenas3;
    static inline CatalogList<IntervalData> intervals;
    static inline CatalogList<TextTranData> textTrans;

    // Rarity -> role records available in the current battle (shop and reward pools).
    static inline OrderedMap<int, std::vector<RoleRecord>> rolesMap;
    // Board level -> cells of the player's board at that level.
    static inline OrderedMap<int, std::vector<Vector2Int>> maps;
    // Range -> offsets reached within that range.
    static inline OrderedMap<int, std::vector<Vector2Int>> directions;

    // Told of every artifact added and of every role card added.
    static inline platform::Signal<const SkillRecord&> addTreasureCallback;
    static inline platform::Signal<const RoleRecord&> addCardCallback;

    // 2. The running battle -------------------------------------------------------

    // The battle's answers while one runs.
    static inline platform::Slot<IBattle> battle;
    // The bound answers, or those of no battle.
    [[nodiscard]] static IBattle& Battle();

    // Empties every list and derived table (not the listeners or the battle).
    static void ClearCatalog();

    // 3. Lookups by id: the first match in table order, or null ----------------

    static std::shared_ptr<const ListData> GetCardGroupData(std::string_view id);
    static std::shared_ptr<const CardLevelData> GetCardLevelData(std::string_view id);
    static std::shared_ptr<const RoleLevelData> GetRoleLevelData(std::string_view id);
    static std::shared_ptr<const SceneLevelData> GetSceneLevelData(std::string_view id);
    static std::shared_ptr<const CardRollData> GetCardRollData(std::string_view id);
    static std::shared_ptr<const MallData> GetMallData(std::string_view id);
    static std::shared_ptr<const DesData> GetDesData(std::string_view id);
    static std::shared_ptr<const ChatData> GetChatData(std::string_view id);
    static std::shared_ptr<const ArenaData> GetArenaData(std::string_view id);
    static std::shared_ptr<const Arena2Data> GetArena2Data(std::string_view id);
    static std::shared_ptr<const Arena3Data> GetArena3Data(std::string_view id);
    static std::shared_ptr<const IntervalData> GetIntervalData(std::string_view id);
    static std::shared_ptr<const SceneData> GetSceneData(std::string_view id);
    static std::shared_ptr<const SkillData> GetSkillData(std::string_view id);
    static std::shared_ptr<const ShopData> GetShopData(std::string_view id);
    // Artifact rarity weights (table "RollData").
    static std::shared_ptr<const RollData> GetArtifactData(std::string_view id);
    static std::shared_ptr<const TagData> GetTagData(std::string_view id);
    // By `help_num1`.
    static std::shared_ptr<const BulletData> GetBulletData(int id);
    // By `int_level`.
    static std::shared_ptr<const MapData> GetMapData(int level);

    // 4. Role records and the battle's role pool ------------------------------------

    // A new record of a role at a card level (-1: the player's level of the card),
    // levelled by its level steps. A card the player owns is capped at level 5; one the
    // player does not own is built at level 5. Null (and an error logged) when no row has the id.
    static RoleRecord GetRoleData(const std::string& id, int level);
    // Applies the level steps 2 .. `level` of `levelData` to `data`, in increasing order.
    static void RoleDataLevelup(RoleData& data, const RoleLevelData* levelData, int level);
    // Applies one level step.
    static void RoleDataLevelup2(RoleData& data, const RoleLevelItem& item);
    // A new record of an enemy at a level: the row's growth per level times `level` added.
    // No level steps, no profile. Null (and an error logged) when no row has the id.
    static RoleRecord GetEnemyData(const std::string& id, int level);

    // New records of the current deck's cards that the player has unlocked, in deck order.
    static std::vector<RoleRecord> GetUseRoles();
    // GetUseRoles grouped by rarity, rarities in order of first appearance.
    static OrderedMap<int, std::vector<RoleRecord>> GetRolesMap();
    // Adds a role at the player's card level to `rolesMap`.
    static void AddRolesMap(const std::string& id);

    // 5. Board shapes and range offsets ------------------------------------------

    // Board level -> its own cells followed by those of every earlier level, nearest first.
    static OrderedMap<int, std::vector<Vector2Int>> GetMaps();
    // Range -> its own offsets followed by those of every earlier range except the first.
    static OrderedMap<int, std::vector<Vector2Int>> GetDirections();
    // The cumulative rule of both, on lists given in table order (`skipFirst`: the first
    // list is never appended to the others).
    static void Accumulate(OrderedMap<int, std::vector<Vector2Int>>& lists, bool skipFirst);

    // 6. Rarity rolls ----------------------------------------------------------

    // A rarity 1 to 5 drawn with the shop weights of a ShopData row, shifted by the luck of the player's side.
    static int GetShopRare(std::string_view id);
    // A rarity 1 to 5 drawn with the artifact weights of a RollData row, shifted by the same luck.
    static int GetArtifactRare(std::string_view id);
    // The five weights of a rarity map under a luck (luck moves weight from the outer rarities to 3).
    static std::array<float, 5> RareWeights(const TableMap<int, int>& rare, float luck);
    // The rarity a draw `r` falls on: the first whose running sum is >= r (or > r when
    // `strict`); 1 when none.
    static int PickRare(const std::array<float, 5>& weights, float r, bool strict);

    // 7. Text substitution -------------------------------------------------------

    // Replaces, for every TextTranData row in order, each occurrence of its id by its name.
    static std::string GetTransText(std::string text);

    // 8. Cards and artifacts during a battle ---------------------------------------

    // Builds the record at the player's card level and adds it; returns it (null when the id has no row).
    static RoleRecord AddCard(const std::string& id);
    // Adds a card to the battle (placing it at once between waves) and tells the listeners.
    static void AddCard(const RoleRecord& data);
    // Places the player's role of a record on a free cell; null when it is already on the
    // board, the board is full or no cell is free.
    static platform::Ref<platform::Living> AddHero(const RoleRecord& data);
    // The player removes a card from the battle.
    static void RemoveCard(const RoleRecord& data);
    // Moves a card from the battle's cards to its removed cards.
    static void DeleteCard(const RoleRecord& data);
    // Replaces a card of the battle by another.
    static void ReplaceCard(const RoleRecord& oldData, const RoleRecord& newData);
    // Gives the player an artifact by SkillData id (nothing when the id has no row).
    static void AddTreasure(const std::string& id);
    // Gives the player an artifact: joins the battle's artifacts, created on the wall, listeners told.
    static void AddTreasure(const SkillRecord& data);
};

}  // namespace game::data
