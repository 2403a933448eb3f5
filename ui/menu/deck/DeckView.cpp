/*
 * Lays out the deck screen and keeps it in step with the profile. BuildTemplate creates the object
 * tree, Awake finds its parts by path, binds the deck switches and makes rows for the groups
 * outside the deck, and Init redraws everything from the profile's current deck. Init may run
 * again at any time: a deck switch calls it after changing curGroupId, and a tile calls it after a
 * swap. Tiles call back through their deckView reference, so each row the screen gains needs that
 * reference set.
 */
#include "ui/menu/deck/DeckView.h"

#include <string>

#include "data/DataMgr.h"
#include "data/records/CardTables.h"
#include "frame/Utils.h"
#include "platform/SceneManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "kit/framework/UiKit.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/deck/DeckItemView.h"
#include "ui/menu/deck/DeckRules.h"
#include "ui/menu/deck/RoleShowerMain.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// Decks the screen offers a switch for.
constexpr int kDecks = 3;

// Accepts a path of child names separated by slashes and returns null when a step of it is
// missing.
GameObject* Child(GameObject& root, const char* path) {
    platform::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Shows the group `id` (or hides the tile when the id names no group).
void ShowGroup(DeckItemView& item, std::shared_ptr<const data::ListData> group, int index, bool isOther) {
    // A hidden tile still gets its index and flags, but Init is skipped, so it keeps the group it
    // showed before.
    item.gameObject().SetActive(group != nullptr);
    item.index = index;
    item.isOther = isOther;
    item.isOther2 = false;
    if (group) item.Init(std::move(group));
}
}  // namespace

void DeckView::Awake() {
    GameObject& self = gameObject();
    row1 = Ref<GameObject>(Child(self, "Scroll/Content/Row1"));
    row2 = Ref<GameObject>(Child(self, "Scroll/Content/Row2"));
    otherContent = Ref<GameObject>(Child(self, "Scroll/Content/otherContent"));
    if (GameObject* bar = Child(self, "Toggles"))
        for (const auto& child : bar->children())
            if (auto* toggle = child->GetComponent<platform::Toggle>()) {
                // The toggle's position among the toggles found is the deck index it selects, so
                // the order of the children in the bar matters.
                const int deck = static_cast<int>(toggles.size());
                toggles.emplace_back(toggle);
                toggle->onValueChanged.AddListener(Life(), [this, deck](bool on) {
                    // Switching decks also turns the former toggle off, and that event must not
                    // select its deck again.
                    if (!on) return;
                    // Set before Init, which reads curGroupId to choose what to draw.
                    if (data::GameData* profile = data::CurrentProfile()) profile->curGroupId = deck;
                    Init();
                });
            }
    // BuildRow creates its tiles with no deck, so the link back to this screen is made here;
    // without it a tap could not clear the other tiles.
    for (GameObject* row : {row1.Get(), row2.Get()})
        for (DeckItemView* item : Items(row)) item->deckView = Ref<DeckView>(this);
    if (GameObject* content = otherContent.Get())
        for (int i = 0; i < DeckRules::OtherRowCount(static_cast<int>(data::DataMgr::cardGroup.size())); ++i)
            if (GameObject* row = platform::Prefabs::Instantiate(rowPrefab, &content->transform())) {
                // Kept in otherRows so that Init can refill the same rows on later redraws.
                otherRows.emplace_back(row);
                for (DeckItemView* item : Items(row)) item->deckView = Ref<DeckView>(this);
            }
    // The screen's role detail panel opens over the whole menu.
    RoleShowerMain::Ensure();
}

// Returns the tiles in child order, which callers use as slot order; a null row gives an empty
// list.
std::vector<DeckItemView*> DeckView::Items(GameObject* row) {
    std::vector<DeckItemView*> items;
    if (row)
        for (const auto& child : row->children())
            if (auto* item = child->GetComponent<DeckItemView>()) items.push_back(item);
    return items;
}

