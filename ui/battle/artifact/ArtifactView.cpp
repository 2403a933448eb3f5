/*
 * Deals a row of artifact cards for the current wave and sells new deals. Init is the way in: it
 * stores the price multiplier, clears the old cards and lets SetEnable draw from pools by rarity,
 * place the row, refresh the re-roll button and select the first card. OnFlush settles a free or
 * paid re-roll and goes back through Init. Skills on the player's wall are looked up again at each
 * step, so a used-up or new one takes effect with the next call.
 */
#include "ui/battle/artifact/ArtifactView.h"

#include <algorithm>

#include "battle/Scene.h"
#include "frame/GameRandom.h"
#include "frame/Utils.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/artifact/ArtifactItem.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using data::SkillRecord;
using platform::GameObject;

namespace {

// Artifacts are the skill rows whose id holds this mark.
constexpr const char* ArtifactMark = "ab_";
// The artifact that summons the brave, left out while the deck already has the brave.
constexpr const char* SummonBrave = "召唤勇者";
constexpr const char* Brave = "勇者";
// Failed draws of an offer that are retried before each failure gives up its card place.
constexpr int FallbackLimit = 6;
// Cards stand in one row, this far apart, centred on the content.
constexpr float CardGap = 220;

}  // namespace

// ---- Lookups --------------------------------------------------------------------------------

bool ArtifactView::GetHero(const std::string& key) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    const skill::SkillController* skills = wall ? wall->skill.Get() : nullptr;
    if (!skills) return false;
    const platform::Transform& holder = skills->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        // A destroyed child can still hang under the holder, so IsDestroying keeps a skill on its
        // way out from counting as owned.
        const GameObject& child = holder.GetChild(i)->gameObject();
        if (!child.IsDestroying() && child.name == key) return true;
    }
    return false;
}

skill::BaseSkill* ArtifactView::WallSkill(const std::string& type) {
    skill::BaseSkill* s = WallShopSkills::Find(type);
    return s && s->CanDeal() ? s : nullptr;
}

data::OrderedMap<int, std::vector<SkillRecord>> ArtifactView::Pools() {
    data::OrderedMap<int, std::vector<SkillRecord>> pools;
    const Scene* scene = Scene::GetMe();
    const bool hasBrave = scene && std::any_of(scene->roles.begin(), scene->roles.end(), [](const auto& r) {
                              return r && r->string_name == Brave;
                          });
    for (const SkillRecord& s : data::DataMgr::skills) {
        // The mark may stand anywhere in the id, not just at its start.
        if (!s || s->id.find(ArtifactMark) == std::string::npos) continue;
        if (hasBrave && s->string_name == SummonBrave) continue;
        pools[s->int_rare].push_back(s);
    }
    // The roles of the battle's pool bring their own artifacts (one may be listed more than once).
    for (const auto& [rare, list] : data::DataMgr::rolesMap)
        for (const data::RoleRecord& r : list) {
            if (!r || r->string_artifact.empty()) continue;
            // A role's artifact goes in without a check for a copy already there, and each copy is
            // one more slot in the random draw: two copies in a pool of four hold half its slots.
            if (SkillRecord s = data::DataMgr::GetSkillData(r->string_artifact)) pools[s->int_rare].push_back(s);
        }
    return pools;
}

// ---- Panel ------------------------------------------------------------------------------------

void ArtifactView::Start() {
    BaseUi::Start();
    if (platform::Button* flush = flushButton.Get()) flush->onClick.AddListener(Life(), [this] { OnFlush(); });
    if (platform::Text* gold = goldText.Get())
        if (platform::Transform* parent = gold->transform().parent())
            if (auto* desButton = parent->gameObject().GetComponent<platform::Button>())
                desButton->onClick.AddListener(Life(), [] { TipView::CreateTagDes("des_4"); });
}

void ArtifactView::OnEnable() {
    Panel<BaseUi>::OnEnable();
    ReShowNextFrame();
}

void ArtifactView::ReShowNextFrame() {
    if (!gameObject().activeInHierarchy()) return;
    Invoke("ReShow", 0, [this] { Utils::ReShow(&transform()); });
}

