/*
 * Grants a reward, shows it, and can grant it once more after an advert. Init stores the state,
 * id, gold and double flag, and adds the reward to the profile straight away rather than on close.
 * AdCallback reads those same fields to repeat the grant while the labels show the doubled total.
 * Reward is a separate entry for a fixed list of cards and has no doubling. Both routes save the
 * game, and OnButton only runs the close callback and destroys the panel.
 */
#include "ui/battle/result/RewardView.h"

#include <algorithm>

#include "data/profile/CurrentProfile.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/CardView.h"
#include "ui/battle/result/WinView.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
void SetActive(const Ref<platform::Button>& button, bool active) {
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(active);
}
}  // namespace

void RewardView::Awake() {
    GameObject& self = gameObject();
    goldText = FindDeepComponent<platform::Text>(self, "GoldText");
    diamondText = FindDeepComponent<platform::Text>(self, "DiamondText");
    roleText = FindDeepComponent<platform::Text>(self, "RoleText");
    roleContent = FindDeep(self, "RoleContent");
    adImage = FindDeep(self, "AdImage");
    adButton = FindDeepComponent<platform::Button>(self, "AdButton");
    button = FindDeepComponent<platform::Button>(self, "Button");
    // Bound to Life(), as are the other two handlers, since they capture this panel or belong to
    // it.
    if (platform::Button* b = button.Get()) b->onClick.AddListener(Life(), [this] { OnButton(); });
    if (platform::Button* b = adButton.Get()) b->onClick.AddListener(Life(), [] { AndroidCall::Request(2); });
    // The advert button only sends a request; the second grant happens when this receiver is
    // called.
    AndroidCall::SetReceiver(AdReceiver::RewardPanel, Life(), [this] { AdCallback(); });
}

void RewardView::ShowRow(const Ref<platform::Text>& label, bool show) {
    // The row is the label's parent, so the caption next to the amount goes with it.
    if (platform::Text* t = label.Get())
        if (GameObject* row = t->gameObject().parentObject()) row->SetActive(show);
}

void RewardView::ShowCardRows(bool show) {
    if (platform::Text* t = roleText.Get()) t->gameObject().SetActive(show);
    if (GameObject* content = roleContent.Get()) content->SetActive(show);
}

bool RewardView::DoubleOfferSpent() const {
    const data::GameData* profile = data::CurrentProfile();
    // The spent flag counts only for panels opened with isDouble; on others the advert button is
    // not affected by it.
    return _isDouble && profile && profile->isRewardDouble;
}

void RewardView::Init(int state, const std::string& title, const std::string& id, int gold, bool isDouble, int count,
                      int star) {
    if (platform::Transform* t = gameObject().transform().Find("bg/Title/Text"))
        if (auto* text = t->gameObject().GetComponent<platform::Text>()) text->text = title;
    if (GameObject* mark = adImage.Get()) mark->SetActive(isDouble);
    // Kept for AdCallback, which has to know what to grant a second time.
    _state = state;
    _id = id;
    _isDouble = isDouble;
    _gold = gold;
    if (DoubleOfferSpent()) SetActive(adButton, false);

    data::GameData* profile = data::CurrentProfile();
    if (state == Gold) {
        SetActive(adButton, false);
        ShowRow(goldText, true);
        ShowRow(diamondText, false);
        ShowCardRows(false);
        if (profile) profile->AddGold(gold);
        SetLabel(goldText, "+" + std::to_string(gold));
    } else if (state == CardRoll) {
        // Without a roll there is nothing to draw, and Init ends before the star label and the
        // save.
        if (id.empty()) return;
        // Virtual: the chest variant draws here too but grants its cards later.
        OnReward(id, count);
    } else {
        auto level = profile ? data::DataMgr::GetSceneLevelData(profile->curSceneLevel) : nullptr;
        // Reset first, so a missing profile, level or chest entry leaves an empty chest and
        // GrantChest hides all the rows.
        _chest = {};
        if (level) {
            const auto& chest = state == PerfectChest ? level->map_chest2 : level->map_chest1;
            if (chest) _chest = *chest;
        }
        // Drawn once and kept in _roles, so the advert repeats these cards instead of drawing new
        // ones.
        if (!_chest.cardRoll.empty()) _roles = WinView::GetRewardRoles(_chest.cardRoll, 0);
        GrantChest(1);
    }
    if (star > 0)
        if (platform::Transform* t = gameObject().transform().Find("bg/Star")) {
            t->gameObject().SetActive(true);
            if (platform::Text* text = FirstText(t->gameObject())) text->text = "+" + std::to_string(star);
        }
    Saved();
}

// The factor changes only the numbers shown; each call grants the chest once. For 50 gold, Init
// adds 50 and shows "+50", then the advert adds another 50 and shows "+100", which matches the
// total received.
void RewardView::GrantChest(int factor) {
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    if (_chest.gold > 0) {
        profile->AddGold(_chest.gold);
        SetLabel(goldText, "+" + std::to_string(_chest.gold * factor));
    }
    ShowRow(goldText, _chest.gold > 0);
    if (_chest.diamond > 0) {
        profile->AddDiamond(_chest.diamond);
        SetLabel(diamondText, "+" + std::to_string(_chest.diamond * factor));
    }
    ShowRow(diamondText, _chest.diamond > 0);
    const bool cards = !_chest.cardRoll.empty();
    ShowCardRows(cards);
    if (!cards) return;
    // Granting comes before the tiles, because ShowTiles reads the _newRoles that it fills.
    GrantRoles();
    ShowTiles(factor);
}

