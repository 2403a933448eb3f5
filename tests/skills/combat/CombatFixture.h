#pragma once
// The smallest board for fights: the 5 x 5 role board (ranges 0, 1, 2 and
// the whole board; a range holds the rings within it), roles made from the role template, the player's wall and
// the enemy boss, a run for the fallen roles, and the tips the skills show.
#include <memory>
#include <string>
#include <vector>

#include "data/run/RunModel.h"
#include "frame/GameRandom.h"
#include "roles/RoleFixture.h"
#include "roles/bullets/BulletData.h"
#include "skills/attack/Attack.h"
#include "skills/attack/Hit.h"
#include "skills/framework/SkillController.h"
#include "support/TipCatcher.h"

namespace wktest {

class CombatTest : public RoleTest, public platform::Living, public game::data::IBattle {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        auto& dirs = game::data::DataMgr::directions;
        std::vector<game::Vector2Int> two = dirs.Get(1) ? *dirs.Get(1) : std::vector<game::Vector2Int>{};
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x)
                if (std::max(std::abs(x), std::abs(y)) == 2) two.emplace_back(x, y);
        dirs.insert_or_assign(2, two);
        game::GameRandom::Init(5);
        run.MakeCurrent();
        run.SetLevel(game::Camp::Blue, 5);
        game::data::DataMgr::battle.Bind(*this, *this);
        wall = MakeWall(game::Camp::Blue, 100);
        boss = MakeWall(game::Camp::Red, 100);
    }

    // A role of the template on `cell` with attack `att` and tags (tag words).
    game::Hero* Role(const std::string& name, game::Camp camp, game::Vector2Int cell, int att,
                     std::vector<std::string> tags = {"soldier"}, int rare = 1) {
        std::vector<std::pair<std::string, std::string>> keyed;
        for (size_t i = 0; i < tags.size(); ++i) keyed.emplace_back(std::to_string(i + 1), tags[i]);
        auto record = Record(name, att, keyed);
        record->int_rare = rare;
        record->string_bullet = "Bullet";
        game::Hero* h = game::Hero::Create(record, camp, cell);
        EXPECT_NE(h, nullptr) << name;
        return h;
    }

    // Creates the skill of class `type` on the role: display name = class name, trigger All.
    template <class T = game::skill::BaseSkill>
    T* Give(game::Hero* hero, const std::string& type, std::vector<std::string> params = {}, int area = 0) {
        auto record = std::make_shared<game::data::SkillData>();
        record->id = "sk_" + type;
        record->string_name = type;
        record->string_type = type;
        record->tag_trigger = game::skill::ESkillTrigger::All;
        record->int_area = area;
        record->map_num.emplace();
        for (size_t i = 0; i < params.size(); ++i) record->map_num->insert_or_assign(static_cast<int>(i + 1), params[i]);
        auto* skill = dynamic_cast<T*>(hero->skill->Create(record));
        EXPECT_NE(skill, nullptr) << type;
        return skill;
    }

    static game::skill::攻击* AttackOf(game::Hero* h) {
        return dynamic_cast<game::skill::攻击*>(h->skill->attackSkill.Get());
    }
    static int Att(const game::Hero* h) { return h->data->GetAttack(); }

    // One attack round for `h`: the cooldown step, then whether its attack fires (the blow is dealt).
    static bool Round(game::Hero* h) {
        game::skill::攻击* attack = AttackOf(h);
        attack->SetCooldown(-1);
        if (!attack->CanDeal()) return false;
        attack->Deal();
        return true;
    }

    // Runs every display action a shot carries (what its landing does).
    static void Land(const game::BulletRecord& shot) {
        if (!shot) return;
        for (const auto& action : shot->callbacks)
            if (action) action();
    }

    // The texts of the tips shown so far.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& t : tips) out.push_back(t.text);
        return out;
    }
    bool Shown(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }

    // The battle's answers: placing a revived role on a free cell of the player's board.
    bool IsNoneState() const override { return false; }
    bool IsOnBoard(const game::data::RoleData* d) const override {
        for (const auto& ref : mgr->blues)
            if (ref && ref->data.get() == d) return true;
        return false;
    }
    int BlueCount() const override { return static_cast<int>(mgr->blues.size()); }
    platform::Ref<platform::Living> PlaceHero(const game::data::RoleRecord& record) override {
        placed.push_back(record);
        return platform::Ref<platform::Living>(game::Hero::Create(record, game::Camp::Blue, game::Hero::NoCell));
    }

    struct Tip {
        std::string text;
        game::TipType type;
    };
    std::vector<Tip> tips;
    TipCatcher tipViews{[this](const std::string& text, game::TipType type, int) { tips.push_back({text, type}); }};
    game::data::RunModel run;
    std::vector<game::data::RoleRecord> placed;
    game::Wall* wall = nullptr;
    game::Wall* boss = nullptr;

private:
    game::Wall* MakeWall(game::Camp camp, int life) {
        auto* object = platform::GameObject::Create(camp == game::Camp::Blue ? "Wall" : "Boss");
        auto* w = object->AddComponent<game::Wall>();
        auto* skills = object->AddComponent<game::skill::SkillController>();
        skills->role = w;
        w->skill = skills;
        w->camp = camp;
        w->data = Record(camp == game::Camp::Blue ? "wall" : "boss", life, {{"1", "building"}});
        const std::string hit = camp == game::Camp::Blue ? "城墙被击" : "被击";
        skills->hitSkill = skills->Create(game::skill::SkillController::MakeRecord(hit, game::skill::ESkillTrigger::All));
        (camp == game::Camp::Blue ? mgr->wall : mgr->boss) = w;
        return w;
    }
};

}  // namespace wktest
