/*
 * Runs the bar under the battle: its labels for coins, level price and roles, the shop, card and
 * artifact panels, the map upgrade and the step to the next wave. Coins and levels are kept in the
 * current RunModel and the roles in the Scene; the bar changes them there and redraws when their
 * signals fire. Start completes the widgets, subscribes and draws. Each method that opens a panel
 * calls Clear first, so these panels replace one another. The next button leads through OnNext to
 * a coroutine that waits for idle roles and moves the game state on, and the scene's waveStarted
 * signal comes back through OnStart.
 */
#include "ui/battle/BottomView.h"

#include <algorithm>

#include "battle/Scene.h"
#include "battle/round/AttackRoles.h"
#include "state/GameStateController.h"
#include "board/BoardShapes.h"
#include "data/DataMgr.h"
#include "data/run/RunModel.h"
#include "platform/Coroutine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "roles/Hero.h"
#include "skills/framework/SkillController.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/artifact/ArtifactView.h"
#include "ui/battle/artifact/TreasureMgr.h"
#include "ui/battle/cards/CardGroupView.h"
#include "kit/framework/TipView.h"
#include "kit/loading/LoadingView.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/BattleFrame.h"

namespace game {


namespace {
// May be null when no run is active, so callers test it: reading then gives 0 coins and level 0,
// and writing does nothing.
data::RunModel* Run() { return data::RunModel::Current(); }
}  // namespace

void BottomView::Awake() {
    MonoSingletonInPrefab<BottomView>::Awake();
    skill::收益::counter.Bind(*this);
}

// References that are already set are kept and the unset ones are built here. The order matters:
// the panels exist before DrawRun, which writes the coins into them, and OpenStageStory comes last
// because the tutorial starts by closing the panels.
void BottomView::Start() {
    MonoSingletonInPrefab<BottomView>::Start();
    if (platform::Button* next = nextButton.Get())
        next->onClick.AddListener(Life(), [this] { OnNext(); });
    // The level button is held as an object, because ShowLevel hides it as a whole. Its Button
    // component is looked up only when none was set directly.
    if (!levelUpButton)
        if (platform::GameObject* object = levelButton.Get()) levelUpButton = object->GetComponent<platform::Button>();
    if (platform::Button* up = levelUpButton.Get()) up->onClick.AddListener(Life(), [this] { OnUpgrade(); });
    if (!shop) shop = ShopView::Build(&gameObject().transform());
    if (!cardGroup) cardGroup = CardGroupView::Build(&gameObject().transform());
    if (!artifact) artifact = ArtifactView::Build(&gameObject().transform());
    // The scene's keeper of scene-set artifacts, when the scene has none.
    if (!TreasureMgr::GetMe()) platform::GameObject::Create("TreasureMgr")->AddComponent<TreasureMgr>();
    if (!shopButton) {
        shopButton = MakeButton(&gameObject().transform(), "Shop", "商店", {100, 50}, {-110, 32});
        if (!shopSelect) {
            platform::GameObject* mark = &MakeImage(&shopButton->gameObject().transform(), "Select", {20, 20},
                                                    {40, 20}, UiPalette::Title())
                                              ->gameObject();
            // Starts hidden; OnStart decides with each wave whether the mark is shown. It is made
            // only together with a built shop button, so shopSelect can stay null and is tested
            // before use.
            mark->SetActive(false);
            shopSelect = mark;
        }
    }
    if (platform::Button* open = shopButton.Get())
        open->onClick.AddListener(Life(), [this] {
            // The button works as a switch: pressed while the shop is open it closes it, otherwise
            // it opens the shop in place of the other panels. The card and artifact buttons do the
            // same.
            ShopView* view = shop.Get();
            if (view && view->gameObject().activeSelf())
                Clear();
            else
                OnShop();
        });
    if (!groupButton) groupButton = MakeButton(&gameObject().transform(), "Cards", "卡牌", {100, 50}, {-110, -32});
    if (platform::Button* open = groupButton.Get())
        open->onClick.AddListener(Life(), [this] {
            CardGroupView* view = cardGroup.Get();
            if (view && view->gameObject().activeSelf())
                Clear();
            else
                OnGroup();
        });
    if (!artifactButton) {
        artifactButton = MakeButton(&gameObject().transform(), "Artifact", "神器", {64, 56}, {115, 0});
        if (platform::Text* label = FirstText(artifactButton->gameObject())) label->fontSize = 24;
    }
    if (platform::Button* open = artifactButton.Get())
        open->onClick.AddListener(Life(), [this] {
            ArtifactView* view = artifact.Get();
            if (view && view->gameObject().activeSelf())
                Clear();
            else
                OnArtifact();
        });
    // On the wall's row beside the speeds, above the shop (the bar's centre is half its height above the edge).
    if (!pauseButton)
        pauseButton = MakeButton(&gameObject().transform(), "Pause", "暂停", {90, 44},
                                 {300, BattleFrame::LivesCentre - BattleFrame::BottomBarHeight / 2});
    if (platform::Button* pause = pauseButton.Get()) pause->onClick.AddListener(Life(), [this] { OnClose(); });
    // Needs the artifact panel built above, since the button is visible only while that panel has
    // items.
    ShowArtifactButton();
    TipView::DescribeOnClick(goldText.Get(), Life(), "des_4");
    TipView::DescribeOnClick(countText.Get(), Life(), "des_3");
    DrawRun();
    OpenStageStory();
}

// Subscribes first and then draws once by hand, because the signals report changes and not the
// values already there. The scene's signal is taken outside the run's check, so waves reach the
// bar even without a run.
void BottomView::DrawRun() {
    if (data::RunModel* run = Run()) {
        run->coinChanged.AddListener(Life(), [this](int) { ShowGold(); });
        // The signal covers both camps, but the price on the bar depends on the blue level alone.
        run->levelChanged.AddListener(Life(), [this](Camp camp, int) {
            if (camp == Camp::Blue) ShowLevel();
        });
        run->cardsChanged.AddListener(Life(), [this] { ShowCount(); });
        ShowGold();
        ShowLevel();
    }
    if (Scene* scene = Scene::GetMe()) scene->waveStarted.AddListener(Life(), [this](bool isAward) { OnStart(isAward); });
}

// Opens at most one of two things. A stage with an opening chat not yet shown gets that chat, and
// the tutorial is then left out even if isGuide is still false. Otherwise a profile with isGuide
// false gets the tutorial.
void BottomView::OpenStageStory() {
    LoadingView* curtain = LoadingView::GetMe();
    const GameMgr* mgr = GameMgr::Existing();
    data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    if (profile) {
        const auto stage = data::DataMgr::GetSceneLevelData(profile->curSceneLevel);
        // Null when the profile has no chats or no entry for this stage. The chat is then skipped,
        // as there would be no place to note that it was shown.
        data::SceneGuideData* flags = profile->chats ? profile->chats->Get(profile->curSceneLevel) : nullptr;
        if (stage && !stage->chat_start.empty() && flags && !flags->start) {
            TipView::CreateGuideView(stage->chat_start);
            flags->start = true;
        } else if (!profile->isGuide) {
            // The scene's build started lifting the curtain: the tutorial follows once it is up.
            if (curtain && curtain->IsBusy())
                curtain->callback = [] {
                    // Looks the bar up when the curtain is done instead of capturing this, as the
                    // bar may be gone by then.
                    if (BottomView* bar = GetMe()) bar->OnGuide();
                };
            else
                OnGuide();
        }
    }
}

// Closes the panels first, so the guide starts over a bar with none of them open.
void BottomView::OnGuide() {
    Clear();
    TipView::CreateGuide1View(1);
}

int BottomView::coin() const {
    const data::RunModel* run = Run();
    return run ? run->Coin() : 0;
}

int BottomView::GetMapLevel(Camp camp) const {
    const data::RunModel* run = Run();
    return run ? run->Level(camp) : 0;
}

// Does not redraw by itself; the label follows through levelChanged.
void BottomView::SetMapLevel(Camp camp, int level) {
    if (data::RunModel* run = Run()) run->SetLevel(camp, level);
}

platform::Transform* BottomView::CoinTarget() {
    platform::Text* text = goldText.Get();
    return text ? &text->transform() : nullptr;
}

// The index is held to the last picture: with three pictures, size 1 gives the second and size 5
// the third. A negative size turns into a huge unsigned number and so also gives the last one. The
// result is empty without a scene or pictures.
std::string BottomView::CoinPicture(int size) {
    const Scene* scene = Scene::GetMe();
    if (!scene || scene->coinSprites.empty()) return {};
    const auto& pictures = scene->coinSprites;
    return pictures[std::min(static_cast<size_t>(size), pictures.size() - 1)];
}

void BottomView::AddLevel() { Scene::AddLevel(); }

// At the top level the button is hidden and the price text is left as it was. Below it, the price
// is that of the current level, the same entry OnLevelUp charges. A level without map data shows
// 0, and OnLevelUp refuses such a price.
void BottomView::ShowLevel() {
    const int level = GetMapLevel(Camp::Blue);
    const int top = data::RunModel::MaxLevel();
    if (platform::GameObject* button = levelButton.Get()) button->SetActive(level < top);
    if (level >= top) return;
    if (platform::Text* text = goldLevelText.Get()) {
        auto map = data::DataMgr::GetMapData(level);
        text->text = std::to_string(map ? map->price : 0);
    }
}

// Opens the upgrade view and changes nothing; coins are taken in OnLevelUp.
void BottomView::OnUpgrade() { TipView::CreateUpgrade1View(); }

void BottomView::OnClose() { TipView::CreateContinueView(); }

// Pays for one map level and opens its cells. It returns false with nothing changed when there is
// no run, the level is at the top, the price is not positive or the coins fall short; only the
// last case shows a tip. With a price of 30, 45 coins leave 15, and 29 are refused.
bool BottomView::OnLevelUp() {
    data::RunModel* run = Run();
    if (!run || run->Level(Camp::Blue) >= data::RunModel::MaxLevel()) return false;
    auto map = data::DataMgr::GetMapData(run->Level(Camp::Blue));
    const int price = map ? map->price : 0;
    if (price <= 0) return false;
    if (run->Coin() < price) {
        TipView::CreateTipNoClass(NoCoinTip);
        return false;
    }
    run->AddCoin(-price);
    AddLevel();
    // Read again after AddLevel, so the map and the cell test below use the new level and not the
    // one that was paid for.
    const int level = run->Level(Camp::Blue);
    Scene* scene = Scene::GetMe();
    if (scene) scene->SetMap(level);
    // The neutral roles standing on the newly opened cells join the player.
    if (RoleMgr* mgr = RoleMgr::GetMe()) {
        // A copy, because ChangeCamp moves heroes between camps and could change the manager's
        // list during the loop.
        const HeroList neutrals = mgr->neutrals;
        for (const auto& ref : neutrals) {
            Hero* hero = ref.Get();
            if (!hero || !BoardShapes::Contains(level, hero->cell)) continue;
            if (scene) {
                // The hero's data moves from the scene's outside list to its roles. The search
                // before adding keeps an entry that is already there from being listed twice.
                std::erase(scene->outRoles, hero->data);
                if (std::find(scene->roles.begin(), scene->roles.end(), hero->data) == scene->roles.end())
                    scene->roles.push_back(hero->data);
            }
            mgr->ChangeCamp(hero, Camp::Blue);
        }
    }
    // The roles were changed directly in the scene, so the count is redrawn here instead of
    // waiting for cardsChanged.
    ShowCount();
    return true;
}

void BottomView::OnShop() {
    Clear();
    if (ShopView* view = shop.Get()) {
        view->gameObject().SetActive(true);
        view->ShowGold(coin());
        view->Refresh();
    }
}

// The coin and count labels inside the card panel are written by the bar's own ShowGold and
// ShowCount, so both run here before the panel refreshes its cards.
void BottomView::OnGroup() {
    Clear();
    if (CardGroupView* view = cardGroup.Get()) {
        view->gameObject().SetActive(true);
        ShowGold();
        ShowCount();
        view->Refresh();
    }
}

// Shows the offer as it stands. The offer is built in OnStart, so closing and opening the panel
// does not roll a new one.
void BottomView::OnArtifact() {
    Clear();
    if (ArtifactView* view = artifact.Get()) {
        view->gameObject().SetActive(true);
        view->ShowGold(coin());
    }
}

// Without a panel or without items the button disappears, so an empty offer cannot be opened from
// the bar. Clear calls this, which keeps the button current whenever panels change.
void BottomView::ShowArtifactButton() {
    const ArtifactView* view = artifact.Get();
    if (platform::Button* button = artifactButton.Get())
        button->gameObject().SetActive(view && !view->Items().empty());
}

void BottomView::AddGold(int gold) {
    if (data::RunModel* run = Run()) run->AddCoin(gold);
}

// The one place that spreads the coins: the bar's label and the three panels get the same number,
// whether or not a panel is open.
void BottomView::ShowGold() {
    const int coins = coin();
    const std::string text = std::to_string(coins);
    if (platform::Text* label = goldText.Get()) label->text = text;
    if (ShopView* view = shop.Get()) view->ShowGold(coins);
    if (CardGroupView* view = cardGroup.Get())
        if (platform::Text* label = view->goldText.Get()) label->text = text;
    if (ArtifactView* view = artifact.Get()) view->ShowGold(coins);
}

// Shows roles against the places on the map, in red only when there are too many: 5 of 5 is plain
// "5/5", 6 of 5 has a red 6. Without a scene or a GameMgr the old text stays.
void BottomView::ShowCount() {
    const Scene* scene = Scene::GetMe();
    if (!scene || !GameMgr::Existing()) return;
    const int n = static_cast<int>(scene->roles.size());
    const int m = Scene::GetMapCount();
    const std::string cards = std::to_string(n);
    const std::string shown = (n > m ? "<color=red>" + cards + "</color>" : cards) + "/" + std::to_string(m);
    if (platform::Text* text = countText.Get()) text->text = shown;
    if (CardGroupView* view = cardGroup.Get())
        if (platform::Text* label = view->cardText.Get()) label->text = shown;
}

// True while something lies over the board: isNotClick is set, one of the three panels is open or
// the role detail is. An unset reference counts as closed.
bool BottomView::IsSelect() const {
    const auto open = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
    const IRoleDetail* detail = roleDetail.Get();
    return isNotClick || open(shop) || open(cardGroup) || open(artifact) || (detail && detail->IsOpen());
}

// Hides the panels without destroying them, so their offers survive. The role detail is not
// touched, and IsSelect can therefore still be true afterwards.
void BottomView::Clear() {
    if (ShopView* view = shop.Get()) view->gameObject().SetActive(false);
    if (CardGroupView* view = cardGroup.Get()) view->gameObject().SetActive(false);
    if (ArtifactView* view = artifact.Get()) view->gameObject().SetActive(false);
    ShowArtifactButton();
}

// The offers are built before a panel is opened, because opening passes through Clear, which reads
// the new artifact items to decide on the artifact button.
void BottomView::OnStart(bool isAward) {
    // Every wave builds its artifact offer (empty when the wave names no artifact roll). A locked shop
    // keeps its offers into the new wave.
    if (ArtifactView* view = artifact.Get()) view->Init(1);
    if (ShopView* view = shop.Get())
        if (!view->IsLocked()) view->Init(1);
    // An award wave opens the artifacts, but falls back to the shop when there is no artifact
    // panel.
    if (isAward && artifact) OnArtifact();
    else OnShop();
    // Releases the guard that OnNext set, so the next button works once per started wave.
    _waitingNext = false;
    if (platform::Button* next = nextButton.Get()) next->interactable = true;
    ShowGold();
    ShowCount();
    const Scene* scene = Scene::GetMe();
    // The mark is hidden only when a scene exists and has isNotStartBuy set.
    if (platform::GameObject* select = shopSelect.Get()) select->SetActive(!scene || !scene->isNotStartBuy);
}

void BottomView::OnNext() {
    // The flag guards the method itself, while the disabled button below stops presses on screen.
    // Both stay set until OnStart.
    if (_waitingNext) return;  // one press per wave
    _waitingNext = true;
    if (platform::Button* next = nextButton.Get()) next->interactable = false;
    StartCoroutine(NextSequence(platform::Ref<BottomView>(this)));
}

// Takes a Ref instead of using this, because the wait can last many frames and the bar may be
// destroyed meanwhile. The panels are closed before the wait, so they do not stay open while roles
// finish moving.
platform::Coroutine BottomView::NextSequence(platform::Ref<BottomView> self) {
    if (BottomView* bar = self.Get()) bar->Clear();
    // A missing RoleMgr ends the wait too, otherwise the sequence would hang with no roles to
    // become idle.
    co_await platform::Until{[] {
        const RoleMgr* mgr = RoleMgr::GetMe();
        return !mgr || mgr->IsRolesAllIdle();
    }};
    // If the bar went away during the wait, the game state must not be moved on in its name.
    if (!self) co_return;
    if (GameStateController* game = AttackRoles::GameMachine()) game->NextState(true, -1);
}

}  // namespace game