std::vector<GameObject*> DeckView::Rows() const {
    std::vector<GameObject*> rows;
    for (const auto* ref : {&row1, &row2})
        if (GameObject* row = ref->Get()) rows.push_back(row);
    for (const auto& ref : otherRows)
        if (GameObject* row = ref.Get()) rows.push_back(row);
    return rows;
}

// Closes whichever tile is open: rows go back to their closed height and tiles drop their
// selection. OnButton calls this first, so at most one tile stays open after a tap.
void DeckView::Clear() {
    for (GameObject* row : Rows()) {
        if (auto* rect = row->GetComponent<platform::UiRect>()) rect->SetSizeDelta(kRowSize);
        for (DeckItemView* item : Items(row)) item->Unselect();
    }
}

void DeckView::Init() {
    if (showDeckMarker) showDeckMarker(false);
    // Runs before the profile check, so the selection is dropped even when there is no profile to
    // draw from.
    Clear();
    const data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    const int current = profile->curGroupId;
    // An index outside the switches leaves them as they are. The toggle is set without notifying
    // because its listener calls Init, which would start this redraw again.
    if (current >= 0 && current < static_cast<int>(toggles.size()))
        if (platform::Toggle* toggle = toggles[static_cast<size_t>(current)].Get()) toggle->SetIsOnWithoutNotify(true);

    // The deck's slots, then the groups outside it.
    const auto deck = DeckRules::CurrentDeck(*profile);
    // Row 1 and then row 2, so tile i stands for deck entry i, the same numbering the swap panel
    // uses. Tiles past the end of the deck are hidden.
    std::vector<DeckItemView*> slots = Items(row1.Get());
    for (DeckItemView* item : Items(row2.Get())) slots.push_back(item);
    for (size_t i = 0; i < slots.size(); ++i)
        ShowGroup(*slots[i], i < deck.size() ? data::DataMgr::GetCardGroupData(deck[i]) : nullptr,
                  static_cast<int>(i), false);

    // With 12 groups Awake makes one row for the 4 outside a full deck; a deck of 3 leaves 9
    // outside, so the loop below adds two more rows.
    const auto others = DeckRules::Others(*profile);
    // A deck of fewer than eight groups leaves more groups outside than the rows made at creation hold.
    while (otherRows.size() * DeckRules::kRowLength < others.size() && otherContent)
        if (GameObject* row = platform::Prefabs::Instantiate(rowPrefab, &otherContent->transform())) {
            otherRows.emplace_back(row);
            for (DeckItemView* item : Items(row)) item->deckView = Ref<DeckView>(this);
        } else {
            // Without this, a row that cannot be created would keep the loop running forever.
            break;
        }
    if (GameObject* title = Child(gameObject(), "Scroll/Content/OtherTitle")) title->SetActive(!others.empty());
    // Counts tiles across all the rows, and runs on past the last group. With 5 groups outside,
    // the second row shows one tile and hides three, and a third row starts at j = 8 and is hidden
    // whole.
    size_t j = 0;
    for (const auto& ref : otherRows) {
        GameObject* row = ref.Get();
        if (!row) continue;
        row->SetActive(j < others.size());
        for (DeckItemView* item : Items(row)) {
            ShowGroup(*item, j < others.size() ? others[j] : nullptr, static_cast<int>(j), true);
            ++j;
        }
    }
    // Done last, when the rows and tiles have their final visibility.
    Utils::ReShow(&gameObject().transform());
}

// ---- templates -------------------------------------------------------------------------------------------------

