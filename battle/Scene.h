#pragma once
// The manager of the battle scene.
//
// A stage (an adventure level or the arena) is a chain of waves: SceneData
// rows linked by `string_next`. The scene owns the run's model (coins, board
// levels, the deck, the roles waiting on neutral land, the dead, the removed,
// the artifacts taken), the current wave and the wave strip, and the two life
// displays (the player's wall and the enemies' total). It sets up each wave
// (enemies from the table on the enemy board, or a stored arena board),
// colours the board for the player's map level, and owns the ends of a stage:
// victory after the last wave, and game over when the wall falls, with one
// continue paid by a rewarded advert.
//
// Contents
//   1. Fields
//   2. Creation and start (the scene binds what the layers below ask of the battle)
//   3. Entry points and the board
//   4. Waves
//   5. Displays
//   6. Game over and the continue
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "data/GridPoint.h"
#include "data/profile/PvpData.h"
#include "data/run/RunModel.h"
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"
#include "roles/RoleLinks.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {

class CellView;
class EnemyMap;
class BaseRole;
class EnemyIcon;

// The end-of-battle panel ("Prefabs/Ui/Win") as the scene opens it: 1 victory, 0 defeat.
class IResultView {
public:
    virtual ~IResultView() = default;
    virtual void Init(int isWin) = 0;
};

// The fight message box ("Prefabs/Ui/MessageBox2") offering the continue: its text, what its two buttons
// do, and whether the first button also closes the box (1) or leaves that to the advert (0).
class IFightMessageBox {
public:
    virtual ~IFightMessageBox() = default;
    virtual void Init(const std::string& text, std::function<void()> first, std::function<void()> second,
                      int isClose) = 0;
};

class Scene : public MonoSingletonInPrefab<Scene>, public IRoleScene {
    WK_CLASS_NAME(Scene)

public:
    // 1. Fields -------------------------------------------------------------------------------

    // The run: coins, board levels, card lists and artifacts (the current run while the scene lives).
    data::RunModel run;

    // Id of the stage's first wave.
    std::string firstSceneId;
    // The enemy board; its `maps` holds the free enemy cells of the wave.
    platform::Ref<EnemyMap> enemyMap;
    // Entry points of the player's side (cell views under "MapPos") and of the enemy side ("EnemyPos").
    std::vector<platform::Ref<CellView>> heroList;
    std::vector<platform::Ref<CellView>> enemyList;
    // Cell views of the two boards ("MapBg", "EnemyBg"), gathered at creation.
    std::vector<platform::Ref<CellView>> heroMoveList;
    std::vector<platform::Ref<CellView>> enemyMoveList;
    // The run's lists, by the names the rules use (see data::RunModel).
    std::vector<data::RoleRecord>& deleteRoles = run.deleteRoles;
    std::vector<data::RoleRecord>& roles = run.roles;
    std::vector<data::RoleRecord>& outRoles = run.outRoles;
    std::vector<data::RoleRecord>& graveyards = run.graveyards;
    std::vector<data::SkillRecord>& treasures = run.treasures;
    std::vector<data::RoleRecord>& rolesPvp = run.rolesPvp;
    // The current wave; none before the first.
    std::shared_ptr<const data::SceneData> curScene;
    // Shop flags: the player bought in this wave; the wave's first shop roll was made.
    bool isNotStartBuy = false;
    bool isNotFirstBuyRound = false;
    // The highest total attack of the player's roles seen at an attack (arena score).
    int allDamageInRound = 0;
    // The snapshot of the player's board, filed for the arena.
    data::PvpData pvpData;
    // The wave number and the number of waves.
    platform::Ref<platform::Text> sceneCountText;
    // The next wave set-up repeats the current wave (after a continue).
    bool isNotNext = false;
    // The player's wall display: the two bars (fill = horizontal scale) and texts.
    platform::Ref<platform::GameObject> hp1Bar1, hp2Bar1;
    platform::Ref<platform::Text> hpText1, attackText1;
    // The enemies' total display.
    platform::Ref<platform::GameObject> hp1Bar2, hp2Bar2;
    platform::Ref<platform::Text> hpText2, attackText2;
    // Game over is in progress.
    bool isOver = false;
    // Pictures views take from the scene: coin pop-ups, card backs by rarity (index = rarity - 1).
    std::vector<std::string> coinSprites;
    std::vector<std::string> rareBacks;
    // The wave strip: its holder and the icon template's asset path.
    platform::Ref<platform::GameObject> enemyIconContent;
    std::string iconPrefab = "Prefabs/Ui/EnemyIcon";
    // Told when a wave has been set up (true after a boss wave); the bottom bar opens its shop for it.
    platform::Signal<bool> waveStarted;
    // The phase banner (0 preparation, 1 battle), filled by the battle display while it exists.
    std::function<void(int state)> turnView;
    // The result the scene opened last: -1 none yet, 0 defeat, 1 victory.
    int resultShown = -1;

