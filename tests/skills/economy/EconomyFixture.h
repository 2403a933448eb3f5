#pragma once
// The smallest board of the shipped game (board level 1: cells x 6..8, y 5..6)
// with the shipped tables loaded, a profile owning every card, a player's wall
// that holds artifacts, and the battle's answers to the catalog, so that
// summoned cards are placed. Silver paid by flying coins is seen in `gold`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLinks.h"
#include "data/JsonDataMgr.h"
#include "data/records/RoleData.h"
#include "platform/Assets.h"
#include "roles/RoleLinks.h"
#include "roles/Wall.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"
#include "skills/income/IncomeFixture.h"

namespace wktest {

// Shipped role ids the scenarios stand on.
namespace Shipped {
inline constexpr const char* Tree = "r_10_1_1";        // 树木, durability 3
inline constexpr const char* Woodcutter = "r_10_2_1";  // 樵夫
inline constexpr const char* Mine = "r_10_3_1";        // 矿脉, durability 4, 矿道清理
inline constexpr const char* Foreman = "r_10_4_1";     // 矿工头
inline constexpr const char* Sheep = "r_11_1_1";       // 白羊 (羊毛)
inline constexpr const char* Hare = "r_11_3_1";        // 野兔, durability 2, prey
inline constexpr const char* Farmer = "r_2_1_1";       // 农夫, worker, upgrade, rarity 1
inline constexpr const char* Spearman = "r_1_2_1";     // 枪兵, soldier, rarity 1
inline constexpr const char* Knight = "r_1_3_1";       // 骑士, soldier, rarity 2
inline constexpr const char* Merchant = "r_2_4_1";     // 商人, worker, rarity 3
}  // namespace Shipped

// The role views for these tests: every tip a role queues is caught, and each role's own tip queue runs
// too, so that a coin tip's coin is paid when it has flown.
class PayingViews final : public platform::Living, public game::IRoleViews {
public:
    using Catch = std::function<void(const std::string& text, game::TipType type)>;
    explicit PayingViews(Catch onTip) : _onTip(std::move(onTip)) {}
    void Loop(game::Hero& hero, float t) override {
        if (game::RoleViewController* views = game::RoleViews::Attach(hero)) views->Loop(t);
    }
    void AddTextTip(game::Hero&, const std::string& msg, game::TipType type, int) override { _onTip(msg, type); }
    void AddTip(game::Hero&, int value, game::TipType type, int) override { _onTip(std::to_string(value), type); }

private:
    Catch _onTip;
};

class EconomyTest : public IncomeTest {
protected:
    void SetUp() override {
        IncomeTest::SetUp();
        game::RoleViews::RegisterTemplates();
        game::RoleLinks::views.Bind(payingViews);
        game::data::JsonDataMgr::Clear();
        platform::Assets::SetRoot(WK_SOURCE_ASSETS);
        game::data::JsonDataMgr::LoadResources();
        OwnEveryCard();
        run.SetLevel(game::Camp::Blue, 1);
        game::BattleLinks::BindCatalog(run);
        wall = MakeWall();
    }

    // The player's wall: 100 life, no damage, holding no skill yet.
    game::Wall* MakeWall() {
        auto* object = platform::GameObject::Create("wall");
        auto* w = object->AddComponent<game::Wall>();
        w->camp = game::Camp::Blue;
        w->data = std::make_shared<game::data::RoleData>();
        w->data->int_att = 100;
        auto* skills = object->AddComponent<game::skill::SkillController>();
        skills->role = w;
        w->skill = skills;
        mgr->wall = w;
        return w;
    }

    // Runs frames until `done` holds (at most ten simulated seconds); whether it came.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) Frames(1);
        return done();
    }
    // Runs frames until every queued display of the board has run.
    bool ShowsDone() {
        return RunUntil([this] {
            for (const auto& ref : mgr->roles)
                if (const game::Hero* h = ref.Get(); h && h->skill && !h->skill->IsDeal()) return false;
            return !wall->skill || wall->skill->IsDeal();
        });
    }

    // A cell of the level-1 board by its place in the row: (6 + i, 5) for i < 3, else (3 + i, 6).
    static game::Vector2Int Cell(int i) { return i < 3 ? game::Vector2Int{6 + i, 5} : game::Vector2Int{3 + i, 6}; }

    // Durability a role has now.
    static int Durability(const game::Hero* h) { return h->data->GetDurability(); }

    // Tips of a kind, as their texts.
    std::vector<std::string> TipsOf(game::TipType type) const {
        std::vector<std::string> out;
        for (const auto& t : tips)
            if (t.type == type) out.push_back(t.text);
        return out;
    }

    // The live, player-side heroes of a role id on the board.
    int OnBoard(const std::string& id) const {
        int n = 0;
        for (const auto& ref : mgr->blues)
            if (const game::Hero* h = ref.Get(); h && !h->isDead && !h->IsDestroying() && h->data->id == id) ++n;
        return n;
    }
    // Cards of a role id in the run's roster.
    int InRoster(const std::string& id) const {
        int n = 0;
        for (const auto& r : roster)
            if (r && r->id == id) ++n;
        return n;
    }

    game::Wall* wall = nullptr;
    PayingViews payingViews{[this](const std::string& text, game::TipType type) { tips.push_back({text, type}); }};
};

}  // namespace wktest
