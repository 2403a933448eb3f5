/*
 * Ties the template names of the deck screen to the functions that build them, so that other code
 * can make the panels by name. RegisterDeckPanels has to run before MainView builds its pages: a
 * tab whose template name is not registered by then gets an empty page instead.
 */
#include "ui/menu/deck/Register.h"

#include "platform/SceneManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiRect.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/UiKit.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/deck/DeckItemView.h"
#include "ui/menu/deck/DeckView.h"
#include "ui/menu/deck/UpgradeView.h"

namespace game {

namespace {
// The swap panel: a backdrop that closes on a tap, holding the column the deck's rows are copied into.
platform::GameObject* BuildSwapPanel(platform::Transform* parent) {
    // The root carries the name in kSwapPanelName, while RegisterDeckPanels files the template
    // under kSwapPanel, so a change to one constant does not carry over to the other.
    platform::GameObject* root = MakeFill(parent, DeckItemView::kSwapPanelName);
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<BackClickClose>();
    platform::GameObject* column = MakeRect(&back->transform(), "Content", {720, 600}, {0, 100});
    auto* layout = column->AddComponent<platform::VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = platform::TextAnchor::UpperCenter;
    // The height follows the rows put into the column, so the 600 above is only a starting value:
    // two rows 200 high with the spacing of 12 need 412.
    column->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    return root;
}

platform::GameObject* BuildCloseTip(platform::Transform* parent) {
    return &MakeText(parent, "closeTip", "点击空白处关闭", {700, 50}, {0, 0}, 28, UiPalette::Body())->gameObject();
}
}  // namespace

void RegisterDeckPanels() {
    using platform::Prefabs;
    Prefabs::Register(kDeckPanelTemplate, DeckView::BuildTemplate);
    Prefabs::Register(DeckView::rowPrefab, DeckView::BuildRow);
    Prefabs::Register(DeckItemView::kSwapPanel, BuildSwapPanel);
    Prefabs::Register(DeckItemView::kCloseTip, BuildCloseTip);
    Prefabs::Register(UpgradeView::kTemplate, UpgradeView::BuildTemplate);
}

}  // namespace game