void RewardView::OnReward(const std::string& cardRoll, int count) {
    ShowRow(goldText, false);
    ShowRow(diamondText, false);
    ShowCardRows(true);
    _roles = WinView::GetRewardRoles(cardRoll, count);
    GrantRoles();
    ShowTiles(1);
}

void RewardView::OnReward2(const std::string&) {
    ShowRow(goldText, false);
    ShowRow(diamondText, false);
    // Grants the same _roles again without a new draw; the tiles then show the sum of both grants,
    // so 2 copies read as 4.
    GrantRoles();
    ShowTiles(2);
}

void RewardView::GrantRoles() { _newRoles = GrantCards(_roles); }

void RewardView::ShowTiles(int factor) { ShowCardTiles(roleContent.Get(), _roles, factor, _newRoles); }

void RewardView::Reward(const data::OrderedMap<int, std::string>& cards) {
    ShowRow(goldText, false);
    ShowRow(diamondText, false);
    SetActive(adButton, false);
    ShowCardRows(true);
    GameObject* holder = roleContent.Get();
    if (holder)
        for (const auto& child : holder->children()) GameObject::Destroy(child.get());
    data::GameData* profile = data::CurrentProfile();
    int index = 0;
    for (const auto& [slot, id] : cards) {
        // Has to be asked before AddCard puts the card into the profile.
        const bool isNew = CardView::IsNewCard(id);
        if (profile) profile->AddCard(id, 1);
        // The card is already granted at this point; only its tile is left out.
        if (!holder) continue;
        // The place in the grid comes from a running index, not from the slot key, so gaps between
        // the keys leave no gaps on screen.
        CardView* tile = CardView::Build(&holder->transform(), "Card", TileGridPosition(index++));
        tile->Init(id, 1);
        tile->ShowNew(isNew);
    }
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

void RewardView::AdCallback() {
    // Uses up the double offer, but only for panels opened with isDouble. DoubleOfferSpent reads
    // this flag.
    if (data::GameData* profile = data::CurrentProfile(); profile && _isDouble) profile->isRewardDouble = true;
    // Hidden at once, so the button cannot ask for another doubling of the same reward.
    SetActive(adButton, false);
    if (_state == CardRoll) {
        if (_id.empty()) return;
        OnReward2(_id);
    } else if (_state == Gold) {
        if (data::GameData* profile = data::CurrentProfile()) profile->AddGold(_gold);
        // Init has already added the gold once, so the label shows both grants: 30 reads "+60".
        SetLabel(goldText, "+" + std::to_string(2 * _gold));
    } else {
        GrantChest(2);
    }
    Saved();
}

void RewardView::Saved() {
    // The refresh hook is optional, and it runs after the profile has changed.
    if (refreshMain) refreshMain();
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

void RewardView::OnButton() {
    // A second tap would otherwise reach the close code again.
    if (_closed) return;
    _closed = true;
    // The callback is taken out of the member before it runs, so it cannot be run again from
    // there.
    if (auto run = std::exchange(callback, {})) run();
    GameObject::Destroy(&gameObject());
}

// ---- template ------------------------------------------------------------------------------------------------

GameObject* RewardView::BuildLayout(platform::Transform* parent, const char* name) {
    GameObject* root = MakeFill(parent, name);
    MakeBackdrop(&root->transform());
    platform::Image* bg = MakeImage(&root->transform(), "bg", {620, 860}, {0, 20}, UiPalette::Panel());
    bg->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(bg->gameObject());
    platform::Transform* b = &bg->transform();
    GameObject* title = MakeRect(b, "Title", {460, 70}, {0, 370});
    MakeText(&title->transform(), "Text", "奖励", {460, 70}, {0, 0}, 42, UiPalette::Title());
    MakeText(b, "Star", "", {160, 50}, {220, 370}, 32, UiPalette::Title())->gameObject().SetActive(false);
    GameObject* goldRow = MakeRect(b, "GoldRow", {500, 60}, {0, 290});
    MakeText(&goldRow->transform(), "GoldLabel", "金币", {200, 60}, {-120, 0}, 32);
    // The amount sits directly inside its row, as ShowRow expects.
    MakeText(&goldRow->transform(), "GoldText", "", {200, 60}, {120, 0}, 32);
    goldRow->SetActive(false);
    GameObject* diamondRow = MakeRect(b, "DiamondRow", {500, 60}, {0, 220});
    MakeText(&diamondRow->transform(), "DiamondLabel", "钻石", {200, 60}, {-120, 0}, 32);
    MakeText(&diamondRow->transform(), "DiamondText", "", {200, 60}, {120, 0}, 32);
    diamondRow->SetActive(false);
    MakeText(b, "RoleText", "卡牌", {400, 50}, {0, 160}, 32)->gameObject().SetActive(false);
    MakeRect(b, "RoleContent", {560, 400}, {0, -60})->SetActive(false);
    platform::Button* ad = MakeButton(b, "AdButton", "双倍", {220, 80}, {-130, -350}, UiPalette::ButtonAlt());
    // The mark is a child of the advert button and disappears with it; Init shows it for isDouble
    // panels.
    MakeText(&ad->transform(), "AdImage", "今日", {90, 34}, {80, 40}, 22, UiPalette::Title())
        ->gameObject()
        .SetActive(false);
    MakeButton(b, "Button", "确定", {220, 80}, {130, -350});
    return root;
}

GameObject* RewardView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = BuildLayout(parent, "Reward");
    root->AddComponent<RewardView>();
    return root;
}

}  // namespace game
