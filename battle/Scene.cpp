/*
 * Carries a battle from wave to wave: it picks the next wave row, fills the enemy board from the
 * tables or from a stored arena board, keeps the life bars and the wave strip current, and settles
 * defeat, including one continue. Awake makes the run current and binds the scene to its
 * neighbours, Start equips the wall and then starts the state machine, and from there NextScene
 * sets up each wave. A lost wall goes through GameOver to either AdFail, which opens the result,
 * or AdCallback, which revives the wall and sets isNotNext so that the same wave is played again.
 * The icons of the strip are kept in reverse order, with the nearest wave as the last child, and
 * several methods rely on that.
 */
#include "battle/Scene.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/BattleLinks.h"
#include "battle/game/BattleWaits.h"
#include "battle/game/GameStates.h"
#include "battle/round/AttackRoles.h"
#include "battle/round/RoundStates.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "board/BoardShapes.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "board/RangeOffsets.h"
#include "data/profile/CurrentProfile.h"
#include "data/profile/GameData.h"
#include "data/profile/PvpBoards.h"
#include "data/records/ArenaData.h"
#include "data/records/TableText.h"
#include "data/records/TagWords.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "frame/GameStateMgr.h"
#include "frame/Utils.h"
#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "platform/Saturating.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "roles/views/RoleViews.h"
#include "skills/framework/SkillController.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {

constexpr const char* WinPath = "Prefabs/Ui/Win";
constexpr const char* MessageBoxPath = "Prefabs/Ui/MessageBox2";
constexpr const char* PvpFirstWave = "s2_1_1";
// How many icons at the end of the strip are shown; ShowEnemyLine hides the earlier children.
constexpr int VisibleIcons = 5;

// The wave number: the third "_"-separated part of a wave id.
int WaveNumber(const std::string& id) {
    // For "s2_1_1" the separators are at 2 and 4, so the part from 5 on is "1" and the result is
    // 1. Without a third separator the length computed from npos is huge and substr cuts it at the
    // end of the string. An id with fewer than two separators, or a part that is not a number,
    // gives 0.
    const auto first = id.find('_');
    if (first == std::string::npos) return 0;
    const auto second = id.find('_', first + 1);
    if (second == std::string::npos) return 0;
    const std::string part = id.substr(second + 1, id.find('_', second + 1) - second - 1);
    return data::TableText::Int(part).value_or(0);
}

// The cell views of the children of a named object of the scene.
std::vector<Ref<CellView>> ViewsUnder(const Ref<GameObject>& holder) {
    // Looks at direct children only, and a missing holder gives an empty list, so callers can pass
    // the result of a failed Find.
    std::vector<Ref<CellView>> out;
    const GameObject* object = holder.Get();
    if (!object) return out;
    for (const auto& child : object->children())
        if (auto* view = child->GetComponent<CellView>()) out.emplace_back(view);
    return out;
}

void SetFill(const Ref<GameObject>& bar, float fill) {
    if (GameObject* object = bar.Get()) {
        // clamp lets NaN through, so it is caught here; an infinite value also ends as an empty
        // bar, not a full one.
        if (!std::isfinite(fill)) fill = 0;
        object->transform().localScale.x = std::clamp(fill, 0.0f, 1.0f);
    }
}

