#pragma once
// A headless engine with a role manager, bare roles and walls built by hand,
// and small probe skills that record what the framework asks of them.
//
// Roles are Hero components on plain objects (no role template): camp, cell
// and a fresh record are set directly, and each gets a SkillController. Tips
// are caught through the role view hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/RoleData.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "support/TipCatcher.h"
#include "skills/framework/SkillController.h"
#include "skills/framework/SkillRegistry.h"
#include "support/EngineFixture.h"

namespace game::skill {

// What the probes did, in order ("a.Deal", "b.Show@12" ...).
inline std::vector<std::string>& ProbeJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// The step number that shows are stamped with; tests advance it as they pump the queues.
inline int& ProbeClock() {
    static int clock = 0;
    return clock;
}

// A skill that records its hooks; what it answers and does can be set per instance.
class Probe : public BaseSkill {
    WK_SKILL(Probe)

public:
    bool can = true;
    int inits = 0;
    std::function<void(Probe&)> onDeal, onBarrierStart, onBattleEnd;
    float contribution = 0;

    std::string Tag() const { return data && !data->string_name.empty() ? data->string_name : gameObject().name; }
    void Init() override { ++inits; }
    bool CanDeal() override { return can && BaseSkill::CanDeal(); }
    void Deal() override {
        ProbeJournal().push_back(Tag() + ".Deal");
        if (onDeal) onDeal(*this);
    }
    void Deal(float& value) override { value += contribution; }
    void Show() override;
    void BarrierStart() override {
        ProbeJournal().push_back(Tag() + ".BarrierStart");
        if (onBarrierStart) onBarrierStart(*this);
    }
    void BattleEnd() override {
        ProbeJournal().push_back(Tag() + ".BattleEnd");
        if (onBattleEnd) onBattleEnd(*this);
    }
};

// A subclass: found by Get<Probe>, but its object carries its own class name.
class ProbeChild : public Probe {
    WK_SKILL(ProbeChild)
};

}  // namespace game::skill

namespace wktest {

class SkillTest : public EngineTest {
protected:
    struct Tip {
        std::string text;  // the message, or the number as text
        game::TipType type;
        int state;
    };

    void SetUp() override;
    void TearDown() override;

    // A role of `camp` on `cell` with attack `att`, listed in the role manager's camp list
    // (not in `roles`, so the manager's tick leaves its show queue to the test).
    game::Hero* MakeRole(game::Camp camp, game::Vector2Int cell = {0, 0}, int att = 1);
    // A wall of `camp`, set as the role manager's wall (Blue) or boss (any other camp).
    game::Wall* MakeWall(game::Camp camp);
    // A skill record of class `type` with a display name, trigger, range and parameters.
    static game::data::SkillRecord Record(const std::string& type, const std::string& name = "",
                                          game::skill::ESkillTrigger trigger = game::skill::ESkillTrigger::Count,
                                          int area = 0, std::vector<std::string> params = {});
    // Creates a Probe (or another class) named `name` on the role.
    template <class T = game::skill::Probe>
    T* Add(game::Hero* hero, const std::string& name,
           game::skill::ESkillTrigger trigger = game::skill::ESkillTrigger::Count) {
        return dynamic_cast<T*>(hero->skill->Create(Record(T::TypeName(), name, trigger)));
    }

    game::RoleMgr* mgr = nullptr;
    std::vector<Tip> tips;
    // The role views for the test: tips land in `tips`.
    TipCatcher tipViews{[this](const std::string& text, game::TipType type, int state) {
        tips.push_back({text, type, state});
    }};
};

}  // namespace wktest