GameObject* DeckView::BuildRow(platform::Transform* parent) {
    GameObject* row = MakeRect(parent, "Row", kRowSize, {0, 0});
    // Splits the width into four equal cells. The offsets -1.5, -0.5, 0.5 and 1.5 centre the tiles
    // on the row: a step of 100 gives x = -150, -50, 50 and 150.
    const float step = kRowSize.x / DeckRules::kRowLength;
    for (int place = 0; place < DeckRules::kRowLength; ++place) {
        const platform::Vec2 at{step * (static_cast<float>(place) - 1.5f), -kRowSize.y / 2};
        DeckItemView* item = DeckItemView::Build(&row->transform(), at, nullptr);
        // Tiles hang from the row's top edge, so the row can grow downwards to show a group's cards.
        auto* rect = item->GetComponent<platform::UiRect>();
        // Measured from the top edge, the y of minus half the closed height puts the tile in the
        // middle of a closed row, and it stays there when the row opens.
        rect->Place({0.5f, 1}, {0.5f, 0.5f}, at, rect->sizeDelta());
    }
    return row;
}

// Object names are part of the contract here: Awake and Init find the switches, rows and title by
// these paths, so a renamed object must be renamed there too.
GameObject* DeckView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "DeckView");

    // One switch per deck along the top.
    GameObject* bar = MakeRect(&root->transform(), "Toggles", {700, 70}, {0, 520});
    auto* group = bar->AddComponent<platform::ToggleGroup>();
    for (int deck = 0; deck < kDecks; ++deck) {
        // Switches stand 230 apart around the middle one: x = -230, 0 and 230 for the three decks.
        platform::Image* face = MakeImage(&bar->transform(), "Deck" + std::to_string(deck + 1), {200, 64},
                                          {230.0f * static_cast<float>(deck - 1), 0}, UiPalette::ButtonAlt());
        platform::Image* on = MakeImage(&face->transform(), "On", {200, 64}, {0, 0}, UiPalette::Button());
        on->raycastTarget = false;
        MakeText(&face->transform(), "Text", "卡组" + std::to_string(deck + 1), {200, 64}, {0, 0}, 30)
            ->raycastTarget = false;
        auto* toggle = face->gameObject().AddComponent<platform::Toggle>();
        toggle->targetGraphic = Ref<platform::Graphic>(face);
        toggle->graphic = Ref<platform::Graphic>(on);
        // Lights the first deck as a starting look; Init later sets the switch that matches the
        // profile.
        toggle->SetIsOnWithoutNotify(deck == 0);
        toggle->SetGroup(group);
    }

    // The rows scroll below the switches.
    GameObject* viewport = MakeRect(&root->transform(), "Scroll", {720, 1000}, {0, -20});
    // An invisible image gives the viewport a surface that can receive drags in the gaps between
    // tiles.
    viewport->AddComponent<platform::Image>()->color = platform::Color::Clear();
    GameObject* content = MakeRect(&viewport->transform(), "Content", {720, 1000}, {0, 0});
    // Anchor and pivot both sit at the top edge, so the content grows downwards as its height
    // changes.
    content->GetComponent<platform::UiRect>()->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {720, 1000});
    auto* column = content->AddComponent<platform::VerticalLayoutGroup>();
    column->spacing = 12;
    column->childAlignment = platform::TextAnchor::UpperCenter;
    // Takes the height from the stacked children, so opening a row also lengthens the area that
    // can be scrolled.
    content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    BuildRow(&content->transform())->name = "Row1";
    BuildRow(&content->transform())->name = "Row2";
    MakeText(&content->transform(), "OtherTitle", "未上阵的卡组", {700, 50}, {0, 0}, 30, UiPalette::Title());
    // Starts with no height; its own layout and fitter size it from the rows added at run time,
    // and the outer column stacks it as one block.
    GameObject* others = MakeRect(&content->transform(), "otherContent", {700, 0}, {0, 0});
    auto* otherColumn = others->AddComponent<platform::VerticalLayoutGroup>();
    otherColumn->spacing = 12;
    otherColumn->childAlignment = platform::TextAnchor::UpperCenter;
    others->AddComponent<platform::ContentSizeFitter>()->verticalFit =
        platform::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->AddComponent<platform::ScrollView>();
    scroll->content = Ref<platform::UiRect>(content->GetComponent<platform::UiRect>());

    // Added once the whole tree stands, since Awake looks its parts up by path.
    root->AddComponent<DeckView>();
    return root;
}

}  // namespace game