void SetText(const Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

RoleMgr* Roles() { return RoleMgr::GetMe(); }

std::string DesText(const std::string& id) {
    auto des = data::DataMgr::GetDesData(id);
    return des ? des->string_des : std::string();
}

// A component of `object` (or below it) that is a T by interface.
template <class T>
T* FindInterface(GameObject& object) {
    // The interface T need not derive from Component, so the components are collected by their
    // common base and each is tested with a cross cast; the first match wins.
    std::vector<platform::Component*> all;
    object.GetComponentsInChildren(all, true);
    for (platform::Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

GameObject* InterfaceRoot() { return GameObject::Find("Canvas"); }

}  // namespace

// ---- 2. Creation and start ---------------------------------------------------------------------------------

void Scene::Awake() {
    MonoSingletonInPrefab<Scene>::Awake();
    if (!enemyMap) enemyMap = EnemyMap::instance;
    if (MapController* map = MapController::instance.Get())
        heroMoveList = ViewsUnder(Ref<GameObject>(&map->gameObject()));
    if (EnemyMap* enemies = enemyMap.Get()) enemyMoveList = ViewsUnder(Ref<GameObject>(&enemies->gameObject()));
    // The first wave's id is the stage's scene id plus "_1": a scene "s1_1" would start at
    // "s1_1_1", whose third part WaveNumber reads as 1. In an arena battle NextScene replaces this
    // id.
    if (data::GameData* profile = data::CurrentProfile())
        if (auto stage = data::DataMgr::GetSceneLevelData(profile->curSceneLevel))
            firstSceneId = stage->string_scene + "_1";
    curScene = nullptr;
    // The run has to be current before Start, because AddLevel gives up without raising the level
    // when there is no current run.
    run.MakeCurrent(*this);
    RoleViews::Install(*this);
    RoleLinks::scene.Bind(*this, *this);
    BattleLinks::BindCatalog(*this);
    BattleLinks::BindFlow(*this);
}

void Scene::Start() {
    MonoSingletonInPrefab<Scene>::Start();
    // The receiver is what turns a granted advert into a continue: GameOver only sends the
    // request, and AdCallback arrives through this binding.
    AndroidCall::SetReceiver(AdReceiver::BattleScene, Life(), [this] { AdCallback(); });
    InitRun();
    if (RoleMgr* mgr = Roles()) mgr->InitOutRole();
    // Comes last, so that the wall already has its skills and the first board level when the state
    // machine is initialised.
    if (GameStateMgr* states = GameStateMgr::GetMe()) states->Init();
}

void Scene::OnDestroy() {
    MonoSingletonInPrefab<Scene>::OnDestroy();
    // An instance that is not the registered one leaves the pause alone. The registered one lifts
    // it only if GameOver set it, so a pause made elsewhere survives the scene.
    if (_instance.Raw() != this) return;
    if (_pausedByOver)
        if (GameMgr* mgr = GameMgr::Existing()) mgr->isPause = false;
}

void Scene::InitRun() {
    const RoleMgr* mgr = Roles();
    if (Wall* wall = mgr ? mgr->wall.Get() : nullptr)
        if (skill::SkillController* s = wall->skill.Get()) {
            s->Create(skill::SkillController::MakeRecord("展示", skill::ESkillTrigger::Show));
            s->Create(skill::SkillController::MakeRecord("收益", skill::ESkillTrigger::Coin));
            // This skill is also kept as the controller's hitSkill; if it cannot be created, the
            // field stays as it was.
            if (skill::BaseSkill* hit =
                    s->Create(skill::SkillController::MakeRecord("城墙被击", skill::ESkillTrigger::All)))
                s->hitSkill = hit;
        }
    AddLevel();
}

// Uses no instance state: the run, the wall and the scene are all looked up. The level goes up
// even when there is no wall or no map row; only the life bonus is then skipped.
void Scene::AddLevel() {
    data::RunModel* current = data::RunModel::Current();
    if (!current) return;
    const int level = current->RaiseLevel();
    const RoleMgr* mgr = Roles();
    Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    // The wall's life is kept in its attack value, which is why the map's hp is added to
    // attackExtra. The sum saturates instead of overflowing.
    if (auto map = data::DataMgr::GetMapData(level); map && wall && wall->data) wall->data->attackExtra = platform::SaturatingAdd(wall->data->attackExtra, map->hp);
    if (Scene* scene = GetMe()) scene->ShowHp();
}

void Scene::ShowEnemyTotal() {
    if (!IsDestroying()) ShowHp2();
}

CellView* Scene::TakeEntryPoint(const Hero& hero) {
    if (IsDestroying()) return nullptr;
    // Draws without replacement: the chosen view is removed from the side's shared list, so the
    // next hero gets another point until the list is used up. After the last one is taken, the
    // next call finds the list empty and GetCellMap refills it. Views destroyed meanwhile are
    // dropped first, and if nothing remains the result is null.
    std::vector<Ref<CellView>>& points = GetCellMap(&hero);
    std::erase_if(points, [](const Ref<CellView>& v) { return !v; });
    if (points.empty()) return nullptr;
    const auto index = static_cast<size_t>(GameRandom::Range(0, static_cast<int>(points.size())));
    CellView* chosen = points[index].Get();
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
    return chosen;
}

// ---- 3. Entry points and the board ----------------------------------------------------------------------------

void Scene::InitList() {
    heroList = ViewsUnder(Ref<GameObject>(GameObject::Find("MapPos")));
    enemyList = ViewsUnder(Ref<GameObject>(GameObject::Find("EnemyPos")));
}

std::vector<Ref<CellView>>& Scene::GetCellMap(const BaseRole* role) {
    const bool red = role && role->camp == Camp::Red;
    std::vector<Ref<CellView>>& list = red ? enemyList : heroList;
    // InitList rebuilds both lists, so when one side runs out, the points already taken on the
    // other side become available again as well.
    if (list.empty()) InitList();
    return list;
}

void Scene::SetMap(int level) {
    if (MapController* map = MapController::instance.Get()) map->ShowLevel(level);
}

int Scene::GetMapCount() {
    if (!GameMgr::Existing()) return 0;
    return BoardShapes::GetCellCount(data::RunModel::CurrentLevel(Camp::Blue));
}

const std::vector<Vector2Int>& Scene::GetDirections(int level) {
    // A level above MaxRange uses the offsets of MaxRange.
    return RangeOffsets::GetDirections(std::min(level, RangeOffsets::MaxRange));
}

// ---- 4. Waves -------------------------------------------------------------------------------------------------

void Scene::InitMap() {
    // An unknown board level stops here with the old board untouched and no enemies placed,
    // although NextScene still goes on to raise waveStarted.
    const int key = run.Level(Camp::Blue);
    if (!data::DataMgr::maps.contains(key)) {
        platform::Log::Error("data.mapLevel:" + std::to_string(key));
        return;
    }
    // Rebuilt for each wave, so entry points taken during the previous one can be drawn again.
    InitList();
    SetMap(key);
    const GameMgr* mgr = GameMgr::Existing();
    if (mgr && mgr->isPvp) PlacePvpBoard();
    else PlaceTableEnemies();
}

void Scene::PlaceTableEnemies() {
    EnemyMap* board = enemyMap.Get();
    const data::SceneData* wave = curScene.get();
    if (!board || !wave) return;
    // Table enemies may stand anywhere on the whole board, whatever the player's level. The map
    // filled here then serves as the pool of free cells for the loop below.
    if (const auto* whole = BoardShapes::GetCells(BoardShapes::WholeBoardLevel)) board->SetMap(*whole);
    else board->SetMap({});
    if (!wave->map_enemy) return;
    for (const auto& [slot, id] : *wave->map_enemy) {
        if (id.empty()) continue;
        // The three tables are joined by slot: map_enemy names the enemy, map_num says how many
        // and map_level how strong. A slot without a readable count places nobody, and one without
        // a readable level uses level 0.
        const int count = data::TableText::IntAt(wave->map_num, slot).value_or(0);
        const int level = data::TableText::IntAt(wave->map_level, slot).value_or(0);
        for (int i = 0; i < count; ++i) {
            if (board->maps.empty()) return;  // more enemies than cells: the rest of the wave stays away
            const int pick = GameRandom::Range(0, static_cast<int>(board->maps.size()));
            auto it = board->maps.begin() + pick;
            // The cell and its view are copied out before the erase, which invalidates the
            // iterator. Erasing keeps two enemies off one cell; the cell is spent even if the hero
            // cannot be created.
            const Vector2Int cell = it->first;
            CellView* view = it->second.Get();
            board->maps.erase(it);
            if (Hero* hero = Hero::Create(data::DataMgr::GetEnemyData(id, level), Camp::Red, cell)) {
                BattleWaits::Enter(*hero, view);
                HandArtifactsToCamp(*hero);
            }
        }
    }
}

// A boss brings artifacts: the artifact rows ("ab_" in the id) of its map_skill, in the slots above the one an
// enemy uses itself, go to its camp, which holds them to the battle's end as it holds an arena board's
// treasures (the artifacts' classes look for them on the side's wall).
void Scene::HandArtifactsToCamp(const Hero& enemy) {
    // Runs once for each enemy placed from the tables, so two copies of a boss both hand over
    // their artifacts.
    if (!enemy.data || !enemy.data->map_skill) return;
    RoleMgr* roleMgr = Roles();
    Wall* camp = roleMgr ? roleMgr->boss.Get() : nullptr;
    skill::SkillController* skills = camp ? camp->skill.Get() : nullptr;
    if (!skills) return;
    for (const auto& [slot, id] : *enemy.data->map_skill)
        if (slot > enemy.data->skill && id.find("ab_") != std::string::npos)
            if (auto artifact = data::DataMgr::GetSkillData(id)) skills->Create(artifact);
}

void Scene::PlacePvpBoard() {
    // Cleared before any early return, so a wave without a usable board does not keep the
    // off-board cards of the wave before.
    rolesPvp.clear();
    GameMgr* mgr = GameMgr::Existing();
    const int arenaLevel = mgr && mgr->arenaData ? mgr->arenaData->int_level : 0;
    data::PvpMap* pvpMap = mgr && mgr->pvpMap ? &mgr->pvpMap->Get() : nullptr;
    // The empty iterator is a mere placeholder: the test below checks pvpMap first and so never
    // compares it.
    const auto boards = pvpMap ? pvpMap->find(arenaLevel) : data::PvpMap::iterator{};
    if (!pvpMap || boards == pvpMap->end() || boards->second.empty()) {
        platform::Log::Warning("<color=yellow> no pvp data: " + std::to_string(arenaLevel) + "</color>");
        return;
    }
    const auto& list = boards->second;
    // Drawn anew for each wave, so consecutive waves of one battle can come from different boards
    // of the same arena level.
    const auto& board = list[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(list.size())))];
    const int wave = curScene ? curScene->help_num2 : 0;
    const data::PvpLevelData* level = board && board->levels ? board->levels->Get(wave) : nullptr;
    if (!level) {
        // A stored board is outside input: one that lacks this wave simply brings no enemies.
        platform::Log::Warning("<color=yellow> no pvp wave: " + std::to_string(wave) + "</color>");
        return;
    }
    run.SetLevel(Camp::Red, level->mapLevel);
    EnemyMap* enemies = enemyMap.Get();
    if (enemies) {
        if (const auto* cells = BoardShapes::GetCells(level->mapLevel)) enemies->SetMap(*cells);
        else {
            platform::Log::Error("data.mapLevel:" + std::to_string(level->mapLevel));
            enemies->SetMap({});
        }
    }
    RoleMgr* roleMgr = Roles();
    Wall* boss = roleMgr ? roleMgr->boss.Get() : nullptr;
    for (const std::string& id : level->treasures.value_or(std::vector<std::string>{}))
        if (auto skill = data::DataMgr::GetSkillData(id))
            if (skill::SkillController* s = boss ? boss->skill.Get() : nullptr) s->Create(skill);
    for (const data::PvpRole& stored : level->roles) {
        data::RoleRecord record = data::DataMgr::GetRoleData(stored.id, stored.level);
        if (!record) continue;
        // The table row supplies the card at its level, and the stored values then replace its
        // attackExtra and health, so the card returns with the strength it was recorded with.
        record->attackExtra = stored.attack;
        record->health = stored.health;
        // The stored camp is seen from the board's owner: Blue and Neutral cards stood on the
        // board and all enter here as Red. Cards of other camps are kept in rolesPvp without being
        // placed.
        if (stored.camp != Camp::Blue && stored.camp != Camp::Neutral) {
            rolesPvp.push_back(record);
            continue;
        }
        const Vector2Int cell{stored.x, stored.y};
        CellView* view = enemies ? enemies->GetCellView(cell) : nullptr;
        if (!view) {
            platform::Log::Warning("pvp role off the board: " + stored.id);
            continue;
        }
        if (Hero* hero = Hero::Create(record, Camp::Red, cell)) BattleWaits::Enter(*hero, view);
    }
}

