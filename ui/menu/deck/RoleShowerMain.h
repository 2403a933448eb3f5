#pragma once
// The role detail panel of the main menu: the battle's panel (RoleShower) shown for a card of the player's
// collection, with the card's level-up button in place of the removal and without the artifact line.
//
// The values are the role's at the player's card level. The level-up button is grey unless the card has a
// next level and enough copies for it; tapping it opens the level-up panel (UpgradeView) when a next level
// exists, else tips "已升至最高级".
#include "frame/ClassName.h"
#include "ui/battle/display/RoleShower.h"

namespace game {

class RoleShowerMain : public RoleShower {
    WK_CLASS_NAME(RoleShowerMain)

public:
    // The level-up button's object name.
    static constexpr const char* kUpgradeButton = "Upgrade";

    // The battle panel's set-up, and the level-up button bound to OnButton.
    void Awake() override;
    // Fills and shows the panel for a card's record (`hero` is always null in the menu).
    void Init(const data::RoleRecord& data, Hero* hero) override;
    // Opens the level-up panel for the shown role and closes this one, or tips "已升至最高级".
    void OnButton() override;

    // The scene's detail panel: the existing one, else one built under the interface root.
    static RoleShower* Ensure();
    // Builds the panel under `parent`.
    static RoleShowerMain* Build(platform::Transform* parent);
};

}  // namespace game
