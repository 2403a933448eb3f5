/*
 * Builds the role card tile, shows the player's progress on it and grants drawn cards. Build adds
 * the button and the named children before the component, since Awake collects both; Init then
 * fills them from the role record and the profile's card. Init leaves the button disabled, so a
 * screen that wants taps enables it afterwards, and OnButton passes on the record that Init
 * stored. For rewards, GrantCards runs first and its list of new ids goes to ShowCardTiles,
 * because after the grant the cards no longer count as untouched.
 */
#include "ui/battle/result/CardView.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/profile/CardProgress.h"
#include "data/profile/CurrentProfile.h"
#include "data/profile/GameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/RoleShower.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
constexpr float kBarWidth = 110;
constexpr float kBarHeight = 20;  // the count on it keeps inside

// The face colours of the rarities 1 to 5.
platform::Color RareFace(int rare) {
    // Rarity 1 shares the grey default with values outside the range, so RareColor gives a colour
    // for any number.
    switch (rare) {
        case 2: return platform::Color::Rgb(0x3A6B45);
        case 3: return platform::Color::Rgb(0x2F5F7A);
        case 4: return platform::Color::Rgb(0x5B4A8C);
        case 5: return platform::Color::Rgb(0x8A6424);
        default: return platform::Color::Rgb(0x56606E);
    }
}
}  // namespace

void CardView::Awake() {
    GameObject& self = gameObject();
    // Filled in rising order so that rarity r sits at index r - 1, which is how Init reads it.
    for (int rare = 1; rare <= 5; ++rare) rareBacks.push_back(RareColor(rare));
    rareImage = FindDeepComponent<platform::Image>(self, "Image");
    image = FindDeepComponent<platform::Image>(self, "Picture");
    nameText = FindDeepComponent<platform::Text>(self, "Name");
    bar = FindDeepComponent<platform::Image>(self, "Fill");
    barText = FindDeepComponent<platform::Text>(self, "BarText");
    levelText = FindDeepComponent<platform::Text>(self, "Level");
    countText = FindDeepComponent<platform::Text>(self, "Count");
    newText = FindDeep(self, "New");
    // The button is sought on the tile's own object, not among its children. A tile without one
    // still shows its card but never opens the detail panel.
    if (auto* b = self.GetComponent<platform::Button>()) {
        button = Ref<platform::Button>(b);
        b->onClick.AddListener(Life(), [this] { OnButton(); });
    }
}

data::RoleRecord CardView::Init(const std::string& id, int count) {
    _id = id;
    // Kept in a member because OnButton needs it later. A null record makes the name fall back to
    // the id and leaves picture and face unchanged.
    roleData = data::DataMgr::GetRoleData(id, -1);
    if (platform::Text* t = nameText.Get()) t->text = roleData ? roleData->string_name : id;
    if (roleData) {
        if (platform::Image* p = image.Get()) p->sprite = "Images/Role/" + roleData->path_image;
        const int rare = roleData->int_rare;
        // The range test protects the index: rarity 5 reads element 4, while 0 or 6 would read
        // outside the list, so the face keeps its colour then.
        if (platform::Image* f = rareImage.Get(); f && rare >= 1 && rare <= static_cast<int>(rareBacks.size()))
            f->color = rareBacks[static_cast<size_t>(rare - 1)];
    }
    // The progress of the player's card toward its next level.
    const data::GameData* profile = data::CurrentProfile();
    // The card is null when there is no profile, no card list or no entry for the id; the progress
    // is still computed from that null and the rarity, with 0 for an unknown role.
    const data::CardData* card = profile && profile->cards ? profile->cards->Get(id) : nullptr;
    const auto progress = data::CardProgress::Of(card, roleData ? roleData->int_rare : 0);
    if (platform::Text* t = barText.Get()) t->text = progress.CountText();
    if (platform::Text* t = levelText.Get()) t->text = progress.LevelText();
    if (platform::Image* fill = bar.Get()) {
        // Limits the fill to the track, for a player may hold more copies than the next level
        // needs: 7 of 5 would be 1.4 and is drawn full. A fill of 0.4 makes the bar 110 * 0.4 = 44
        // wide.
        fill->fillAmount = std::clamp(progress.Ratio(), 0.0f, 1.0f);
        // A plain bar has no picture to cut: its width follows the fill.
        fill->rectTransform().Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {kBarWidth * fill->fillAmount, kBarHeight});
    }
    SetCount(count);
    // Must come after SetCount, which always switches the label on; the other way round, a count
    // of 0 would show as "X0".
    if (platform::Text* t = countText.Get()) t->gameObject().SetActive(count > 0);
    // Every Init disables the button again, so a screen that refills a tile has to enable it anew.
    if (platform::Button* b = button.Get()) b->interactable = false;
    return roleData;
}