// Moves to the next wave, or sets up the current one again when isNotNext is set. Reaching "end"
// opens the victory result, and a missing row is logged; both return before waveStarted, so no
// wave begins.
void Scene::NextScene() {
    isNotStartBuy = false;
    isNotFirstBuyRound = false;
    bool isAward = false;
    if (!isNotNext) {
        if (curScene) {
            if (curScene->string_next == "end") {
                platform::Log::Info("Game over");
                OpenResult(1);
                return;
            }
            auto next = data::DataMgr::GetSceneData(curScene->string_next);
            if (!next) {
                platform::Log::Error("no SceneData:" + curScene->string_next);
                return;
            }
            // Read before curScene is replaced: the flag tells whether the wave just finished was
            // a boss wave. It stays false for the first wave and for a replay.
            isAward = curScene->bool_boss;
            curScene = next;
            if (GameObject* strip = enemyIconContent.Get()) {
                // The last child belongs to the wave that starts now, so it leaves the strip and
                // the wave after it becomes the last. A replay skips this and keeps the strip in
                // step.
                const int count = strip->transform().childCount();
                if (count > 0) GameObject::Destroy(&strip->transform().GetChild(count - 1)->gameObject());
            }
        } else {
            const GameMgr* mgr = GameMgr::Existing();
            if (mgr && mgr->isPvp) firstSceneId = PvpFirstWave;
            curScene = data::DataMgr::GetSceneData(firstSceneId);
            if (!curScene) {
                platform::Log::Error("no SceneData:" + firstSceneId);
                return;
            }
            InitIcon();
        }
    }
    // Cleared once used, so a continue repeats one wave only. From here on curScene is used
    // without a check: the branches above set it or return, and a replay relies on an earlier wave
    // having set it.
    isNotNext = false;

    data::GameData* profile = data::CurrentProfile();
    auto stage = profile ? data::DataMgr::GetSceneLevelData(profile->curSceneLevel) : nullptr;
    if (profile && profile->scenes)
        if (data::SceneLevelItemData* progress = profile->scenes->Get(profile->curSceneLevel)) {
            const int n = WaveNumber(curScene->id);
            const int max = stage ? stage->int_max : 0;
            // n - 1 is the number of waves completed. With int_max 15 the half is 7, so entering
            // wave 8 raises the progress level from 0 to 1; a level already above 0 is left alone.
            if (n - 1 >= max / 2 && progress->level == 0) progress->level = 1;
            progress->count = n - 1;
        }

    RoleMgr* mgr = Roles();
    if (Wall* wall = mgr ? mgr->wall.Get() : nullptr)
        if (auto map = data::DataMgr::GetMapData(run.Level(Camp::Blue)); map && wall->data)
            wall->data->int_coin = map->string_produce;

    Invoke("ShowEnemyLine", 0.01f, [this] { ShowEnemyLine(); });
    SetText(sceneCountText, std::to_string(curScene->help_num2) + "/" + std::to_string(stage ? stage->int_max : 0));

    InitMap();

    if (mgr) {
        const int level = run.Level(Camp::Blue);
        // Iterates over a copy, so the loop stays valid even if ChangeCamp edits the manager's own
        // list.
        const HeroList neutrals = mgr->neutrals;
        for (const auto& ref : neutrals) {
            Hero* hero = ref.Get();
            // Neutrals join the player once the board has grown over their cell; those still
            // outside wait for a later wave.
            if (!hero || !BoardShapes::Contains(level, hero->cell)) continue;
            // The record moves from outRoles to roles, and the search keeps it from being listed
            // twice.
            std::erase(outRoles, hero->data);
            if (std::find(roles.begin(), roles.end(), hero->data) == roles.end()) roles.push_back(hero->data);
            mgr->ChangeCamp(hero, Camp::Blue);
        }
    }
    // Raised last, so listeners find the board filled and the neutrals already changed over.
    waveStarted.Invoke(isAward);
}

