/*
 * Drives one card-group tile in two roles told apart by isOther2: a tile of the deck screen that
 * opens and closes its cards, or a slot of the swap panel that receives a group. Init fills the
 * tile from a group row, and a tap arrives in OnButton, which has the owning DeckView clear the
 * screen before this tile opens. OnChangeCardGroup fills the panel with slot tiles carrying the
 * chosen group; a tap on one runs Swap, which edits the profile's deck, redraws the screen and
 * saves.
 */
#include "ui/menu/deck/DeckItemView.h"

#include "data/DataMgr.h"
#include "data/records/CardTables.h"
#include "frame/Utils.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/RoleShower.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/deck/DeckRules.h"
#include "ui/menu/deck/DeckView.h"
#include "ui/menu/deck/RoleListItemView.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
template <class T>
Ref<T> Part(GameObject& root, const char* name) {
    // A missing child or component gives an empty Ref instead of an error, which is why the
    // methods below test Get() before each use.
    platform::Transform* t = root.transform().Find(name);
    return Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

// The row a tile stands in.
GameObject* RowOf(DeckItemView& item) { return item.gameObject().parentObject(); }
}  // namespace

void DeckItemView::Awake() {
    GameObject& self = gameObject();
    roleList = Part<RoleListItemView>(self, "roleList");
    if (platform::Transform* mark = self.transform().Find("choose")) choose = Ref<GameObject>(&mark->gameObject());
    roleImage = Part<platform::Image>(self, "roleImage");
    roleText = Part<platform::Text>(self, "Text");
    button2 = Part<platform::Button>(self, "Button");
    // Must be set before Init, which hands it on to the card list.
    material = RoleShower::GrayMaterial;
    if (auto* own = self.GetComponent<platform::Button>()) {
        button = Ref<platform::Button>(own);
        own->onClick.AddListener(Life(), [this] { OnButton(); });
    }
    if (platform::Button* swap = button2.Get()) swap->onClick.AddListener(Life(), [this] { OnChangeCardGroup(); });
}

void DeckItemView::Init(std::shared_ptr<const data::ListData> data) {
    listData = std::move(data);
    // With null data the tile keeps its former picture and name but no longer has a group, so Swap
    // and OnChangeCardGroup refuse to act on it.
    if (!listData) return;
    if (RoleListItemView* list = roleList.Get()) list->Init(*listData, material);
    if (platform::Image* picture = roleImage.Get()) picture->sprite = "Images/Role/" + listData->path_image;
    if (platform::Text* name = roleText.Get()) name->text = listData->string_name;
    const data::GameData* profile = data::CurrentProfile();
    // Without a profile the group counts as locked.
    ShowLocked(!profile || !DeckRules::AllUnlocked(*profile, *listData));
}

void DeckItemView::ShowLocked(bool locked) {
    // Grey is only a look: the swap button still takes taps, and OnChangeCardGroup checks the
    // unlocks again and shows the tip.
    if (platform::Image* picture = roleImage.Get()) picture->gray = locked;
    if (platform::Button* swap = button2.Get())
        if (auto* face = swap->gameObject().GetComponent<platform::Image>()) face->gray = locked;
}

// Leaves the row's height alone; DeckView::Clear resets that together with the tiles.
void DeckItemView::Unselect() {
    isSelect = false;
    if (RoleListItemView* list = roleList.Get()) list->gameObject().SetActive(false);
    SetShown(choose.Get(), false);
    if (platform::Button* swap = button2.Get()) swap->gameObject().SetActive(false);
}

void DeckItemView::OnButton() {
    if (isOther2) {
        Swap();
        return;
    }
    // Read before Clear, which unselects this tile too. Without the saved value a second tap would
    // reopen the tile instead of closing it.
    const bool wasSelected = isSelect;
    DeckView* deck = deckView.Get();
    if (deck) deck->Clear();
    isSelect = !wasSelected;
    if (RoleListItemView* list = roleList.Get()) list->gameObject().SetActive(isSelect);
    SetShown(choose.Get(), isSelect);
    if (isSelect) {
        if (isOther)
            if (platform::Button* swap = button2.Get()) swap->gameObject().SetActive(true);
        // The row makes room for the cards below the tiles.
        if (GameObject* row = RowOf(*this))
            if (auto* rect = row->GetComponent<platform::UiRect>()) rect->SetSizeDelta(DeckView::kOpenRowSize);
    }
    // Comes last, after the row sizes and the visible parts have changed.
    if (deck) Utils::ReShow(&deck->gameObject().transform());
}

