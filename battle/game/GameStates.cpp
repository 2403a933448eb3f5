/*
 * Runs one wave of a battle as fourteen states, from None (0) to BattleEnd (13): set up the wave,
 * deal the player's board, run the skill passes, fight, clean up. The usual pattern is that Begin
 * starts the skills of a trigger, StateEnd holds the machine until roles or skills are done, and
 * Finish books the outcome with the role manager. The attack states instead start the round
 * machine and wait for isDeal. The states share the scene's run and the role manager, and look
 * both up anew at each step because either may be absent.
 */
#include "battle/game/GameStates.h"

#include <algorithm>

#include "battle/Scene.h"
#include "battle/game/BattleWaits.h"
#include "battle/round/AttackRoles.h"
#include "battle/round/RoundStates.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "board/BoardShapes.h"
#include "board/CellView.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/records/TagWords.h"
#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateContracts.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"
#include "kit/sound/MusicMgr.h"

namespace game {

using platform::Ref;
using skill::ESkillTrigger;

namespace {

using Tags = data::TagWords;

void PlayMusic(const char* name) {
    if (MusicMgr* music = MusicMgr::Existing()) music->PlayMusic(name);
}

void Banner(int state) {
    if (Scene* scene = Scene::GetMe(); scene && scene->turnView) scene->turnView(state);
}

bool Carries(const HeroList& list, const data::RoleRecord& record) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Hero>& h) { return h && h->data == record; });
}

void EraseHero(HeroList& list, const Hero* hero) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Ref<Hero>& h) { return h.Raw() == hero; });
    if (it != list.end()) list.erase(it);
}

// Takes out the first match only: a record listed twice stays in the list once.
void EraseRecord(std::vector<data::RoleRecord>& list, const data::RoleRecord& record) {
    auto it = std::find(list.begin(), list.end(), record);
    if (it != list.end()) list.erase(it);
}

CellView* PlayerView(Vector2Int cell) { return MapController::FindCellView(cell); }

}  // namespace

// ---- shared passes -------------------------------------------------------------------------------------------

bool GamePassState::Pass(Camp camp, ESkillTrigger trigger, float& t) const {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return false;
    bool started = false;
    // The caller's t goes by reference through one controller after another, so whatever StartDeal
    // adds to it for one hero carries over to the next. The order of GetRolesBySort is therefore
    // also the order in which the skills are timed.
    for (const auto& ref : mgr->GetRolesBySort(camp)) {
        Hero* hero = ref.Get();
        if (!hero || hero->IsDestroying()) continue;
        // The loop goes on after the first success, because every living hero with a skill
        // controller must get the trigger. The flag only records that at least one skill started.
        if (skill::SkillController* s = hero->skill.Get(); s && s->StartDeal(trigger, t, roleInterval)) started = true;
    }
    return started;
}

bool GamePassState::WallPass(ESkillTrigger trigger, float& t) const {
    const RoleMgr* mgr = RoleMgr::GetMe();
    Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    skill::SkillController* s = wall ? wall->skill.Get() : nullptr;
    return s && s->StartDeal(trigger, t, roleInterval);
}

// A missing role manager counts as done, here and in AllRolesIdle, so a state waiting on them can
// still end while the scene is being taken down.
bool GamePassState::AllSkillsDone() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return !mgr || mgr->IsRolesAllDealSkill();
}

bool GamePassState::AllRolesIdle() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return !mgr || mgr->IsRolesAllIdle();
}

// ---- 0. None ------------------------------------------------------------------------------------------------------

platform::Coroutine GameNone::Enter() {
    PlayMusic("Bgm");
    Banner(0);
    Scene* scene = Scene::GetMe();
    RoleMgr* mgr = RoleMgr::GetMe();
    if (scene) {
        // The loop runs over a copy, so it stays valid even if RemoveHero changes the scene's own
        // list. The records must be cleared afterwards, or the same roles would be removed again
        // at the next wave.
        const std::vector<data::RoleRecord> removed = scene->deleteRoles;
        if (mgr)
            for (const auto& record : removed) mgr->RemoveHero(record.get());
        scene->deleteRoles.clear();
        // The removed roles are dealt with before the next wave is set up, and the manager's own
        // work for the new wave follows below.
        scene->NextScene();
    }
    if (mgr) {
        mgr->OutRolesIn();
        mgr->AttackEnd();
    }
    return BaseStateGame::Enter();
}