void Scene::InitIcon() {
    GameObject* strip = enemyIconContent.Get();
    if (!strip) return;
    auto wave = data::DataMgr::GetSceneData(firstSceneId);
    std::set<std::string> seen;  // a chain that loops back is listed once
    while (wave && seen.insert(wave->id).second) {
        // Steps forward before making an icon, so the first wave has none: a chain of three waves
        // gives two icons. Each new icon goes to the front, which leaves the nearest wave at the
        // end, where NextScene removes it.
        wave = data::DataMgr::GetSceneData(wave->string_next);
        if (!wave) break;
        GameObject* object = platform::Prefabs::Instantiate(iconPrefab, &strip->transform());
        if (!object) break;
        if (auto* icon = object->GetComponent<EnemyIcon>()) icon->Init(wave);
        object->transform().SetAsFirstSibling();
    }
}

void Scene::ShowEnemyLine() {
    GameObject* strip = enemyIconContent.Get();
    if (!strip) return;
    const int count = strip->transform().childCount();
    for (int i = 0; i < count; ++i) {
        GameObject& object = strip->transform().GetChild(i)->gameObject();
        if (auto* icon = object.GetComponent<EnemyIcon>()) icon->SetCur(curScene);
        // With 8 icons, indices 3 to 7 show. With 5 or fewer the bound is zero or negative and all
        // of them show.
        object.SetActive(i >= count - VisibleIcons);
    }
    // The strip's row places the icons that show.
    Utils::ReShow(&strip->transform());
}