    // 2. Creation and start ---------------------------------------------------------------------

    // Makes its run the current one and binds the scene, the role views and the battle's answers for the
    // layers below while it lives.
    void Awake() override;
    // The run's start (InitRun), opening roles, then both machines enter their state 0 (which sets up the
    // first wave).
    void Start() override;
    void OnDestroy() override;
    // Gives the player's wall its built-in skills and raises the board to level 1 (once, at battle start).
    void InitRun();
    // The player's board one level up in the current run (at most the board table's top level); the
    // player's wall gains the health of the level reached; the running scene redraws the wall.
    static void AddLevel();

    // 3. Entry points and the board ---------------------------------------------------------------

    // Rebuilds heroList and enemyList from the children of "MapPos" and "EnemyPos".
    void InitList();
    // enemyList for a Red role, otherwise heroList, rebuilt first when empty. Callers take entries out.
    std::vector<platform::Ref<CellView>>& GetCellMap(const BaseRole* role);
    // Colours the player's board for a map level.
    void SetMap(int level);
    // The cells of the player's current map level: the most roles the player can have on the board.
    [[nodiscard]] static int GetMapCount();
    // The offsets within a range (ranges above 8 use 8).
    [[nodiscard]] static const std::vector<Vector2Int>& GetDirections(int level);

    // 4. Waves -----------------------------------------------------------------------------------

    // Places the current wave's enemies (or the arena board).
    void InitMap();
    // Advances to the next wave (or repeats the current one after a continue), or ends the stage.
    void NextScene();
    // Builds the wave strip; tells its icons the current wave and shows the last five.
    void InitIcon();
    void ShowEnemyLine();
    // Records the player's board of this wave for the arena.
    void RecordPvp();

    // 5. Displays --------------------------------------------------------------------------------

    // The player's total attack, shown and returned.
    int ShowAttack();
    // The player's wall display.
    void ShowHp();
    // Takes the enemies' totals when a wave begins; shows the enemies' display.
    void InitMaxHp2();
    void ShowHp2();
    [[nodiscard]] int MaxAttack() const { return _maxAttack; }
    [[nodiscard]] int MaxHealth() const { return _maxHealth; }

    // What the roles ask of the scene.
    void ShowTotalAttack() override { ShowAttack(); }
    void ShowWallHp() override { ShowHp(); }
    void ShowEnemyTotal() override;
    void WallFallen() override { GameOver(); }
    CellView* TakeEntryPoint(const Hero& hero) override;

    // 6. Game over and the continue ---------------------------------------------------------------

    // The player's wall has fallen.
    void GameOver();
    // The defeat panel.
    void AdFail();
    // The continue: the wall lives again and the wave is played again.
    void AdCallback();
    [[nodiscard]] bool IsRebirth() const { return _isRebirth; }

private:
    void OpenResult(int isWin);
    void PlaceTableEnemies();
    void HandArtifactsToCamp(const Hero& enemy);
    void PlacePvpBoard();
    static platform::Coroutine WaitAdvert(platform::Ref<Scene> self);

    bool _isRebirth = false;
    bool _pausedByOver = false;
    int _maxAttack = 0;
    int _maxHealth = 0;
};

// A wave's icon on the wave strip: its kind (enemy, boss, last), leading enemy and strength.
class EnemyIcon : public platform::Component {
    WK_CLASS_NAME(EnemyIcon)

public:
    platform::Ref<platform::GameObject> enemyIcon, bossIcon, endIcon;
    // Holds the strength label.
    platform::Ref<platform::GameObject> battleText;
    std::string greenPoint = "Images/Ui/GreenPoint";
    std::shared_ptr<const data::SceneData> data;
    // The side of an icon in the strip's row (design pixels); the strip holds five with their gaps.
    static constexpr float IconSide = 64;

    void Init(const std::shared_ptr<const data::SceneData>& d);
    // The strength label shows only on the icon of the wave that follows `current`.
    void SetCur(const std::shared_ptr<const data::SceneData>& current);
    // The strength of a wave: attack and health of its enemies, times their counts.
    [[nodiscard]] static int Strength(const data::SceneData& d);

private:
    static platform::Coroutine RebuildNextFrame(platform::Ref<EnemyIcon> self);
};

// Registers the wave icon template "Prefabs/Ui/EnemyIcon" (idempotent).
void RegisterEnemyIconTemplate();

}  // namespace game
