#pragma once
// The bottom bar of the battle screen.
//
// It draws the run's silver coins (spent in the shop; not the profile's gold),
// the count of role cards against the places on the board and the board
// level, and holds the next button that ends the buying phase. The coins and
// levels belong to the current run (data::RunModel); the bar's operations of
// the same names forward to it and the bar redraws when the run tells it of a
// change. The shop, the card list and the artifact offer open from it; they
// are built on top of this bar and reach it through the operations below.
#include <memory>
#include <string>

#include "data/Camp.h"
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"
#include "platform/Slot.h"
#include "skills/income/Income.h"

namespace platform {
class Text;
class Button;
class GameObject;
}  // namespace platform

namespace game::data {
struct RoleData;
}

namespace game {

class ShopView;
class CardGroupView;
class ArtifactView;

// The role detail panel as the bar and its panels reach it (the panel binds itself while it lives).
class IRoleDetail {
public:
    virtual ~IRoleDetail() = default;
    // Opens the panel for a card (a tap on a card entry or a shop offer outside its buttons).
    virtual void OpenCard(const std::shared_ptr<data::RoleData>& record) = 0;
    // Whether the panel is open.
    [[nodiscard]] virtual bool IsOpen() const = 0;
};

class BottomView : public MonoSingletonInPrefab<BottomView>, public skill::ISilverCounter {
    WK_CLASS_NAME(BottomView)

public:
    // Shows `coin`.
    platform::Ref<platform::Text> goldText;
    // Cards against places.
    platform::Ref<platform::Text> countText;
    // Ends the buying phase.
    platform::Ref<platform::Button> nextButton;
    // Price of the next board level.
    platform::Ref<platform::Text> goldLevelText;
    // The level-up button's object (hidden at level 5).
    platform::Ref<platform::GameObject> levelButton;
    // The level-up button (raises the board at once while no level-up view exists).
    platform::Ref<platform::Button> levelUpButton;
    // The shop panel and the button that opens it; the bar builds both when the scene gives none.
    platform::Ref<ShopView> shop;
    platform::Ref<platform::Button> shopButton;
    // The card list and the button that opens it; the bar builds both when the scene gives none.
    platform::Ref<CardGroupView> cardGroup;
    platform::Ref<platform::Button> groupButton;
    // The pause button: opens the pause menu (give up, back to the battle, settings).
    platform::Ref<platform::Button> pauseButton;
    // The artifact offer and the button that reopens it while the offer holds cards.
    platform::Ref<ArtifactView> artifact;
    platform::Ref<platform::Button> artifactButton;
    // Highlight of the shop button, shown until the player buys in the wave.
    platform::Ref<platform::GameObject> shopSelect;
    // While true, clicks on roles of the board are ignored.
    static inline bool isNotClick = false;
    // The role detail panel.
    static inline platform::Slot<IRoleDetail> roleDetail;

    // Silver coins of the run (0 outside one).
    [[nodiscard]] int coin() const;

    void Awake() override;
    // Registers the ticks, wires the next button and starts drawing the current run.
    void Start() override;

    // The player's board level + 1 (at most the board table's top level); the wall gains the new level's
    // health (Scene::AddLevel).
    void AddLevel();
    // The level-up price, or no level-up button at the top level.
    void ShowLevel();
    // The run's coins += gold (negative to take); the bar redraws them.
    void AddGold(int gold);
    void ShowGold();
    // Cards against places, the cards in red when there are more than places.
    void ShowCount();
    // The level-up button: opens the level-up view, whose confirm raises the board (OnLevelUp).
    void OnUpgrade();
    // The pause button: opens the pause menu.
    void OnClose();
    // Closes every panel and opens the first tutorial page.
    void OnGuide();
    // Pays the current level's price and raises the board; the neutral roles on the newly opened cells
    // join the player. False (with the tip "银币不足") when the coins are short, or at the top level.
    bool OnLevelUp();
    // Closes the other panels and opens the shop.
    void OnShop();
    // The card list button: closes the other panels, opens the card list and refreshes its entries.
    void OnGroup();
    // Closes the other panels and opens the artifact offer.
    void OnArtifact();
    // Whether a panel (the shop, the card list, the artifact offer, the role detail panel) or the
    // level-up view is open, so board roles ignore clicks.
    [[nodiscard]] bool IsSelect() const;
    // Closes the shop, the card list and the artifact offer.
    void Clear();
    // A new wave: the artifact offer is built for the wave and the shop rolls again unless locked;
    // the artifact offer opens after a boss wave (`isAward`), the shop otherwise; the next button can be
    // used again; coins and count shown.
    void OnStart(bool isAward);
    // The next button: closes the panels, waits until every role stands, then moves the game machine on.
    void OnNext();
    // The run's board level of the player's side (Blue) or the enemy side (any other camp).
    [[nodiscard]] int GetMapLevel(Camp camp) const;
    void SetMapLevel(Camp camp, int level);

    // Where the income coins fly: the gold text; their picture: the battle scene's.
    platform::Transform* CoinTarget() override;
    std::string CoinPicture(int size) override;

private:
    // At the battle's set-up: the stage's opening dialogue the first time it is played, else the tutorial
    // once the curtain has lifted while it has not been offered.
    void OpenStageStory();
    static platform::Coroutine NextSequence(platform::Ref<BottomView> self);
    // The artifact button shows while the offer holds cards.
    void ShowArtifactButton();
    // Listens to the current run and the battle scene for as long as the bar lives, and draws them once.
    void DrawRun();

    bool _waitingNext = false;
};

}  // namespace game