// Captures the player's side as an arena board for this wave. Card rows and placed heroes both
// carry the record's address, so a position can be matched to its card even when two cards share
// an id.
void Scene::RecordPvp() {
    const RoleMgr* mgr = Roles();
    data::PvpBoard board;
    board.wave = curScene ? curScene->help_num2 : 0;
    board.mapLevel = run.Level(Camp::Blue);
    for (const auto& t : treasures)
        if (t) board.treasures.push_back(t->id);
    for (const auto& r : roles)
        if (r) board.cards.push_back({r.get(), r->id, r->attackExtra, r->health});
    if (mgr) {
        for (const auto& h : mgr->blues)
            if (h) board.blues.push_back({h->data.get(), h->cell});
        for (const auto& h : mgr->neutrals)
            if (h) board.neutrals.push_back({h->data.get(), h->cell});
    }
    pvpData.Add(board, data::CardLevel);
}

// ---- 5. Displays ------------------------------------------------------------------------------------------------

int Scene::ShowAttack() {
    int sum = 0;
    if (const RoleMgr* mgr = Roles())
        for (const auto& ref : mgr->blues) {
            const Hero* hero = ref.Get();
            // Tests tags rather than the camp, so a hero listed among the blues can still be left
            // out of the sum.
            if (!hero || !hero->data || hero->HasTag(data::TagWords::Neutral) ||
                hero->HasTag(data::TagWords::Environment))
                continue;
            sum += hero->data->GetAttack();
        }
    SetText(attackText1, std::to_string(sum));
    return sum;
}

