/*
 * Shows one adventure stage at a time and lets the player browse stages, claim chests and start a
 * battle. The profile's curSceneLevel is the shared state: Init settles it and draws the panel
 * from it, the arrows change it and call Init again, and the chest handler reads it to find its
 * stage. Stage texts, neighbours and rewards come from the DataMgr tables, while progress and
 * chest states come from the profile. BuildTemplate gives the children the names that Awake
 * searches for.
 */
#include "ui/menu/adventure/AdventureView.h"

#include "data/DataMgr.h"
#include "data/records/StageData.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/BattleStart.h"
#include "ui/menu/ChestButton.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/ProgressBar.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
constexpr float kBarWidth = 460;

// Accepts null, so Init need not check each child that Awake may not have found.
void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The progress of a stage in the profile, or none.
const data::SceneLevelItemData* ItemOf(const std::string& stageId) {
    // Null stands for no profile, no stage map yet or no entry for this stage; callers have to
    // handle it as a stage without progress.
    const data::GameData* profile = MenuProfile();
    return profile && profile->scenes ? profile->scenes->Get(stageId) : nullptr;
}
}  // namespace

// ---- the rules ----------------------------------------------------------------------------------------------------

std::string AdventureView::ShownStage(const data::GameData& profile) {
    if (profile.curSceneLevel == kArenaStage) return profile.adventureLevel.value_or(std::string());
    if (profile.curSceneLevel.empty()) return kFirstStage;
    return profile.curSceneLevel;
}

AdventureView::Progress AdventureView::ProgressOf(const data::SceneLevelItemData& item, int waves) {
    switch (item.level) {
        // At level 0 the bar follows the waves: 5 of 20 gives 0.25 * 0.66 = 0.165 and no star. The
        // casts avoid an integer division, which would give 0 here, and a stage without waves
        // gives 0 instead of dividing by zero.
        case 0: return {waves > 0 ? static_cast<float>(item.count) / static_cast<float>(waves) * 0.66f : 0.0f, 0};
        // From here on the count no longer matters: levels 1 and 2 have fixed steps, and every
        // other value gives a full bar with all stars.
        case 1: return {0.33f, 1};
        case 2: return {0.66f, 3};
        default: return {1.0f, kStars};
    }
}

bool AdventureView::HasChestToClaim(const std::string& stageId) {
    const data::SceneLevelItemData* item = ItemOf(stageId);
    // In both fields 1 means earned but not claimed; 0 and 2 leave nothing to claim.
    return item && (item->through == 1 || item->perfect == 1);
}

// ---- the panel ------------------------------------------------------------------------------------------------------

void AdventureView::Awake() {
    GameObject& self = gameObject();
    titleText = FindDeepComponent<platform::Text>(self, "Title");
    desText = FindDeepComponent<platform::Text>(self, "Des");
    preButton = FindDeepComponent<platform::Button>(self, "Pre");
    nextButton = FindDeepComponent<platform::Button>(self, "Next");
    // Searched below each arrow, not from the panel's root: the arrows and the chests all have a
    // child named "Focus", so the name alone does not tell them apart.
    if (preButton) preFocus = FindDeep(preButton->gameObject(), "Focus");
    if (nextButton) nextFocus = FindDeep(nextButton->gameObject(), "Focus");
    bar = FindDeep(self, "Bar");
    // The names count from 1 and the array from 0: stars[0] is "Star1".
    for (int i = 0; i < kStars; ++i) stars[static_cast<size_t>(i)] = FindDeep(self, "Star" + std::to_string(i + 1));
    chest1 = FindDeepComponent<ChestButton>(self, "Chest1");
    chest2 = FindDeepComponent<ChestButton>(self, "Chest2");
    button = FindDeepComponent<platform::Button>(self, "Start");
    settingsButton = FindDeepComponent<platform::Button>(self, "Settings");
    if (preButton) preButton->onClick.AddListener(Life(), [this] { OnPre(); });
    if (nextButton) nextButton->onClick.AddListener(Life(), [this] { OnNext(); });
    if (chest1 && chest1->button) chest1->button->onClick.AddListener(Life(), [this] { OnReward1(); });
    if (chest2 && chest2->button) chest2->button->onClick.AddListener(Life(), [this] { OnReward2(); });
    if (button) button->onClick.AddListener(Life(), [this] { OnButton(); });
    if (settingsButton) settingsButton->onClick.AddListener(Life(), [] { TipView::CreateSettingView(); });
}

