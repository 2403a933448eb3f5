/*
 * Runs the shop panel: it rolls a row of offers, sells them and charges for refreshes. Each roll
 * goes through Init, which releases the lock and removes the old row, then SetEnable, which picks
 * the shop row, calls RollOffers, builds a ShopItem per record and refreshes the labels. Buying
 * leads back into Init, so an offer replaces itself along with its neighbours. Coins are read and
 * spent through BottomView, free uses through WallShopSkills. The _placing flag joins the two
 * classes: a purchase sets it, and it blocks further purchases until the roles are idle.
 */
#include "ui/battle/ShopView.h"

#include <algorithm>

#include "battle/Scene.h"
#include "data/DataMgr.h"
#include "data/run/RunModel.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "roles/RoleMgr.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Vec2;

namespace {

// Reads as 0 without a bar, so the coin label can still be written.
int Coins() {
    const BottomView* bar = BottomView::GetMe();
    return bar ? bar->coin() : 0;
}

// Offers stand in one row, this far apart, centred on the content.
constexpr float OfferWidth = 150;
// Centre to centre, so offers 150 wide leave 20 between them; a row of three spans 490 of the 720
// wide content.
constexpr float OfferGap = 170;

}  // namespace

// ---- ShopItem ----------------------------------------------------------------------------

void ShopItem::Show() {
    if (!_data) return;
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + _data->path_image;
    if (platform::Image* back = rareImage.Get()) {
        const Scene* scene = Scene::GetMe();
        // Rarities count from 1 and the list from 0, so rarity 1 takes the first background. A
        // rarity outside the list keeps the plain one from Build.
        const int index = _data->int_rare - 1;
        if (scene && index >= 0 && index < static_cast<int>(scene->rareBacks.size()))
            back->sprite = scene->rareBacks[static_cast<size_t>(index)];
    }
    SetLabel(nameText, _data->string_name);
    if (platform::Button* buy = button.Get()) {
        // Clearing first keeps a repeated Show from stacking listeners, which would call Buy
        // several times per tap.
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener(Life(), [this] { Buy(); });
    }
}

// The price is worked out anew on each call and never stored, so Buy charges by the discount and
// free purchases of that moment.
int ShopItem::Refresh() {
    const int cost = _data ? _data->int_cost : 0;
    const OfferPrice price = PriceOffer(cost, WallShopSkills::Discount(), WallShopSkills::Count("免费购买") > 0);
    SetLabel(text, price.label);
    return price.price;
}

bool ShopItem::Buy() {
    if (!_data || _bought) return false;
    if (ShopView* view = shop.Get(); view && view->Placing()) return false;
    const int price = Refresh();
    // A free purchase is tried first and, when it succeeds, skips the coin check altogether. Coins
    // are taken only after the check, so a refused purchase changes nothing.
    if (!WallShopSkills::Use("免费购买")) {
        BottomView* bar = BottomView::GetMe();
        if (!bar || bar->coin() < price) {
            TipView::CreateTipNoClass(NoCoinTip);
            return false;
        }
        bar->AddGold(-price);
    }
    // Set before the new roll because this object lives on until the frame's end and could still
    // receive a tap.
    _bought = true;
    // Must come before the roll below: the new offers ask the same shop through Placing(), so they
    // refuse purchases until the bought role stands.
    if (ShopView* view = shop.Get()) view->OnBought();
    data::DataMgr::AddCard(_data->id);
    if (Scene* scene = Scene::GetMe()) scene->isNotStartBuy = true;
    if (BottomView* bar = BottomView::GetMe())
        if (GameObject* select = bar->shopSelect.Get()) select->SetActive(false);
    // Every purchase rolls the whole row again, free of charge (this offer goes with it at the frame's end).
    if (ShopView* view = shop.Get()) view->Init(-1);
    return true;
}

void ShopItem::SetLock(bool locked) {
    if (GameObject* mark = lock.Get()) mark->SetActive(locked);
}

void ShopItem::OnPointerClick(const platform::PointerEvent&) {
    if (IRoleDetail* detail = BottomView::roleDetail.Get(); detail && _data) detail->OpenCard(_data);
}