void Scene::ShowHp() {
    const RoleMgr* mgr = Roles();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    if (!wall || !wall->data) return;
    // A wall hit harder than its life left shows 0, never a negative life.
    const int a = std::max(wall->data->GetAttack(), 0);
    // Attack is the wall's life and health an extra layer on top. With a = 30, b = 20 and m = 100
    // the inner bar fills to 0.3, the outer one to 0.5, and the text reads "20/30/100". Without
    // extra health the outer bar is empty and the text has two numbers.
    const int b = wall->data->GetHealth();
    const int m = wall->data->GetMaxAttack();
    const float max = m > 0 ? static_cast<float>(m) : 0.0f;
    SetFill(hp2Bar1, max > 0 ? static_cast<float>(a) / max : 0.0f);
    if (b <= 0) {
        SetFill(hp1Bar1, 0);
        SetText(hpText1, std::to_string(a) + "/" + std::to_string(m));
    } else {
        SetFill(hp1Bar1, max > 0 ? static_cast<float>(a + b) / max : 0.0f);
        SetText(hpText1, std::to_string(b) + "/" + std::to_string(a) + "/" + std::to_string(m));
    }
}

// Fixes the full length of the enemy bars, so it has to run once the wave's enemies are among the
// reds. ShowHp2 leaves the display untouched while this total is zero.
void Scene::InitMaxHp2() {
    _maxAttack = 0;
    _maxHealth = 0;
    if (const RoleMgr* mgr = Roles())
        for (const auto& ref : mgr->reds)
            if (const Hero* hero = ref.Get(); hero && hero->data) {
                _maxAttack += hero->data->GetAttackNoBuff();
                _maxHealth += hero->data->GetHealth();
            }
}

void Scene::ShowHp2() {
    int a = 0, b = 0;
    // A knocked-out enemy still flying off the board is not counted: its overkill is not life left.
    if (const RoleMgr* mgr = Roles())
        for (const auto& ref : mgr->reds)
            if (const Hero* hero = ref.Get(); hero && hero->data && !hero->isDead) {
                a += hero->data->GetAttack();
                b += hero->data->GetHealth();
            }
    // The clamp applies to the sum, so one enemy's negative value still lowers what the others
    // add.
    a = std::max(a, 0);
    const int c = _maxAttack + _maxHealth;
    if (c <= 0) return;
    // Unlike the wall's bar, the scale is attack and health together. With a total of 200, a = 50
    // and b = 30 the bars fill to 0.25 and 0.4 and the text reads "200/50/30", total first. Buffs
    // are not in the total, so a buffed wave can exceed it and SetFill caps the bar.
    const float max = static_cast<float>(c);
    SetFill(hp2Bar2, static_cast<float>(a) / max);
    if (b <= 0) {
        SetFill(hp1Bar2, 0);
        SetText(hpText2, std::to_string(c) + "/" + std::to_string(a));
    } else {
        SetFill(hp1Bar2, static_cast<float>(b + a) / max);
        SetText(hpText2, std::to_string(c) + "/" + std::to_string(a) + "/" + std::to_string(b));
    }
    SetText(attackText2, std::to_string(a));
}

// ---- 6. Game over and the continue ----------------------------------------------------------------------------------

void Scene::OpenResult(int isWin) {
    // Set before the panel is looked for, so the outcome can be read from the scene even where no
    // panel exists. The callers pass 1 for a win and 0 for a defeat.
    resultShown = isWin;
    if (!platform::Prefabs::Has(WinPath)) return;  // the result panel is not part of this build
    GameObject* root = InterfaceRoot();
    GameObject* panel = platform::Prefabs::Instantiate(WinPath, root ? &root->transform() : nullptr);
    if (!panel) return;
    if (auto* view = FindInterface<IResultView>(*panel)) view->Init(isWin);
}

