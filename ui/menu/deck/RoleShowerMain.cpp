/*
 * Adapts the battle's role panel to the menu, where it shows a card of the collection and leads on
 * to its level-up. Build takes the shared layout and turns the removal button into the upgrade
 * button, which Awake then finds by its new name. Init keeps the record that OnButton reads later,
 * so a tap before the first filled Init does nothing.
 */
#include "ui/menu/deck/RoleShowerMain.h"

#include "data/profile/CardProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/result/CardView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/deck/UpgradeView.h"

namespace game {

using platform::GameObject;

namespace {
data::CardProgress ProgressOf(const data::RoleData& role) {
    // The profile is read on each call, so a level gained since the panel was filled counts at the
    // next tap.
    const data::GameData* profile = data::CurrentProfile();
    return profile ? data::CardProgress::Of(*profile, role.id) : data::CardProgress{};
}
}  // namespace

void RoleShowerMain::Awake() {
    RoleShower::Awake();
    button = FindDeepComponent<platform::Button>(gameObject(), kUpgradeButton);
    if (platform::Button* b = button.Get()) b->onClick.AddListener(Life(), [this] { OnButton(); });
}

void RoleShowerMain::Init(const data::RoleRecord& data, Hero*) {
    if (!data) return;
    roleData = data;
    OpenNode();
    ShowTags(*data);
    if (platform::Text* skills = skillText.Get()) skills->text = SkillText(*data);
    if (platform::Image* back = rareImage.Get()) back->color = CardView::RareColor(data->int_rare);
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + data->path_image;
    if (platform::Text* name = nameText.Get()) name->text = data->string_name;
    SetLabel(attText, std::to_string(data->int_att), platform::Color::White());
    SetLabel(coinText, std::to_string(data->int_coin), platform::Color::White());
    ShowClassText(data->id);
    // The parent is hidden rather than the text, which takes the whole artifact line out of the
    // panel.
    if (platform::Text* artifacts = artifactText.Get())
        if (GameObject* line = artifacts->gameObject().parentObject()) line->SetActive(false);
    if (platform::Button* upgrade = button.Get()) {
        upgrade->gameObject().SetActive(true);
        // Grey is only a look and does not stop the tap. A card with a next level but too few
        // copies still gets to UpgradeView, which checks the copies itself.
        if (auto* face = upgrade->gameObject().GetComponent<platform::Image>())
            face->gray = !ProgressOf(*data).CanLevelUp();
    }
    RebuildLater();
}

void RoleShowerMain::OnButton() {
    if (!roleData) return;
    if (ProgressOf(*roleData).AtHighestLevel()) {
        TipView::CreateTipNoClass("已升至最高级");
        return;
    }
    // The level-up panel takes the record before this panel closes.
    UpgradeView::Open(roleData);
    Close();
}

RoleShower* RoleShowerMain::Ensure() {
    // Null comes back only when there is neither a panel nor an interface root to build one under.
    if (RoleShower* panel = GetMe()) return panel;
    platform::Transform* root = UiMgr::Root();
    return root ? Build(root) : nullptr;
}

RoleShowerMain* RoleShowerMain::Build(platform::Transform* parent) {
    GameObject* root = BuildLayout(parent);
    root->name = "RoleShowerMain";
    // The removal button of the battle's layout becomes the level-up button.
    if (GameObject* remove = FindDeep(*root, "Remove")) {
        // The rename has to come before the component is added below, because Awake looks the
        // button up by kUpgradeButton.
        remove->name = kUpgradeButton;
        if (platform::Text* label = FirstText(*remove)) label->text = "升级";
        if (GameObject* price = FindDeep(*remove, "text")) price->SetActive(false);
        if (platform::Text* label = FirstText(*remove)) {
            // With the price hidden, the label is centred and given the space of the button.
            label->rectTransform().SetAnchoredPosition({0, 0});
            label->rectTransform().SetSizeDelta({240, 76});
        }
    }
    return root->AddComponent<RoleShowerMain>();
}

}  // namespace game