ShopItem* ShopItem::Build(platform::Transform* parent, Vec2 position) {
    GameObject* object = MakeRect(parent, "ShopItem", {OfferWidth, 180}, position);
    platform::Transform* t = &object->transform();
    platform::Image* back = MakeImage(t, "Rare", {OfferWidth, 180}, {0, 0}, platform::Color::White());
    platform::Image* picture = MakeImage(t, "Image", {84, 84}, {0, 30}, platform::Color::White());
    platform::Text* name = MakeText(t, "Name", "", {OfferWidth, 30}, {0, -28}, 22);
    platform::Button* buy = MakeButton(t, "Buy", "", {120, 40}, {0, -66});
    GameObject* lockMark = &MakeImage(t, "lock", {36, 36}, {55, 68}, UiPalette::Title())->gameObject();
    // The caller still has to set _data and shop; without _data, Show does nothing and Buy returns
    // false.
    auto* item = object->AddComponent<ShopItem>();
    item->rareImage = back;
    item->image = picture;
    item->nameText = name;
    item->button = buy;
    item->text = FirstText(buy->gameObject());
    item->lock = lockMark;
    lockMark->SetActive(false);
    return item;
}

// ---- ShopView ----------------------------------------------------------------------------

void ShopView::Start() {
    BaseUi::Start();
    // Overwrites whatever base price was set before Start.
    刷新价格 = 5;
    if (GameObject* shown = buttonObj.Get()) shown->SetActive(true);
    if (platform::Toggle* lockToggle = toggle.Get())
        lockToggle->onValueChanged.AddListener(Life(), [this](bool on) { OnLock(on); });
    if (platform::Button* flush = flushButton.Get()) flush->onClick.AddListener(Life(), [this] { OnFlush(); });
}

bool ShopView::Placing() {
    if (!_placing) return false;
    const RoleMgr* mgr = RoleMgr::GetMe();
    // The answer is stored back, so the first check that finds all roles idle ends the wait, and
    // later movement on the board does not block buying until the next OnBought. Without a RoleMgr
    // the wait ends at once.
    _placing = mgr && !mgr->IsRolesAllIdle();
    return _placing;
}

bool ShopView::IsLocked() const {
    const platform::Toggle* lockToggle = toggle.Get();
    return lockToggle && lockToggle->isOn();
}

void ShopView::OnLock(bool locked) {
    for (const auto& ref : items)
        if (ShopItem* item = ref.Get()) item->SetLock(locked);
}

void ShopView::DestroyItems() {
    // An entry may already be gone, hence the null check; clearing the list afterwards leaves no
    // entries of the old row for Refresh or OnLock to visit.
    for (const auto& ref : items)
        if (ShopItem* item = ref.Get()) GameObject::Destroy(&item->gameObject());
    items.clear();
}

void ShopView::Init(int num) {
    bool unLock = false;
    if (platform::Toggle* lockToggle = toggle.Get(); lockToggle && lockToggle->isOn()) {
        lockToggle->SetIsOn(false);
        unLock = true;
    }
    // Passing -1 rolls again and keeps the current multiplier.
    if (num > 0) _flushNum = num;
    DestroyItems();
    SetEnable(unLock);
}

void ShopView::SetEnable(bool unLock) {
    Scene* scene = Scene::GetMe();
    // Init has already removed the old offers by now, so without a current wave the row stays
    // empty.
    if (!scene || !scene->curScene) return;

    // The wave's own row serves its first roll only; every other roll uses the board level's row.
    auto map = data::DataMgr::GetMapData(data::RunModel::CurrentLevel(Camp::Blue));
    std::string row = map ? map->string_shop : "";
    if (!scene->curScene->string_shop.empty() && !scene->isNotFirstBuyRound) {
        row = scene->curScene->string_shop;
        // Set by the roll itself, not by a purchase, so even the first refresh uses the board
        // level's row. A wave without its own row leaves the flag alone.
        scene->isNotFirstBuyRound = true;
    }

    ShopRollInput input;
    input.pool = &data::DataMgr::rolesMap;
    input.count = 显示个数;
    // The row name is captured by value, so the draw keeps the choice made above.
    input.drawRare = [row] { return data::DataMgr::GetShopRare(row); };
    input.heroTaken = [](const std::string& name) { return GetHero(name); };
    input.isOwnCard = [scene](const std::string& id) {
        return std::any_of(scene->roles.begin(), scene->roles.end(),
                           [&](const data::RoleRecord& r) { return r && r->id == id; });
    };
    input.destinyCopies = WallShopSkills::DestinyCopies();
    const std::vector<data::RoleRecord> offers = RollOffers(input);

    GameObject* parent = content.Get();
    // Three offers start at -170 and stand at -170, 0 and 170; two stand at -85 and 85. The size
    // is cast to int before subtracting so that an empty roll gives -1 and not a huge unsigned
    // number.
    const float left = -OfferGap * static_cast<float>(static_cast<int>(offers.size()) - 1) / 2.0f;
    for (size_t i = 0; i < offers.size(); ++i) {
        ShopItem* item = ShopItem::Build(parent ? &parent->transform() : &gameObject().transform(),
                                         {left + OfferGap * static_cast<float>(i), 0});
        // Both fields are set before Show, which reads _data, and before the closing Refresh,
        // which prices the offer from it.
        item->shop = this;
        item->_data = offers[i];
        item->Show();
        if (unLock) item->SetLock(false);
        items.push_back(item);
    }
    ShowGold(Coins());
    // Fills in the price labels, which Show leaves blank, and the refresh price.
    Refresh();
}

