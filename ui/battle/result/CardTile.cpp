/*
 * Builds reward tiles, fills them with role data and grants the cards they stand for. Build
 * creates the children under fixed names and adds the component last, so Awake can look the parts
 * up by those names before Init writes to them. The "new" marks depend on order: GrantCards
 * collects the untouched ids while it adds the copies, and its result is then handed to
 * ShowCardTiles, which by itself changes nothing in the profile.
 */
#include "ui/battle/result/CardTile.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// The face colours of the rarities 1 to 5.
platform::Color RareFace(int rare) {
    // Rarity 1 and any value outside 1 to 5 fall to the grey default.
    switch (rare) {
        case 2: return platform::Color::Rgb(0x3A6B45);
        case 3: return platform::Color::Rgb(0x2F5F7A);
        case 4: return platform::Color::Rgb(0x5B4A8C);
        case 5: return platform::Color::Rgb(0x8A6424);
        default: return platform::Color::Rgb(0x56606E);
    }
}
}  // namespace

void CardTile::Awake() {
    GameObject& self = gameObject();
    // A child or component that is not found leaves an empty reference; the methods below test
    // each one before use, so a tile lacking a part still works.
    auto image = [&](const char* name) {
        GameObject* o = FindDeep(self, name);
        return Ref<platform::Image>(o ? o->GetComponent<platform::Image>() : nullptr);
    };
    auto label = [&](const char* name) {
        GameObject* o = FindDeep(self, name);
        return Ref<platform::Text>(o ? o->GetComponent<platform::Text>() : nullptr);
    };
    face = image("Image");
    picture = image("Picture");
    nameText = label("Name");
    countText = label("Count");
    if (GameObject* o = FindDeep(self, "New")) newObj = Ref<GameObject>(o);
}

void CardTile::Init(const std::string& id, int n) {
    _id = id;
    // An id without a record shows the id itself as the name, and the picture and face colour stay
    // as they were. The count is set either way.
    auto role = data::DataMgr::GetRoleData(id, -1);
    if (platform::Text* t = nameText.Get()) t->text = role ? role->string_name : id;
    if (role) {
        if (platform::Image* p = picture.Get()) p->sprite = "Images/Role/" + role->path_image;
        if (platform::Image* f = face.Get()) f->color = RareFace(role->int_rare);
    }
    SetCount(n);
}

void CardTile::SetCount(int n) {
    _count = n;
    if (platform::Text* t = countText.Get()) t->text = "X" + std::to_string(n);
}

void CardTile::ShowNew(bool isNew) {
    if (GameObject* o = newObj.Get()) o->SetActive(isNew);
}

// Both numbers must be 0: a card at level 2 with no copies left is not new. No manager, no profile
// or no entry for the id also gives false.
bool CardTile::IsNewCard(const std::string& id) {
    GameMgr* mgr = GameMgr::Existing();
    const data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    const data::CardData* card = profile && profile->cards ? profile->cards->Get(id) : nullptr;
    return card && card->count == 0 && card->level == 0;
}

// Index 5 is column 1 (5 % 4) of row 1 (5 / 4), which gives x = -195 + 130 = -65 and y = 85 - 170
// = -85.
platform::Vec2 TileGridPosition(int index) {
    return {-195.0f + 130.0f * static_cast<float>(index % 4), 85.0f - 170.0f * static_cast<float>(index / 4)};
}

CardTile* CardTile::Build(platform::Transform* parent, const std::string& name, platform::Vec2 position) {
    GameObject* root = MakeRect(parent, name, {120, 160}, position);
    platform::Image* back = MakeImage(&root->transform(), "Image", {120, 160}, {0, 0}, RareFace(1));
    back->raycastTarget = false;
    MakeImage(&back->transform(), "Picture", {96, 96}, {0, 18}, platform::Color::White())->raycastTarget = false;
    MakeText(&root->transform(), "Name", "", {120, 36}, {0, -44}, 22);
    MakeText(&root->transform(), "Count", "", {120, 36}, {0, -66}, 22, UiPalette::Title());
    MakeText(&root->transform(), "New", "NEW", {120, 30}, {0, 68}, 20, UiPalette::Title())->gameObject().SetActive(false);
    return root->AddComponent<CardTile>();
}

std::vector<std::string> GrantCards(const data::OrderedMap<std::string, int>& roles) {
    std::vector<std::string> fresh;
    GameMgr* mgr = GameMgr::Existing();
    data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    // Without a profile nothing is granted, and the role pool is left alone.
    if (!profile) return fresh;
    for (const auto& [id, n] : roles) {
        // Asked before AddCard, because the test looks for a card that has no copies yet.
        if (CardTile::IsNewCard(id)) fresh.push_back(id);
        profile->AddCard(id, n);
    }
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    return fresh;
}

void ShowCardTiles(platform::GameObject* holder, const data::OrderedMap<std::string, int>& roles, int factor,
                   const std::vector<std::string>& newRoles) {
    if (!holder) return;
    for (const auto& child : holder->children()) platform::GameObject::Destroy(child.get());
    int index = 0;
    for (const auto& [id, n] : roles) {
        CardTile* tile = CardTile::Build(&holder->transform(), "Card", TileGridPosition(index++));
        // The factor changes only the number shown: 3 copies with factor 2 read "X6".
        tile->Init(id, n * factor);
        tile->ShowNew(std::find(newRoles.begin(), newRoles.end(), id) != newRoles.end());
    }
}

}  // namespace game
