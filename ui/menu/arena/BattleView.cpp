/*
 * Shows the player's arena tier with its stars, progress bar and two chests, and handles chest
 * claims and the battle start. Init redraws the panel from the profile through a short-lived
 * ArenaLadder, and the handlers that change rewards or stars lead back to it. Claims go through
 * Reward, which shows the card roll if there is one, refreshes the main menu, redraws and saves.
 * OnButton swaps the arena's stage id into curSceneLevel after remembering the adventure stage.
 */
#include "ui/menu/arena/BattleView.h"

#include <cmath>
#include <numbers>

#include "data/DataMgr.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/BattleStart.h"
#include "ui/menu/ChestButton.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/ProgressBar.h"
#include "ui/menu/arena/ArenaLadder.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
constexpr float kStarBarWidth = 460;
// Has to equal AdventureView::kArenaStage, by which the adventure tab knows to show the remembered
// stage instead.
constexpr const char* kArenaStage = "s2_1";

const data::RewardItemData& RewardOf(const data::MallData& config) {
    // Static because the function returns a reference, which must stay valid after the call.
    // Otherwise the result refers into `config`.
    static const data::RewardItemData none;
    return config.map_reward ? *config.map_reward : none;
}
}  // namespace

// ---- stars ----------------------------------------------------------------------------------------------------------

std::vector<platform::Vec2> BattleView::StarPositions(int max, int radius, int interval, int xShift, int yShift) {
    std::vector<platform::Vec2> out;
    // Centres the arc on -90 degrees, straight down. Three stars 20 apart start at 20 * 2 / -2 -
    // 90 = -110 and go on to -90 and -70. The division is in whole degrees: four stars 15 apart
    // start at -112, as 22.5 is cut to 22.
    int angle = interval * (max - 1) / -2 - 90;
    for (int i = 0; i < max; ++i, angle += interval) {
        const double rad = angle * std::numbers::pi / 180.0;
        out.push_back({static_cast<float>(std::cos(rad) * radius + xShift),
                       static_cast<float>(std::sin(rad) * radius + yShift)});
    }
    return out;
}

void BattleView::SetStars(int count, int max, int radius, int interval, int xShift, int yShift) {
    GameObject* holder = stars.Get();
    if (!holder) return;
    const std::vector<platform::Vec2> at = StarPositions(max, radius, interval, xShift, yShift);
    // The first `count` stars are lit. A count of zero or less lights none, and one above `max`
    // lights them all, which Init relies on when it fills two arcs from one number.
    for (int i = 0; i < max; ++i)
        MakeText(&holder->transform(), "Star", "★", {56, 56}, at[static_cast<size_t>(i)], 44,
                 i < count ? UiPalette::Title() : platform::Color::Rgb(0x4A5468));
}

std::string BattleView::TierTitle(const std::string& name, int count) {
    return count > 0 ? name + std::to_string(count) + "阶" : name;
}

// ---- the panel ------------------------------------------------------------------------------------------------------

void BattleView::Awake() {
    GameObject& self = gameObject();
    titleText = FindDeepComponent<platform::Text>(self, "Title");
    bar = FindDeep(self, "Bar");
    stars = FindDeep(self, "Stars");
    tierChest = FindDeepComponent<ChestButton>(self, "TierChest");
    seasonChest = FindDeepComponent<ChestButton>(self, "SeasonChest");
    button = FindDeepComponent<platform::Button>(self, "Start");
    settingsButton = FindDeepComponent<platform::Button>(self, "Settings");
    if (tierChest && tierChest->button) tierChest->button->onClick.AddListener(Life(), [this] { OnReward2(); });
    if (seasonChest && seasonChest->button) seasonChest->button->onClick.AddListener(Life(), [this] { OnReward1(); });
    if (button) button->onClick.AddListener(Life(), [this] { OnButton(); });
    if (settingsButton) settingsButton->onClick.AddListener(Life(), [] { TipView::CreateSettingView(); });
}

void BattleView::Init() {
    // SetStars only adds texts, so those of the previous draw have to go first or they would pile
    // up with each Init.
    if (GameObject* holder = stars.Get())
        for (const auto& child : holder->children()) GameObject::Destroy(child.get());
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    ArenaLadder ladder(*profile);
    const int star = profile->rankStar;
    // Until the season reward is claimed it is judged by oldStar, afterwards by the current stars;
    // OnReward1 makes the same choice.
    const int old = profile->seasonReward == 2 ? profile->rankStar : profile->oldStar;
    // More than 2 stars is the same threshold as the `star >= 3` in OnReward1, so the chest
    // wobbles exactly when a press would claim it, provided the table rows are found.
    if (ChestButton* chest = seasonChest.Get())
        chest->ShowLook(profile->seasonReward == 1 && old > 2, profile->seasonReward == 2);

    // Runs before GetRewardData because it adds the keys of newly reached repeats, which that
    // method then walks.
    const ArenaTier tier = ladder.GetData(star);
    if (!tier.row) return;
    std::string key;
    const auto claimable = ladder.GetRewardData(star, key);
    if (ChestButton* chest = tierChest.Get()) chest->ShowLook(claimable != nullptr, false);
    // While a tier reward waits, bar and stars show the tier it belongs to as full (progress
    // equals int_star, so the scale is 1). The title still names the current tier.
    const data::ArenaData& used = claimable ? *claimable : *tier.row;
    const int progress = claimable ? claimable->int_star : tier.s;

    if (titleText) titleText->text = TierTitle(tier.row->string_name, tier.count);
    if (GameObject* fill = bar.Get())
        fill->transform().localScale.x =
            used.int_star > 0 ? static_cast<float>(progress) / static_cast<float>(used.int_star) : 0.0f;
    // The outer arc takes the stars beyond int_star1. With 3 inner and 2 outer stars, a progress
    // of 4 lights 4 - 3 = 1 outer star and all 3 inner ones.
    if (used.int_star2 > 0) SetStars(progress - used.int_star1, used.int_star2, 200, 15, 0, 100);
    SetStars(progress, used.int_star1, 150, 20, 0, 100);
}

