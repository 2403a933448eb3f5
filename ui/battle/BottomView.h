#pragma once
// The bottom bar of the battle screen.
//
// It holds the battle's silver coins (spent in the shop; not the profile's
// gold), the count of role cards against the places on the board, the board
// level of both sides, and the next button that ends the buying phase. The
// shop, the card list and the artifact offer open from it; they are built on
// top of this bar and reach it through the operations below.
#include <functional>
#include <memory>
#include <string>

#include "data/Camp.h"
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"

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

class BottomView : public MonoSingletonInPrefab<BottomView> {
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
    // Silver coins of the battle.
    int coin = 10;
    // Opens the role detail panel for a card (set by that panel; a tap on a card entry or a shop offer
    // outside its buttons calls it).
    static inline std::function<void(const std::shared_ptr<data::RoleData>&)> openRoleDetail;
    // Whether the role detail panel is open (set by that panel; IsSelect asks it).
    static inline std::function<bool()> roleDetailOpen;

    void Awake() override;
    // Registers the ticks and wires the next button.
    void Start() override;
    void OnDestroy() override;

    // Gives the player's wall its built-in skills and raises the board to level 1 (once, at battle start).
    void Init();
    // The player's board level + 1 (at most 5); the wall gains the new level's health.
    void AddLevel();
    // The level-up price, or no level-up button at level 5.
    void ShowLevel();
    // coin += gold (negative to take), shown.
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
    // The board level of the player's side (Blue) or the enemy side (any other camp).
    [[nodiscard]] int GetMapLevel(Camp camp) const;
    void SetMapLevel(Camp camp, int level);

    // The board level of a camp through the bar of the running scene (1 without one).
    [[nodiscard]] static int MapLevelOf(Camp camp);

private:
    // At the battle's set-up: the stage's opening dialogue the first time it is played, else the tutorial
    // once the curtain has lifted while it has not been offered.
    void OpenStageStory();
    static platform::Coroutine NextSequence(platform::Ref<BottomView> self);
    // The artifact button shows while the offer holds cards.
    void ShowArtifactButton();

    int _mapLevelBlue = 0;
    int _mapLevelRed = 0;
    bool _waitingNext = false;
};

}  // namespace game