void Scene::GameOver() {
    // Ignores repeated reports of the same defeat. AdCallback clears the flag, so the wall can
    // fall again after a continue; _isRebirth then makes that second fall final.
    if (isOver) return;
    isOver = true;
    platform::Log::Info("GameOver!!!");
    if (_isRebirth) {
        AdFail();
        return;
    }
    data::GameData* profile = data::CurrentProfile();
    // The continue is free when the profile already carries this flag, which AdCallback sets
    // whenever a continue is granted.
    const bool free = profile && profile->isRebirth;
    if (platform::Prefabs::Has(MessageBoxPath)) {
        GameObject* root = InterfaceRoot();
        GameObject* object = platform::Prefabs::Instantiate(MessageBoxPath, root ? &root->transform() : nullptr);
        if (auto* box = object ? FindInterface<IFightMessageBox>(*object) : nullptr) {
            // The box's buttons hold a handle instead of this, because they may be pressed after
            // the scene is gone.
            Ref<Scene> self(this);
            auto fail = [self] {
                if (Scene* s = self.Get()) s->AdFail();
            };
            // The free button continues at once. The other one only requests an advert and leaves
            // the continue to the receiver bound in Start.
            if (free)
                box->Init(DesText("des_20"), [self] { if (Scene* s = self.Get()) s->AdCallback(); }, fail, 1);
            else
                box->Init(DesText("des_19"), [] { AndroidCall::Request(1); }, fail, 0);
            return;
        }
    }
    // No message box in this build: the continue is taken when it is free, otherwise asked of the advert
    // bridge at once; the battle waits, paused, for the answer, and a failed advert is a defeat.
    if (GameMgr* mgr = GameMgr::Existing(); mgr && !mgr->isPause) {
        mgr->isPause = true;
        // Remembers that the pause is this scene's own; if the game was paused already, the flag
        // stays false and AdCallback does not lift that pause.
        _pausedByOver = true;
    }
    if (free) {
        AdCallback();
        return;
    }
    if (!AndroidCall::GetMe() || !AndroidCall::Request(1)) {
        AdFail();
        return;
    }
    StartCoroutine(WaitAdvert(Ref<Scene>(this)));
}

platform::Coroutine Scene::WaitAdvert(Ref<Scene> self) {
    // Relies on the receiver running AdCallback, which clears isOver, before the advert is seen as
    // closed. If isOver is still set by then, no continue was granted and the defeat stands. The
    // handle covers a scene destroyed during the wait.
    co_await platform::Until{[] { return !AndroidCall::isOpen; }};
    Scene* s = self.Get();
    if (s && s->isOver) s->AdFail();  // answered without a continue
}

void Scene::AdFail() {
    // isOver stays set, so later GameOver calls do nothing.
    OpenResult(0);
}

void Scene::AdCallback() {
    isOver = false;
    _isRebirth = true;
    if (data::GameData* profile = data::CurrentProfile()) profile->isRebirth = true;
    if (_pausedByOver) {
        _pausedByOver = false;
        if (GameMgr* mgr = GameMgr::Existing()) mgr->isPause = false;
    }
    const RoleMgr* mgr = Roles();
    if (Wall* wall = mgr ? mgr->wall.Get() : nullptr; wall && wall->data) {
        wall->isDead = false;
        // Half the unbuffed value, negated, overwrites the wall's attack field: 101 gives -50 by
        // integer division. The same negative number is shown as the blood tip.
        const int back = -(wall->data->GetAttackNoBuff() / 2);
        wall->data->attack = back;
        if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(*wall, back, TipType::Blood, 0);
    }
    // Makes the next NextScene keep curScene, so the lost wave is set up again instead of being
    // skipped.
    isNotNext = true;
    run.AddCoin(100);
    ShowHp();
    // The round machine goes to None first, so no round is still running when the game machine
    // enters RoundEnd.
    if (RoundStateController* round = AttackRoles::RoundMachine()) round->NextState(true, RoundIndex::None);
    if (GameStateController* game = AttackRoles::GameMachine()) game->NextState(true, GameIndex::RoundEnd);
}

// ---- the wave strip's icons -------------------------------------------------------------------------------------------

int EnemyIcon::Strength(const data::SceneData& d) {
    // Adds attack plus health times the count for each slot: an enemy worth 12 that comes 3 times
    // adds 36. A slot with no level entry is skipped here, whereas PlaceTableEnemies would place
    // it at level 0.
    int strength = 0;
    if (!d.map_enemy || !d.map_level) return 0;
    for (const auto& [slot, id] : *d.map_enemy) {
        const std::string* level = d.map_level->Get(slot);
        if (!level || id.empty()) continue;
        auto enemy = data::DataMgr::GetEnemyData(id, data::TableText::Int(*level).value_or(0));
        if (!enemy) continue;
        strength += enemy->GetAttackAndHealth() * data::TableText::IntAt(d.map_num, slot).value_or(0);
    }
    return strength;
}