int ShopView::FlushPrice() const { return RefreshPrice(_flushNum, 刷新价格, WallShopSkills::RefreshSurcharge()); }

bool ShopView::OnFlush() {
    // A free refresh is used up before coins are considered. Either way the lock is released and
    // the multiplier stays as it was, so refreshing does not by itself raise the next price.
    if (WallShopSkills::Use("免费刷新")) {
        Init(-1);
        return true;
    }
    const int price = FlushPrice();
    BottomView* bar = BottomView::GetMe();
    if (!bar || bar->coin() < price) {
        TipView::CreateTipNoClass(NoCoinTip);
        return false;
    }
    // Paid before rolling, because the roll ends by writing the bar's coins into the shop's label.
    bar->AddGold(-price);
    Init(_flushNum);
    return true;
}

void ShopView::Refresh() {
    const bool locked = IsLocked();
    SetLabel(flushText, WallShopSkills::Count("免费刷新") > 0 ? std::string(FreeLabel) : std::to_string(FlushPrice()));
    for (const auto& ref : items)
        if (ShopItem* item = ref.Get()) {
            // Marks follow the toggle, so offers built after it was switched off show none.
            item->SetLock(locked);
            item->Refresh();
        }
}

void ShopView::ShowGold(int coin) { SetLabel(goldText, std::to_string(coin)); }

// Handed to RollOffers as its heroTaken test; without a scene no name counts as taken.
bool ShopView::GetHero(const std::string& name) {
    const Scene* scene = Scene::GetMe();
    return scene && IsHeroTaken(name, scene->roles, scene->graveyards);
}

ShopView* ShopView::Build(platform::Transform* parent) {
    GameObject* object = MakeRect(parent, "ShopView", {720, 250}, {0, 205});
    platform::Transform* t = &object->transform();
    MakeImage(t, "Back", {720, 250}, {0, 0}, UiPalette::Panel());
    MakeImage(t, "CoinIcon", {34, 34}, {-320, 98}, platform::Color::White(), "Images/切图/货币/银币");
    platform::Text* gold = MakeText(t, "Gold", "0", {120, 36}, {-240, 98}, 26, UiPalette::Title(),
                                    platform::HAlign::Left);
    GameObject* row = MakeRect(t, "Content", {720, 180}, {0, -25});
    platform::Button* flush = MakeButton(t, "Flush", "", {140, 44}, {260, 98}, UiPalette::ButtonAlt());

    GameObject* lockObject = MakeRect(t, "Lock", {50, 50}, {160, 98});
    MakeImage(&lockObject->transform(), "Box", {44, 44}, {0, 0}, UiPalette::PanelEdge());
    platform::Image* check = MakeImage(&lockObject->transform(), "Check", {30, 30}, {0, 0}, UiPalette::Title());
    auto* lockToggle = lockObject->AddComponent<platform::Toggle>();
    lockToggle->graphic = check;
    // The starting state is set without notifying, as no offers exist yet to be marked.
    lockToggle->SetIsOnWithoutNotify(false);

    auto* view = object->AddComponent<ShopView>();
    view->goldText = gold;
    view->content = row;
    view->flushButton = flush;
    view->flushText = FirstText(flush->gameObject());
    view->toggle = lockToggle;
    view->buttonObj = &flush->gameObject();
    // Switched off only once all fields are wired, so whoever opens the panel finds it complete,
    // though without offers until Init runs.
    object->SetActive(false);
    return view;
}

}  // namespace game
