/*
 * Fills a popup with one switch per card group of a roll and turns on the group the profile
 * raises. Create looks up the roll, instantiates the registered template and passes the roll to
 * Init, which puts the items into the toggle group on the node that Awake found. A click is
 * handled by the ListChooseItem itself, so no selection is kept here.
 */
#include "ui/menu/mall/ListChoose.h"

#include "data/DataMgr.h"
#include "data/records/RollTables.h"
#include "frame/Utils.h"
#include "platform/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/mall/ListChooseItem.h"
#include "ui/menu/mall/MallRules.h"

namespace game {

using platform::GameObject;

void ListChoose::Awake() {
    content = FindDeep(gameObject(), "content");
}

// Empties the holder first, so a repeated call does not add a second set of switches. Without a
// holder or a profile it leaves the popup as it is.
void ListChoose::Init(const data::CardRollData& roll) {
    GameObject* holder = content.Get();
    data::GameData* profile = data::CurrentProfile();
    if (!holder || !profile) return;
    for (const auto& child : holder->children()) GameObject::Destroy(child.get());
    auto* group = holder->GetComponent<platform::ToggleGroup>();
    // Called before the loop because it also stores a default: with no choice in the profile yet,
    // the roll's first group becomes the choice and its switch starts on.
    const std::string raised = MallRules::EnsureRateUp(*profile, roll);
    if (roll.map_list)
        for (const auto& [listId, flag] : *roll.map_list) {
            GameObject* object = platform::Prefabs::Instantiate(togglePrefab, &holder->transform());
            if (auto* item = object ? object->GetComponent<ListChooseItem>() : nullptr)
                item->Init(roll.id, listId, group, listId == raised);
        }
    Utils::ReShow(&gameObject().transform());
}

ListChoose* ListChoose::Create(const std::string& rollId) {
    const auto roll = data::DataMgr::GetCardRollData(rollId);
    if (!roll) return nullptr;
    GameObject* object = TipView::CreateUnderRoot(kTemplate);
    ListChoose* chooser = object ? object->GetComponent<ListChoose>() : nullptr;
    if (chooser) chooser->Init(*roll);
    return chooser;
}

GameObject* ListChoose::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "ListChoose");
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<BackClickClose>();
    platform::Image* box = MakeImage(&back->transform(), "Box", {580, 760}, {0, 0}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(box->gameObject());
    MakeText(&box->transform(), "Title", "选择概率提升的卡组", {520, 60}, {0, 330}, 34, UiPalette::Title());
    GameObject* list = MakeRect(&box->transform(), "content", {520, 600}, {0, -40});
    auto* column = list->AddComponent<platform::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = platform::TextAnchor::UpperCenter;
    // Has to sit on the "content" node, where Init looks for the group it hands to each item.
    list->AddComponent<platform::ToggleGroup>();
    root->AddComponent<ListChoose>();
    return root;
}

}  // namespace game