void DeckItemView::OnChangeCardGroup() {
    const data::GameData* profile = data::CurrentProfile();
    if (!listData || !profile || !DeckRules::AllUnlocked(*profile, *listData)) {
        TipView::CreateTipNoClass("需要全部解锁");
        return;
    }
    GameObject* panel = TipView::CreateUnderRoot(kSwapPanel);
    if (!panel) return;
    panel->name = kSwapPanelName;
    platform::Transform* box = panel->transform().childCount() > 0 ? panel->transform().GetChild(0) : nullptr;
    platform::Transform* content = box && box->childCount() > 0 ? box->GetChild(0) : nullptr;
    if (!content) return;
    // The deck's two rows once more, every tile a slot the chosen group can take.
    DeckView* deck = deckView.Get();
    // The slots show the deck as it stands when the panel opens.
    const auto slots = DeckRules::CurrentDeck(*profile);
    for (int r = 0; r < 2; ++r) {
        GameObject* row = platform::Prefabs::Instantiate(DeckView::rowPrefab, content);
        if (!row) continue;
        const auto items = DeckView::Items(row);
        for (int place = 0; place < static_cast<int>(items.size()); ++place) {
            DeckItemView* target = items[static_cast<size_t>(place)];
            // Rows are numbered one after the other: row 1, place 2 is slot 1 * 4 + 2 = 6.
            const int slot = r * DeckRules::kRowLength + place;
            if (slot >= static_cast<int>(slots.size())) {
                // A deck shorter than the tiles has no entry to replace here, so the tile is
                // hidden.
                target->gameObject().SetActive(false);
                continue;
            }
            target->deckView = Ref<DeckView>(deck);
            target->index = slot;
            target->Init(data::DataMgr::GetCardGroupData(slots[static_cast<size_t>(slot)]));
            target->Unselect();
            target->isOther2 = true;
            // Init has just set listData to the group now in the slot, for the picture and name.
            // Replacing it afterwards keeps that look while Swap reads the chosen group; in the
            // reverse order Init would overwrite the choice.
            target->listData = listData;
        }
    }
    platform::Prefabs::Instantiate(kCloseTip, content);
    Utils::ReShow(&panel->transform());
}

void DeckItemView::Swap() {
    data::GameData* profile = data::CurrentProfile();
    if (!profile || !listData) return;
    // On a panel tile, index is the slot to fill and listData the group going in, not the one
    // pictured.
    DeckRules::Swap(*profile, index, listData->id);
    if (GameObject* panel = GameObject::Find(kSwapPanelName)) GameObject::Destroy(panel);
    if (DeckView* deck = deckView.Get()) deck->Init();
    // Recomputed after the deck has changed and before the profile is saved.
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    SaveMenuProfile();
}

DeckItemView* DeckItemView::Build(platform::Transform* parent, platform::Vec2 position, DeckView* deck) {
    platform::Image* face = MakeImage(parent, "Item", {160, 190}, position, UiPalette::ButtonAlt());
    GameObject& root = face->gameObject();
    root.AddComponent<platform::Button>();
    platform::Transform* t = &root.transform();
    // The mark, picture and name ignore raycasts so that taps on them reach the tile's own button.
    MakeImage(t, "choose", {170, 200}, {0, 0}, platform::Color::Rgb(0xFFE08A, 90))->raycastTarget = false;
    platform::Image* picture = MakeImage(t, "roleImage", {120, 120}, {0, 22}, platform::Color::White());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    MakeText(t, "Text", "", {160, 40}, {0, -62}, 26, UiPalette::Title())->raycastTarget = false;
    platform::Image* focus = MakeImage(t, "Focus", {24, 24}, {66, 81}, platform::Color::Rgb(0xE5483B));
    focus->raycastTarget = false;
    focus->gameObject().SetActive(false);
    // The cards show below the row, centred under it whatever the tile's place.
    RoleListItemView::Build(t, {-position.x, -190});
    MakeButton(t, "Button", "替换", {120, 48}, {0, 22}, UiPalette::Button());
    // Added after the children, which Awake looks up by name.
    auto* item = root.AddComponent<DeckItemView>();
    item->deckView = Ref<DeckView>(deck);
    item->Unselect();
    return item;
}

}  // namespace game