void BattleView::OnReward2() {
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    ArenaLadder ladder(*profile);
    std::string key;
    // One press claims one reward, the first in key order. Without a claimable one, the press only
    // describes the current tier's chest.
    if (const auto tier = ladder.GetRewardData(profile->rankStar, key)) {
        if (key.empty() || !profile->rankRewards) {
            platform::Log::Error("no rankRewards key!!!");
            return;
        }
        (*profile->rankRewards)[key] = 1;
        if (const auto config = data::DataMgr::GetMallData(tier->string_chest)) Reward(*config, 0, 0);
        return;
    }
    const ArenaTier current = ladder.GetData(profile->rankStar);
    if (!current.row) return;
    if (const auto config = data::DataMgr::GetMallData(current.row->string_chest))
        TipView::CreateRewardDes(RewardOf(*config), config->string_name, 0, 0);
}

void BattleView::OnReward1() {
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    ArenaLadder ladder(*profile);
    const int star = profile->seasonReward == 2 ? profile->rankStar : profile->oldStar;
    const ArenaTier tier = ladder.GetData(star);
    if (!tier.row) return;
    // Computed from the stars before the grant; the rankStar increase below does not affect
    // `star`, which is a copy.
    const int s2 = ArenaLadder::GetRewardStar(star, tier.count);
    const auto config = data::DataMgr::GetMallData(tier.row->string_chest2);
    if (!config) return;
    if (star >= 3 && profile->seasonReward == 1) {
        // Stars and claim state change before Reward is called, because Reward redraws from the
        // profile and saves it.
        profile->rankStar += s2;
        profile->seasonReward = 2;
        Reward(*config, tier.count, s2);
        Init();
        return;
    }
    TipView::CreateRewardDes(RewardOf(*config), config->string_name, tier.count, s2);
    if (star >= 3 && profile->seasonReward == 2) TipView::CreateTipNoClass("已领取奖励");
}

void BattleView::Reward(const data::MallData& config, int count, int star) {
    const data::RewardItemData& reward = RewardOf(config);
    // Only the panel depends on a card roll; refresh, redraw and save happen either way.
    if (!reward.cardRoll.empty())
        if (GameObject* object = TipView::CreateUnderRoot("Prefabs/Ui/Reward"))
            if (auto* panel = object->GetComponent<RewardView>())
                panel->Init(RewardView::CardRoll, config.string_name, reward.cardRoll, 0, true, count, star);
    if (RewardView::refreshMain) RewardView::refreshMain();
    Init();
    SaveMenuProfile();
}

void BattleView::OnButton() {
    if (_started) return;
    data::GameData* profile = MenuProfile();
    GameMgr* mgr = GameMgr::Existing();
    // The checks come before _started is set, so a press that fails here leaves the button usable.
    if (!profile || !mgr) return;
    const ArenaTier tier = ArenaLadder(*profile).GetData(profile->rankStar);
    if (!tier.row) return;
    _started = true;
    if (button) button->interactable = false;
    // Two arena battles in a row keep the adventure stage remembered by the first.
    if (profile->curSceneLevel != kArenaStage) profile->adventureLevel = profile->curSceneLevel;
    profile->curSceneLevel = kArenaStage;
    // GameMgr gets its own copy of the row, so changing it would not touch the arena table.
    mgr->arenaData = std::make_shared<data::ArenaData>(*tier.row);
    // StartBattle saves, so both stage ids have to be in the profile by now.
    StartBattle(true);
}

void BattleView::SeasonReset() {
    if (data::GameData* profile = MenuProfile()) profile->StartSeason();
    Init();
    SaveMenuProfile();
}

void BattleView::AddStars() {
    if (data::GameData* profile = MenuProfile()) profile->rankStar += 3;
    Init();
    SaveMenuProfile();
}

// ---- template -------------------------------------------------------------------------------------------------------

GameObject* BattleView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "BattleView");
    platform::Transform* r = &root->transform();
    MakeButton(r, "Settings", "设置", {130, 70}, {270, 470}, UiPalette::ButtonAlt());
    MakeText(r, "Title", "", {560, 70}, {0, 390}, 46, UiPalette::Title());

    // The tier's emblem with its stars on arcs below it.
    GameObject* emblem = MakeRect(r, "Emblem", {520, 460}, {0, 130});
    platform::Image* badge = MakeImage(&emblem->transform(), "Badge", {200, 200}, {0, 100}, platform::Color::Rgb(0x47608A));
    MakeText(&badge->transform(), "Text", "竞技场", {200, 60}, {0, 0}, 34, UiPalette::Title());
    // An empty holder that Init fills. It shares the emblem's centre, and the y shift of 100
    // passed to SetStars puts the arcs around the badge at y 100: the lowest point of the inner
    // arc is at 100 - 150 = -50.
    MakeRect(&emblem->transform(), "Stars", {520, 460}, {0, 0});

    MakeProgressBar(r, {0, -110}, kStarBarWidth);

    ChestButton::Build(r, "TierChest", "段位奖励", {-150, -250});
    ChestButton::Build(r, "SeasonChest", "赛季奖励", {150, -250});
    MakeButton(r, "Start", "开始对战", {320, 100}, {0, -410});
    // Added once the named children exist, as Awake searches for them.
    root->AddComponent<BattleView>();
    return root;
}

}  // namespace game