void GameNone::Begin(float t) {
    BaseStateGame::Begin(t);
    if (Scene* scene = Scene::GetMe()) {
        // The enemies' totals are taken here and not in Enter, where NextScene places the wave's
        // enemies: taken before that, they would describe the previous board.
        scene->InitMaxHp2();
        scene->ShowHp2();
    }
}

// ---- 1. Move: the dealing of the board ------------------------------------------------------------------------------

namespace {

// One dealing of the player's board: the working lists and the steps that fill them, in order.
class BoardDeal {
public:
    // The deck and the two role lists are copies. The deal can strike entries off them as it goes,
    // while the run's cards and the manager's lists are not touched by those erasures.
    BoardDeal(Scene& scene, RoleMgr& mgr)
        : _scene(scene), _mgr(mgr), _deck(scene.roles), _mine(mgr.blues), _wild(mgr.neutrals),
          _slots(Scene::GetMapCount()), _level(data::RunModel::CurrentLevel(Camp::Blue)) {
        _scene.SetMap(_level);
    }

    // The order matters. Roles that cannot move go into _moved first, because the cell pickers are
    // given that list when they choose a cell. Neutrals come before the deck because they can use
    // up slots. For example, an area of 6 cells with one immobile player role and one neutral that
    // lands inside it leaves _slots at 4, so at most four records are drawn.
    void Run() {
        KeepImmobileNeutrals();
        SortPlayersRoles();
        PlaceNeutrals();
        DealDeck();
        SendOffTheUndealt();
        RefreshPlaced();
        LetSkillsReact();
        WalkToCells();
    }

private:
    // Neutral roles that cannot move keep their place.
    void KeepImmobileNeutrals() {
        for (size_t i = 0; i < _wild.size();) {
            Hero* hero = _wild[i].Get();
            if (hero && !hero->CanMove()) {
                _moved.push_back(_wild[i]);
                // After an erase the next entry slides into position i, so i advances only when
                // nothing was taken out.
                _wild.erase(_wild.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    // The player's immobile roles keep their place and use a slot; neutral-tagged ones walk as neutrals. A role
    // killed in the last fight that is still on the board is taken off now: it is not dealt again (its card is
    // dealt as a newcomer), and it would never stand idle.
    void SortPlayersRoles() {
        for (size_t i = 0; i < _mine.size();) {
            Hero* hero = _mine[i].Get();
            if (!hero || hero->isDead) {
                if (hero) hero->Delete();
                _mine.erase(_mine.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (!hero->CanMove()) {
                // The role already stands on the board, so its record leaves the working deck;
                // otherwise it could be drawn and brought in a second time.
                EraseRecord(_deck, hero->data);
                --_slots;
                _moved.push_back(_mine[i]);
                _mine.erase(_mine.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (hero->HasTag(Tags::Neutral)) {
                EraseRecord(_deck, hero->data);
                _wild.push_back(_mine[i]);
                _mine.erase(_mine.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    // Neutral roles take random cells of the whole board.
    void PlaceNeutrals() {
        for (const auto& ref : _wild) {
            Hero* hero = ref.Get();
            if (!hero) continue;
            const Vector2Int from = hero->cell;
            const Vector2Int c = hero->GetNeutralCell(_moved);
            // A negative x means that no cell was found. The neutral then keeps its old cell and
            // stays out of _moved, so it is neither refreshed nor sent walking this turn.
            if (c.x < 0) continue;
            BattleWaits::SetMoveTarget(*hero, PlayerView(c), PlayerView(from));
            hero->cell = c;
            _moved.push_back(ref);
            // Neutrals may land outside the player's area. Only one that lands inside takes a slot
            // away from the deck.
            if (BoardShapes::Contains(_level, c)) --_slots;
        }
    }

    // Deals the deck onto the free slots: a random record each time, moving the role that carries it
    // or bringing a new one.
    void DealDeck() {
        // Each turn of the loop uses one slot, even when MoveCarrier finds no cell and puts
        // nothing down. The loop also ends early when the deck runs out.
        for (int k = 0; k < _slots && !_deck.empty(); ++k) {
            const int pick = GameRandom::Range(0, static_cast<int>(_deck.size()));
            const data::RoleRecord record = _deck[static_cast<size_t>(pick)];
            auto carrier =
                std::find_if(_mine.begin(), _mine.end(), [&](const Ref<Hero>& h) { return h && h->data == record; });
            if (carrier != _mine.end()) {
                MoveCarrier(carrier, pick);
            } else {
                // The record was copied out above, so it stays usable after its place in the deck
                // is erased.
                _deck.erase(_deck.begin() + pick);
                BringNewcomer(record);
            }
        }
    }

    // The role already on the board for the drawn record walks to a new cell.
    void MoveCarrier(HeroList::iterator carrier, int pick) {
        Hero* hero = carrier->Get();
        const Vector2Int from = hero->cell;
        const Vector2Int c = hero->HasTag(Tags::Neutral) ? hero->GetNeutralCell(_moved) : Hero::GetRandomCell(_moved);
        if (c.x < 0) return;  // the record stays in the deck and may be drawn again
        // The reference is copied into _moved before the erase below, which makes the iterator
        // invalid. Taking the role out of _mine also marks it as dealt: whatever is left there may
        // be sent off.
        _moved.push_back(*carrier);
        BattleWaits::SetMoveTarget(*hero, PlayerView(c), PlayerView(from));
        hero->cell = c;
        _mine.erase(carrier);
        _deck.erase(_deck.begin() + pick);
    }

    // A new role for the drawn record: one that walks comes in from a random entry of its cell map.
    void BringNewcomer(const data::RoleRecord& record) {
        Hero* hero = Hero::Create(record, Camp::Blue, Hero::GetRandomCell(_moved));
        if (!hero) return;
        CellView* target = PlayerView(hero->cell);
        if (hero->CanMove()) {
            auto& entries = _scene.GetCellMap(hero);
            CellView* start = nullptr;
            // Each entry tried is taken out of the shared list, so newcomers of one deal start
            // from different entries until the list is used up. Null entries are dropped and the
            // draw is repeated; if none is usable, start stays null and the role keeps the
            // position it was created with.
            while (!entries.empty() && !start) {
                const int e = GameRandom::Range(0, static_cast<int>(entries.size()));
                start = entries[static_cast<size_t>(e)].Get();
                entries.erase(entries.begin() + e);
            }
            if (start) hero->SetPosition(start->transform().position());
            BattleWaits::SetMoveTarget(*hero, target, start);
        } else {
            // A role that cannot move gets no walk, so it enters directly at its cell. WalkToCells
            // skips it later.
            BattleWaits::Enter(*hero, target);
        }
        _moved.emplace_back(hero);
    }

    // Roles not dealt this turn stay while the area has room, otherwise they walk off.
    void SendOffTheUndealt() {
        // Newcomers have taken entries out of the lists, so they are rebuilt whole for later
        // users.
        _scene.InitList();
        // Counts the room left beside the roles the manager lists now. With an area of 6 and 4
        // roles listed, spare is 2: the first two undealt roles stay and a third walks off. At
        // zero or below, all of them leave.
        int spare = Scene::GetMapCount() - static_cast<int>(_mgr.blues.size());
        for (const auto& ref : _mine) {
            Hero* hero = ref.Get();
            if (!hero) continue;
            if (spare >= 1) {
                --spare;
                continue;
            }
            BattleWaits::SendOff(*hero);
            EraseHero(_moved, hero);
        }
    }

    // Placed roles start the turn fresh.
    void RefreshPlaced() {
        for (const auto& ref : _moved)
            if (Hero* hero = ref.Get()) {
                hero->InitShow();
                if (skill::SkillController* s = hero->skill.Get()) {
                    s->ReInit();
                    s->ResetData();
                }
            }
    }

    // Skill grants, then movement skills react to the layout (they may add to the placed roles).
    void LetSkillsReact() {
        _mgr.ExtraSkill();
        // The loop goes by index and holds its own copy of the reference, because DealMove may add
        // to _moved. Growing the list could move its storage and break an iterator or a reference
        // into it. Roles added on the way are visited too.
        for (size_t i = 0; i < _moved.size(); ++i) {
            const Ref<Hero> ref = _moved[i];
            if (Hero* hero = ref.Get())
                if (skill::SkillController* s = hero->skill.Get()) s->DealMove(_moved);
        }
    }

    // Everyone who can walk walks to its cell.
    void WalkToCells() {
        // Walking starts last, once the skills have had their say on the layout, so that roles
        // they added set off with the others.
        for (const auto& ref : _moved)
            if (Hero* hero = ref.Get(); hero && hero->CanMove()) BattleWaits::ForceState(*hero, RoleState::Move);
    }

    Scene& _scene;
    RoleMgr& _mgr;
    HeroList _moved;                     // roles placed this turn
    std::vector<data::RoleRecord> _deck;  // records still to deal
    HeroList _mine;                      // the player's roles not placed yet
    HeroList _wild;                      // roles that walk as neutrals
    int _slots;                          // free slots of the player's area
    int _level;                          // the player's board level
};

}  // namespace

void GameMove::Begin(float t) {
    Scene* scene = Scene::GetMe();
    RoleMgr* mgr = RoleMgr::GetMe();
    if (scene && mgr) {
        // Fills the entry lists before the deal, which draws the newcomers' starting points from
        // them.
        scene->InitList();
        BoardDeal(*scene, *mgr).Run();
        scene->run.CardsChanged();
    }
    _useTime += exitTime + t;
}

void GameMove::StateEnd() {
    // The dealing ends only when the walkers have arrived; the next states then find the roles
    // standing at their cells.
    if (!AllRolesIdle()) return;
    EndAndAdvance();
}

void GameMove::Finish() {
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->BarrierStart();
}

// ---- 2 to 8: trigger passes --------------------------------------------------------------------------------------------

void GameTriggerState::Begin(float t) { Extend(Pass(Camp::Blue, _trigger, t), t); }

void GameTriggerState::StateEnd() {
    if (!AllSkillsDone()) return;
    EndAndAdvance();
}

void Produce::Finish() {
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->Produce();
}

void ProduceStart::Begin(float t) {
    // Both results are stored before they are combined. Writing the calls inside the || would skip
    // the roles' pass whenever the wall had started a skill. The wall goes first, so the roles'
    // skills are timed from the t it leaves behind.
    const bool wall = WallPass(_trigger, t);
    const bool roles = Pass(Camp::Blue, _trigger, t);
    Extend(wall || roles, t);
}

void ProduceEnd::Begin(float t) {
    const bool wall = WallPass(_trigger, t);
    const bool roles = Pass(Camp::Blue, _trigger, t);
    Extend(wall || roles, t);
}

void ProduceEnd::Finish() {
    // The board is recorded before the manager closes production and the display turns to battle.
    // GameNone::Enter switches banner and music back for the next wave.
    if (Scene* scene = Scene::GetMe()) scene->RecordPvp();
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->ProduceEnd();
    Banner(1);
    PlayMusic("BattleBgm");
}

// ---- 9 to 11: the attack states ------------------------------------------------------------------------------------------

void GameAttackState::StateEnd() {
    // Skills and idle roles are not looked at here: the state holds for as long as isDeal is
    // false.
    if (!isDeal) return;
    EndAndAdvance();
}

platform::Coroutine BattleStart::Enter() {
    // Cleared before the round machine is started. In the other order, a round that raised the
    // flag at once would have it wiped, and this state would go on waiting.
    isDeal = false;
    if (RoundStateController* round = AttackRoles::RoundMachine()) round->NextState(true, RoundIndex::AttCountStart);
    return BaseStateGame::Enter();
}

platform::Coroutine RoundStart::Enter() {
    isDeal = false;
    // The round machine is parked in None while reinforcements come in. WaitRoutine moves it on to
    // AttCountStart when the board is quiet.
    if (RoundStateController* round = AttackRoles::RoundMachine()) round->NextState(true, RoundIndex::None);
    if (const RoleMgr* mgr = RoleMgr::GetMe()) {
        const Wall* wall = mgr->wall.Get();
        const Wall* boss = mgr->boss.Get();
        // Each side is refilled only if its own wall, or the boss wall for the opponent, carries
        // this skill.
        if (wall && wall->skill && wall->skill->Get<skill::补位>()) FillPlayer();
        if (boss && boss->skill && boss->skill->Get<skill::补位>()) FillOpponent();
    }
    // Stops a wait left from an earlier entry, so that two routines cannot both start the round.
    if (_wait) StopCoroutine(_wait);
    _wait = StartCoroutine(WaitRoutine(Ref<RoundStart>(this)));
    return BaseStateGame::Enter();
}

platform::Coroutine RoundStart::WaitRoutine(Ref<RoundStart> self) {
    // Holds back the round until newcomers have finished entering and the skills started at the
    // round's start have played out.
    co_await platform::Until{[] { return AllRolesIdle() && AllSkillsDone(); }};
    // The state may be destroyed during the wait. The routine is static and holds a Ref, so it can
    // notice this on waking and stop before it touches a member.
    if (!self) co_return;
    // Forgets the handle of the routine that is now ending, so Finish has nothing left to stop.
    self->_wait = {};
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->RoundStart();
    if (RoundStateController* round = AttackRoles::RoundMachine()) round->NextState(true, RoundIndex::AttCountStart);
}

void RoundStart::Begin(float t) {
    // Both camps' passes run before the results are combined, so a skill on the player's side
    // cannot cut off the opponent's. Red continues from the t that Blue leaves.
    const bool blue = Pass(Camp::Blue, ESkillTrigger::RoundStart, t);
    const bool red = Pass(Camp::Red, ESkillTrigger::RoundStart, t);
    Extend(blue || red, t);
}

void RoundStart::Finish() {
    // If the state is left before the wait is over, the routine must not start a round later on,
    // in the middle of another state.
    if (_wait) StopCoroutine(_wait);
    _wait = {};
}

int RoundStart::FillPlayer() {
    Scene* scene = Scene::GetMe();
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!scene || !mgr) return 0;
    // Zero or negative when the area is full or overfull; the loop then does not run and nothing
    // is created.
    const int free = Scene::GetMapCount() - static_cast<int>(mgr->blues.size());
    int created = 0;
    for (int k = 0; k < free; ++k) {
        // Works on a copy, so the loop over the records holds even if creating a hero changes the
        // scene's list.
        const std::vector<data::RoleRecord> deck = scene->roles;
        for (const auto& record : deck) {
            if (!record || !record->map_tag) continue;
            // The tag is looked for among the values of map_tag, not among its keys.
            const bool train = std::any_of(record->map_tag->begin(), record->map_tag->end(),
                                           [](const auto& e) { return e.second == Tags::Train; });
            // A record whose role is already among the blues is passed over, so a second pass does
            // not double it.
            if (!train || Carries(mgr->blues, record)) continue;
            if (Hero* hero = Hero::Create(record, Camp::Blue, Hero::NoCell)) {
                BattleWaits::Enter(*hero, PlayerView(hero->cell));
                ++created;
            }
        }
    }
    return created;
}

int RoundStart::FillOpponent() {
    Scene* scene = Scene::GetMe();
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!scene || !mgr || scene->rolesPvp.empty()) return 0;
    const int level = data::RunModel::CurrentLevel(Camp::Red);
    const int free = BoardShapes::GetCellCount(level) - static_cast<int>(mgr->reds.size());
    int created = 0;
    for (int k = 0; k < free; ++k) {
        const std::vector<data::RoleRecord> spare = scene->rolesPvp;
        for (const auto& record : spare) {
            if (!record || !record->map_tag) continue;
            const bool train = std::any_of(record->map_tag->begin(), record->map_tag->end(),
                                           [](const auto& e) { return e.second == Tags::Train; });
            if (!train) continue;
            // The opponent's newcomers stand on its own side: a free cell of its board level.
            std::vector<Vector2Int> cells;
            // The free cells are worked out again for each newcomer, because the reds may have
            // grown since the last one. A level without a cell table leaves the list empty, which
            // ends the filling below.
            if (const auto* all = BoardShapes::GetCells(level)) cells = *all;
            std::erase_if(cells, [&](Vector2Int c) {
                return std::any_of(mgr->reds.begin(), mgr->reds.end(), [&](const Ref<Hero>& h) { return h && h->cell == c; });
            });
            // With no free cell there is nothing to draw from, so the count so far is returned.
            // The check also keeps the random index below from reading an empty list.
            if (cells.empty()) return created;
            const Vector2Int cell = cells[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(cells.size())))];
            if (Hero* hero = Hero::Create(record, Camp::Red, cell)) {
                BattleWaits::Enter(*hero, EnemyMap::FindCellView(cell));
                ++created;
            }
        }
    }
    return created;
}

platform::Coroutine CommonAtt::Enter() {
    isDeal = false;
    if (RoundStateController* round = AttackRoles::RoundMachine()) round->NextState(true, RoundIndex::AttCountStart);
    return BaseStateGame::Enter();
}

// ---- 12, 13 -----------------------------------------------------------------------------------------------------------

void RoundEnd::StateEnd() {
    // Projectiles still flying may yet land a blow, so the round does not close until the last one
    // is gone.
    if (!BattleWaits::NoBulletInFlight()) return;
    EndAndAdvance();
}

namespace battle_end_detail {

// Roles whose death was decided by a blow but never shown (the blow's display went with a projectile whose
// target had left) die now, so that the next dealing never walks a dead role.
void ShowUnshownDeaths() {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return;
    const HeroList heroes = mgr->roles;  // a copy: a death may change the list
    for (const auto& ref : heroes) {
        Hero* hero = ref.Get();
        if (!hero || hero->IsDestroying() || !hero->isDead) continue;
        const RoleStateController* machine = hero->controller.Get();
        // A role already in its death state is showing its death; calling OnDead again would start
        // that a second time.
        if (machine && dynamic_cast<const IDeathState*>(machine->curState.Get())) continue;
        hero->OnDead(false);
    }
}

}  // namespace battle_end_detail

void BattleEnd::Begin(float t) {
    // Runs before the skill pass, so the pass meets a board on which the pending deaths have been
    // triggered. StateEnd then waits for idle roles as well as finished skills.
    battle_end_detail::ShowUnshownDeaths();
    Extend(Pass(Camp::Blue, ESkillTrigger::BattleEnd, t), t);
}

void BattleEnd::StateEnd() {
    if (!AllRolesIdle() || !AllSkillsDone()) return;
    EndAndAdvance();
}

void BattleEnd::Finish() {
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->BattleEnd();
}

// ---- building -----------------------------------------------------------------------------------------------------------

namespace {
template <class T>
void AddState(GameStateController& machine, int index) {
    // The state lives on a child object of the machine, named after its number.
    auto* object = platform::GameObject::Create(GameIndex::Names[index], &machine.transform());
    machine.AddState(object->AddComponent<T>());
}
}  // namespace

// The machine's AddState is handed the component without its number, so the calls are kept in the
// order of the state numbers. A new state belongs at the place its number gives it.
void BuildGameStates(GameStateController& machine) {
    AddState<GameNone>(machine, GameIndex::None);
    AddState<GameMove>(machine, GameIndex::Move);
    AddState<CountStart>(machine, GameIndex::CountStart);
    AddState<Count>(machine, GameIndex::Count);
    AddState<CountEnd>(machine, GameIndex::CountEnd);
    AddState<Upgrade>(machine, GameIndex::Upgrade);
    AddState<ProduceStart>(machine, GameIndex::ProduceStart);
    AddState<Produce>(machine, GameIndex::Produce);
    AddState<ProduceEnd>(machine, GameIndex::ProduceEnd);
    AddState<BattleStart>(machine, GameIndex::BattleStart);
    AddState<RoundStart>(machine, GameIndex::RoundStart);
    AddState<CommonAtt>(machine, GameIndex::CommonAtt);
    AddState<RoundEnd>(machine, GameIndex::RoundEnd);
    AddState<BattleEnd>(machine, GameIndex::BattleEnd);
}

}  // namespace game