bool ArtifactView::Loop_01() {
    if (platform::Text* gold = goldText.Get())
        if (auto* fitter = gold->gameObject().GetComponent<platform::ContentSizeFitter>()) {
            fitter->SetEnabled(false);
            fitter->SetEnabled(true);
        }
    return BaseUi::Loop_01();
}

std::vector<ArtifactItem*> ArtifactView::Items() const {
    std::vector<ArtifactItem*> out;
    for (const auto& ref : items)
        if (ArtifactItem* item = ref.Get(); item && !item->IsDestroying()) out.push_back(item);
    return out;
}

void ArtifactView::ClearItems() {
    for (const auto& ref : items)
        if (ArtifactItem* item = ref.Get()) GameObject::Destroy(&item->gameObject());
    // Emptying the list at once keeps cards on their way out from being counted in the next
    // offer's row.
    items.clear();
    _curData = nullptr;
}

void ArtifactView::ShowGold(int coin) { SetLabel(goldText, std::to_string(coin)); }

void ArtifactView::Init(int num) {
    // Zero or less keeps the multiplier: a free re-roll and a repeated take pass -1, so they leave
    // the price as it was.
    if (num > 0) _flushNum = num;
    ClearItems();
    SetEnable();
}

// Cards are appended to `items`, so the list must be emptied first, as Init does. The pools are
// built anew for each offer, so entries erased from them below are back for the next one.
void ArtifactView::SetEnable() {
    const Scene* scene = Scene::GetMe();
    const std::string roll = scene && scene->curScene ? scene->curScene->string_artifact : std::string();
    if (roll.empty()) {
        // No offer this wave: nothing to read and nothing to re-roll.
        SetLabel(desName, "");
        SetLabel(des, "");
        if (GameObject* shown = buttonObj.Get()) shown->SetActive(false);
        return;
    }

    auto pools = Pools();
    _curData = nullptr;
    std::vector<SkillRecord> chosen;
    // `f` is both the rarity tried when the rolled one has no pool and the number of failures plus
    // one; it is not reset between cards. `n` counts filled and given-up places alike. With three
    // places and no card to be found, four failures are retried and the next three each use up a
    // place, so the loop ends after seven draws.
    int f = 1;
    int n = 0;
    GameObject* parent = content.Get();
    platform::Transform* holder = parent ? &parent->transform() : &transform();
    while (n < 显示个数) {
        int key = data::DataMgr::GetArtifactRare(roll);
        if (!pools.Get(key)) {
            platform::Log::Warning("<color=red>no " + std::to_string(key) + "</color>");
            key = f;
        }
        // The step down comes after the fallback, so it lowers a fallback rarity as well: 3
        // becomes 2, and 1 stays 1. The takes left on the skill are not looked at here.
        if (WallSkill("更多神器")) key = std::max(key - 1, 1);

        std::vector<SkillRecord>* pool = pools.Get(key);
        // Drops what is already in this offer or on the wall. An emptied pool stays in the map, so
        // a later roll of its rarity passes the check above, fails below and raises `f`.
        if (pool)
            std::erase_if(*pool, [&](const SkillRecord& s) {
                return !s || std::find(chosen.begin(), chosen.end(), s) != chosen.end() || GetHero(s->string_type);
            });
        if (pool && !pool->empty()) {
            const SkillRecord& pick = (*pool)[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(pool->size())))];
            ArtifactItem* item = ArtifactItem::Build(holder, {0, 0});
            item->view = this;
            item->Init(pick);
            items.push_back(item);
            chosen.push_back(pick);
            if (!_curData) _curData = item;
            ++n;
        } else {
            platform::Log::Warning("<color=red>no card:" + std::to_string(key) + "</color>");
            ++f;
            if (f >= FallbackLimit) ++n;  // the fifth failure on gives up its card place
        }
    }

    // The row is centred on the content.
    const auto cards = Items();
    // The count becomes an int before 1 is taken off, so an empty offer cannot wrap around. Three
    // cards stand at -220, 0 and 220, two at -110 and 110.
    const float left = -CardGap * static_cast<float>(static_cast<int>(cards.size()) - 1) / 2.0f;
    for (size_t i = 0; i < cards.size(); ++i)
        if (auto* rect = cards[i]->GetComponent<platform::UiRect>())
            rect->SetAnchoredPosition({left + CardGap * static_cast<float>(i), 0});

    const BottomView* bar = BottomView::GetMe();
    ShowGold(bar ? bar->coin() : 0);
    Refresh();
    // Selecting the first card overwrites the texts left from the last offer; with no card they
    // are blanked instead.
    if (ArtifactItem* first = _curData.Get()) first->SetSelect();
    else {
        SetLabel(desName, "");
        SetLabel(des, "");
    }
}