void AdventureView::Init() {
    // Everything that depends on the stage is hidden first and switched on again below, so an
    // early return or a move to another stage leaves no arrow, marker or star of the former one.
    SetActive(preButton ? &preButton->gameObject() : nullptr, false);
    SetActive(nextButton ? &nextButton->gameObject() : nullptr, false);
    SetActive(preFocus.Get(), false);
    SetActive(nextFocus.Get(), false);
    for (const auto& star : stars) SetActive(star.Get(), false);
    SetActive(chest1 ? chest1->claimedImage.Get() : nullptr, false);
    SetActive(chest2 ? chest2->claimedImage.Get() : nullptr, false);

    data::GameData* profile = MenuProfile();
    if (!profile) return;
    // Written back so that OnPre, OnNext and OnChest, which read curSceneLevel themselves, work on
    // the stage the player sees.
    profile->curSceneLevel = ShownStage(*profile);
    const auto level = data::DataMgr::GetSceneLevelData(profile->curSceneLevel);
    if (!level) return;

    bool neighbourFocus = false;
    // The lookup doubles as the test for a neighbour: when string_preview names no row, the arrow
    // stays hidden.
    if (data::DataMgr::GetSceneLevelData(level->string_preview)) {
        SetActive(preButton ? &preButton->gameObject() : nullptr, true);
        const bool focus = HasChestToClaim(level->string_preview);
        SetActive(preFocus.Get(), focus);
        neighbourFocus |= focus;
    }
    if (data::DataMgr::GetSceneLevelData(level->string_next)) {
        const data::SceneLevelItemData* next = ItemOf(level->string_next);
        // A next stage without an entry in the profile counts as open; only an entry with isLock
        // set keeps the arrow hidden.
        if (!next || !next->isLock) {
            SetActive(nextButton ? &nextButton->gameObject() : nullptr, true);
            const bool focus = HasChestToClaim(level->string_next);
            SetActive(nextFocus.Get(), focus);
            neighbourFocus |= focus;
        }
    }
    if (titleText) titleText->text = level->string_name;
    if (desText) desText->text = level->string_des;

    const data::SceneLevelItemData* item = ItemOf(profile->curSceneLevel);
    // Default progress for a stage without an entry. It is a named local because `p` may refer to
    // it until the end of the method.
    const data::SceneLevelItemData none;
    const data::SceneLevelItemData& p = item ? *item : none;
    const Progress progress = ProgressOf(p, level->int_max);
    if (GameObject* fill = bar.Get()) fill->transform().localScale.x = progress.scale;
    // Only the lit stars need switching, as all were hidden above; the second bound keeps the
    // index inside the array.
    for (int i = 0; i < progress.stars && i < kStars; ++i) SetActive(stars[static_cast<size_t>(i)].Get(), true);
    if (ChestButton* c = chest1.Get()) c->ShowState(p.through);
    if (ChestButton* c = chest2.Get()) c->ShowState(p.perfect);
    // The marker covers the shown stage and its direct neighbours, not the whole chain. The
    // callback may be unset.
    if (showFocus) showFocus(p.through == 1 || p.perfect == 1 || neighbourFocus);
}

void AdventureView::OnPre() {
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    // The id changes only when the previous row exists; otherwise Init redraws the same stage.
    if (const auto level = data::DataMgr::GetSceneLevelData(profile->curSceneLevel))
        if (data::DataMgr::GetSceneLevelData(level->string_preview)) profile->curSceneLevel = level->string_preview;
    Init();
}

void AdventureView::OnNext() {
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    if (const auto level = data::DataMgr::GetSceneLevelData(profile->curSceneLevel))
        if (data::DataMgr::GetSceneLevelData(level->string_next)) {
            // The same rule as for the arrow in Init, checked again because OnNext is public and
            // can be called while the arrow is hidden.
            const data::SceneLevelItemData* next = ItemOf(level->string_next);
            if (!next || !next->isLock) profile->curSceneLevel = level->string_next;
        }
    Init();
}

void AdventureView::OnReward1() { OnChest(false); }
void AdventureView::OnReward2() { OnChest(true); }