// Shows the label for any number, 0 included; only Init hides it.
void CardView::SetCount(int n) {
    cardCount = n;
    if (platform::Text* t = countText.Get()) {
        t->text = "X";
        t->text += std::to_string(n);
        t->gameObject().SetActive(true);
    }
}

void CardView::ShowNew(bool isNew) {
    if (GameObject* o = newText.Get()) o->SetActive(isNew);
}

// Does nothing when no detail panel exists or when the last Init found no record.
void CardView::OnButton() {
    if (RoleShower* panel = RoleShower::GetMe(); panel && roleData) panel->Init(roleData, nullptr);
}

platform::Color CardView::RareColor(int rare) { return RareFace(rare); }

// A card absent from the profile's list is not reported as new, and neither is one with a level
// but no copies.
bool CardView::IsNewCard(const std::string& id) {
    const data::GameData* profile = data::CurrentProfile();
    const data::CardData* card = profile && profile->cards ? profile->cards->Get(id) : nullptr;
    return card && card->count == 0 && card->level == 0;
}

// The columns stand at -195, -65, 65 and 195, centred on 0. Index 6 is column 2 of row 1: x = 65,
// y = -85.
platform::Vec2 TileGridPosition(int index) {
    return {-195.0f + 130.0f * static_cast<float>(index % 4), 85.0f - 170.0f * static_cast<float>(index / 4)};
}

CardView* CardView::Build(platform::Transform* parent, const std::string& name, platform::Vec2 position) {
    GameObject* root = MakeRect(parent, name, {120, 160}, position);
    // Added before CardView so that Awake finds it, and disabled from the start, so a tile that
    // never gets an Init does not react either.
    root->AddComponent<platform::Button>()->interactable = false;
    platform::Image* back = MakeImage(&root->transform(), "Image", {120, 160}, {0, 0}, RareFace(1));
    MakeImage(&back->transform(), "Picture", {96, 96}, {0, 14}, platform::Color::White())->raycastTarget = false;
    MakeText(&root->transform(), "Name", "", {120, 30}, {0, -46}, 22);
    MakeText(&root->transform(), "Level", "", {70, 26}, {-24, 68}, 18, UiPalette::Body());
    platform::Image* track =
        MakeImage(&root->transform(), "Bar", {kBarWidth, kBarHeight}, {0, -68}, platform::Color::Rgb(0x1E2533));
    track->raycastTarget = false;
    // The fill and its text are children of the track and move with it; Awake reaches them because
    // its search goes below the direct children.
    platform::Image* fill =
        MakeImage(&track->transform(), "Fill", {kBarWidth, kBarHeight}, {0, 0}, platform::Color::Rgb(0x53B96A));
    fill->raycastTarget = false;
    MakeText(&track->transform(), "BarText", "", {kBarWidth, kBarHeight}, {0, 0}, 16)->raycastTarget = false;
    MakeText(&root->transform(), "Count", "", {60, 30}, {30, -16}, 22, UiPalette::Title());
    MakeText(&root->transform(), "New", "NEW", {56, 26}, {32, 68}, 18, UiPalette::Title())->gameObject().SetActive(false);
    return root->AddComponent<CardView>();
}

std::vector<std::string> GrantCards(const data::OrderedMap<std::string, int>& roles) {
    std::vector<std::string> fresh;
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return fresh;
    for (const auto& [id, n] : roles) {
        // The untouched test has to precede AddCard for the same id, or the first grant of a card
        // would go unmarked.
        if (CardView::IsNewCard(id)) fresh.push_back(id);
        profile->AddCard(id, n);
    }
    // Rebuilt once, after the last card, so the pool reflects the whole grant.
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    return fresh;
}

void ShowCardTiles(platform::GameObject* holder, const data::OrderedMap<std::string, int>& roles, int factor,
                   const std::vector<std::string>& newRoles) {
    if (!holder) return;
    for (const auto& child : holder->children()) platform::GameObject::Destroy(child.get());
    int index = 0;
    for (const auto& [id, n] : roles) {
        // Slots are handed out in the map's order, starting again at 0 on each call.
        CardView* tile = CardView::Build(&holder->transform(), "Card", TileGridPosition(index++));
        tile->Init(id, n * factor);
        tile->ShowNew(std::find(newRoles.begin(), newRoles.end(), id) != newRoles.end());
    }
}

}  // namespace game