void ArtifactView::Refresh() {
    bool shown = false;
    skill::BaseSkill* free = WallSkill("免费神器");
    // A free re-roll goes first, here and in OnFlush, so the label shows no price while one is
    // left, even with 神器刷新 on the wall.
    if (free && free->intValue > 0) {
        shown = true;
        SetLabel(flushText, FreeLabel);
    } else {
        SetLabel(flushText, std::to_string(FlushPrice()));
    }
    if (WallSkill("神器刷新")) shown = true;
    if (GameObject* button = buttonObj.Get()) button->SetActive(shown);
}

bool ArtifactView::OnFlush() {
    if (skill::BaseSkill* free = WallSkill("免费神器"); free && free->intValue > 0) {
        // Counted down before Init, whose Refresh then picks the label by the free re-rolls that
        // are left.
        --free->intValue;
        Init(-1);
        return true;
    }
    const int price = FlushPrice();
    BottomView* bar = BottomView::GetMe();
    // Exactly enough coins will do: with multiplier 1 and price 10, a player with 10 coins is left
    // with 0.
    if (!bar || bar->coin() < price) {
        TipView::CreateTipNoClass(NoCoinTip);
        platform::Log::Warning("<color=red>no coin</color>");
        return false;
    }
    // The price is paid before Init, because building the offer writes the coin count into the
    // label.
    bar->AddGold(-price);
    Init(_flushNum);
    return true;
}

ArtifactView* ArtifactView::Build(platform::Transform* parent) {
    GameObject* object = MakeRect(parent, "ArtifactView", {720, 440}, {0, 370});
    platform::Transform* t = &object->transform();
    MakeImage(t, "Back", {720, 440}, {0, 0}, UiPalette::Panel());
    MakeText(t, "Title", "选择神器", {300, 40}, {0, 190}, 30, UiPalette::Title());

    // The coin label sits in a button that explains the silver coins.
    platform::Button* coinButton = MakeButton(t, "Coin", "", {160, 44}, {-260, 190}, platform::Color::Clear());
    if (platform::Text* blank = FirstText(coinButton->gameObject())) blank->gameObject().SetActive(false);
    MakeImage(&coinButton->transform(), "CoinIcon", {34, 34}, {-60, 0}, platform::Color::White(),
              "Images/切图/货币/银币");
    // This label must sit directly under the coin button: Start looks for the button on the
    // label's parent.
    platform::Text* gold = MakeText(&coinButton->transform(), "Gold", "0", {110, 36}, {20, 0}, 26,
                                    UiPalette::Title(), platform::HAlign::Left);
    // Loop_01 looks for this fitter on the label's own object.
    gold->gameObject().AddComponent<platform::ContentSizeFitter>();

    GameObject* row = MakeRect(t, "Content", {720, 270}, {0, 30});
    platform::Button* flush = MakeButton(t, "Flush", "", {140, 50}, {260, 190}, UiPalette::ButtonAlt());
    platform::Text* name = MakeText(t, "DesName", "", {680, 34}, {0, -132}, 26, UiPalette::Title());
    platform::Text* body = MakeText(t, "Des", "", {680, 60}, {0, -180}, 22);

    auto* view = object->AddComponent<ArtifactView>();
    view->goldText = gold;
    view->content = row;
    view->flushButton = flush;
    view->flushText = FirstText(flush->gameObject());
    view->buttonObj = &flush->gameObject();
    view->desName = name;
    view->des = body;
    flush->gameObject().SetActive(false);
    object->SetActive(false);
    return view;
}

}  // namespace game