void AdventureView::OnChest(bool perfect) {
    data::GameData* profile = MenuProfile();
    if (!profile) return;
    const auto level = data::DataMgr::GetSceneLevelData(profile->curSceneLevel);
    if (!level) return;
    const char* title = perfect ? "无伤奖励" : "通关奖励";
    // The stage map is optional in the profile and has to exist before an entry is taken from it.
    if (!profile->scenes) profile->scenes.emplace();
    data::SceneLevelItemData& item = (*profile->scenes)[profile->curSceneLevel];
    // A reference into the profile: setting `state` to 2 below is what marks the chosen chest as
    // claimed.
    int& state = perfect ? item.perfect : item.through;
    if (state == 0) {
        const auto& reward = perfect ? level->map_chest2 : level->map_chest1;
        // A chest without a reward in the table is described with an empty one.
        TipView::CreateRewardDes(reward ? *reward : data::RewardItemData{}, title, 0, 0);
        return;
    }
    if (state == 2) {
        TipView::CreateTipNoClass("已领取奖励");
        return;
    }
    // Marked before Init, which then draws the opened chest; a further press ends in the branch
    // for state 2.
    state = 2;
    Init();
    if (GameObject* object = TipView::CreateUnderRoot("Prefabs/Ui/Reward"))
        if (auto* panel = object->GetComponent<RewardView>())
            panel->Init(perfect ? RewardView::PerfectChest : RewardView::StageChest, title, "", 0, true, 0, 0);
}

void AdventureView::OnButton() {
    if (_started) return;
    // Set before the battle starts, so a second press while the scene is loading does nothing. The
    // flag is not reset in this class.
    _started = true;
    if (button) button->interactable = false;
    StartBattle(false);
}

// ---- template -------------------------------------------------------------------------------------------------------

GameObject* AdventureView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "AdventureView");
    platform::Transform* r = &root->transform();
    MakeButton(r, "Settings", "设置", {130, 70}, {270, 470}, UiPalette::ButtonAlt());
    MakeText(r, "Title", "", {560, 70}, {0, 390}, 46, UiPalette::Title());
    MakeText(r, "Des", "", {560, 50}, {0, 325}, 30, UiPalette::Body());

    // The stage's picture between its arrows.
    platform::Image* picture = MakeImage(r, "Picture", {440, 280}, {0, 125}, platform::Color::Rgb(0x3E5C3A));
    MakeImage(&picture->transform(), "Wall", {360, 70}, {0, -80}, platform::Color::Rgb(0x8C7B68));
    MakeImage(&picture->transform(), "Tower", {90, 150}, {0, 0}, platform::Color::Rgb(0x75685A));
    for (const char* name : {"Pre", "Next"}) {
        // The first letter tells the arrows apart; they mirror each other at x -295 and 295.
        const bool pre = name[0] == 'P';
        platform::Button* arrow = MakeButton(r, name, pre ? "<" : ">", {90, 140}, {pre ? -295.0f : 295.0f, 125},
                                             UiPalette::ButtonAlt());
        // A child of its arrow, so hiding the arrow hides the marker too.
        MakeImage(&arrow->transform(), "Focus", {24, 24}, {32, 58}, platform::Color::Rgb(0xE0433A))
            ->gameObject()
            .SetActive(false);
    }

    // Progress: a bar whose fill grows from its left end, and six stars above it.
    MakeProgressBar(r, {0, -112}, kBarWidth);
    // Steps of 80 from -200: the six stars stand at x -200, -120, -40, 40, 120 and 200, centred on
    // the panel.
    for (int i = 0; i < kStars; ++i)
        MakeText(r, "Star" + std::to_string(i + 1), "★", {60, 60}, {-200.0f + 80.0f * static_cast<float>(i), -62}, 44,
                 UiPalette::Title())
            ->gameObject()
            .SetActive(false);

    ChestButton::Build(r, "Chest1", "通关奖励", {-150, -250});
    ChestButton::Build(r, "Chest2", "无伤奖励", {150, -250});
    MakeButton(r, "Start", "开始战斗", {320, 100}, {0, -410});
    // Comes last, since Awake searches for the children built above.
    root->AddComponent<AdventureView>();
    return root;
}

}  // namespace game
