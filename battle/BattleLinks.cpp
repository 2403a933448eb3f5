/*
 * Answers the catalog and the income skills from the running battle, which is looked up again on
 * each call, so the two adapters keep no battle state of their own. One adapter puts heroes on the
 * board or takes them off and passes on artifact numbers; the other reports whether income is
 * being produced right now. The bind functions hand each adapter over together with the owner that
 * limits the binding's life.
 */
#include "battle/BattleLinks.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <typeinfo>

#include "battle/game/BattleWaits.h"
#include "battle/game/GameStates.h"
#include "battle/round/AttackRoles.h"
#include "data/DataMgr.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/artifact/ArtifactAnswers.h"
#include "skills/framework/SkillController.h"
#include "skills/income/IncomeRules.h"
#include "state/GameStateController.h"

namespace game::BattleLinks {

namespace {

using platform::Ref;

const BaseState* GameState() {
    const GameStateController* game = AttackRoles::GameMachine();
    return game ? game->curState.Get() : nullptr;
}

class Catalog final : public data::IBattle {
public:
    // The cast of a null state gives null, so without a game machine the answer is false. A class
    // derived from GameNone would count too.
    bool IsNoneState() const override { return dynamic_cast<const GameNone*>(GameState()) != nullptr; }

    bool IsOnBoard(const data::RoleData* record) const override {
        const RoleMgr* mgr = RoleMgr::GetMe();
        if (!mgr) return false;
        // Compares record addresses, not ids, so two copies of the same card are told apart.
        return std::any_of(mgr->blues.begin(), mgr->blues.end(),
                           [&](const Ref<Hero>& h) { return h && h->data.get() == record; });
    }

    int BlueCount() const override {
        const RoleMgr* mgr = RoleMgr::GetMe();
        return mgr ? static_cast<int>(mgr->blues.size()) : 0;
    }

    Ref<platform::Living> PlaceHero(const data::RoleRecord& record) override {
        Hero* hero = Hero::Create(record, Camp::Blue, Hero::NoCell);
        if (!hero) return {};
        // The hero is created with NoCell and then waits on the view found for its cell; a failed
        // creation returns an empty handle before this.
        BattleWaits::Enter(*hero, BattleWaits::ViewOf(Camp::Blue, hero->cell));
        return Ref<platform::Living>(hero);
    }

    void RemoveHero(const data::RoleRecord& record) override {
        if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->RemoveHero(record.get());
    }

    int RemovalPay() const override { return skill::ArtifactAnswers::RemovalPay(); }

    void CreateOnWall(const data::SkillRecord& skill) override {
        const RoleMgr* mgr = RoleMgr::GetMe();
        Wall* wall = mgr ? mgr->wall.Get() : nullptr;
        if (skill::SkillController* s = wall ? wall->skill.Get() : nullptr) s->Create(skill);
    }

    float Luck() const override { return skill::ArtifactAnswers::Luck(); }
};

class Flow final : public skill::IncomeRules::IGameFlow {
public:
    bool IsProduceStart() const override {
        const BaseState* state = GameState();
        // An exact type match: a state derived from ProduceStart answers false, unlike the cast in
        // IsNoneState.
        return state && typeid(*state) == typeid(ProduceStart);
    }
};

}  // namespace

void BindCatalog(const platform::Living& owner) {
    // The static lives until the program ends, so a later owner binds the same object again.
    static Catalog catalog;
    data::DataMgr::battle.Bind(catalog, owner);
}

void BindFlow(const platform::Living& owner) {
    static Flow flow;
    skill::IncomeRules::gameFlow.Bind(flow, owner);
}

}  // namespace game::BattleLinks