void EnemyIcon::Init(const std::shared_ptr<const data::SceneData>& d) {
    data = d;
    if (!d) return;
    if (GameObject* holder = battleText.Get())
        if (platform::Text* label = FirstText(*holder)) label->text = std::to_string(Strength(*d));
    // The end is tested first, so a last wave that is also a boss wave shows the end icon.
    GameObject* chosen = d->string_next == "end" ? endIcon.Get() : d->bool_boss ? bossIcon.Get() : enemyIcon.Get();
    for (GameObject* icon : {enemyIcon.Get(), bossIcon.Get(), endIcon.Get()})
        if (icon) icon->SetActive(icon == chosen);
    if (!chosen) return;
    auto* picture = chosen->GetComponent<platform::Image>();
    if (!picture) return;
    // A fallback for the plain icon, replaced below when slot "1" names a known enemy. The lookup
    // at level 0 is enough, since only the picture is needed.
    if (chosen == enemyIcon.Get()) picture->sprite = greenPoint;
    if (d->map_enemy && !d->map_enemy->empty())
        if (const std::string* first = d->map_enemy->Get("1"))
            if (auto role = data::DataMgr::GetEnemyData(*first, 0)) picture->sprite = "Images/Role/" + role->path_image;
}

void EnemyIcon::SetCur(const std::shared_ptr<const data::SceneData>& current) {
    // True only for the icon whose wave directly follows the current one, so the strength label
    // appears on the upcoming wave alone.
    const bool next = data && current && current->string_next == data->id;
    GameObject* holder = battleText.Get();
    if (!holder) return;
    holder->SetActive(next);
    if (next) StartCoroutine(RebuildNextFrame(platform::Ref<EnemyIcon>(this)));
}

platform::Coroutine EnemyIcon::RebuildNextFrame(platform::Ref<EnemyIcon> self) {
    // The label was just switched on, so the layout is rebuilt a frame later. The icon may have
    // been removed from the strip by then, hence the handle.
    co_await platform::NextFrame{};
    if (EnemyIcon* icon = self.Get()) Utils::ReShow(&icon->transform());
}

void RegisterEnemyIconTemplate() {
    // A template registered earlier under this path is kept.
    if (platform::Prefabs::Has("Prefabs/Ui/EnemyIcon")) return;
    platform::Prefabs::Register("Prefabs/Ui/EnemyIcon", [](platform::Transform* parent) {
        // An icon of IconSide in the strip's row; the strength label hangs below it, over the strip's edge. The
        // pictures carry no names: the icon, the frame and the stars tell the wave's leading enemy.
        GameObject* root = MakeRect(parent, "EnemyIcon", {EnemyIcon::IconSide, EnemyIcon::IconSide});
        auto* icon = root->AddComponent<EnemyIcon>();
        // Light tints: the pictures' icons stay readable, the boss and the last wave warmer.
        constexpr float plain = EnemyIcon::IconSide - 4;
        icon->enemyIcon = &MakeImage(&root->transform(), "enemyIcon", {plain, plain}, {0, 0},
                                    platform::Color::Rgb(0xDDEED5))->gameObject();
        icon->bossIcon = &MakeImage(&root->transform(), "bossIcon", {EnemyIcon::IconSide, EnemyIcon::IconSide},
                                   {0, 0}, platform::Color::Rgb(0xFF9A8A))->gameObject();
        icon->endIcon = &MakeImage(&root->transform(), "endIcon", {EnemyIcon::IconSide, EnemyIcon::IconSide},
                                  {0, 0}, platform::Color::Rgb(0xFFD98A))->gameObject();
        for (const auto& picture : {icon->enemyIcon, icon->bossIcon, icon->endIcon})
            if (auto* image = picture->GetComponent<platform::Image>()) image->preserveAspect = true;
        // The offset is half the icon plus 12, half the label's own height of 24, so the label's
        // top edge meets the icon's bottom edge.
        GameObject* strength = MakeRect(&root->transform(), "battleText", {80, 24}, {0, -EnemyIcon::IconSide / 2 - 12});
        platform::Text* label = MakeText(&strength->transform(), "Text", "0", {80, 24}, {0, 0}, 20,
                                         platform::Color::Rgb(0xFFE08A));
        label->outline = platform::Color::Black();
        // Hidden until SetCur finds that this icon's wave comes next.
        strength->SetActive(false);
        icon->battleText = strength;
        return root;
    });
}

}  // namespace game
