/*
 * Shows the mall's rows and carries out purchases made from them. The node name of a row is its
 * mall key: BuildTemplate sets it, Awake binds the buttons with it, and config, item and label
 * lookups rely on it. OnBuy goes through MallRules::Pay to Reward, while a watched advert enters
 * Reward through AdCallback. Init redraws group names and counts, and UpdateTime redraws the
 * countdowns. They share the `malls` map of the profile, which holds each item's count and date.
 */
#include "ui/menu/mall/MallView.h"

#include "data/DataMgr.h"
#include "data/records/CardTables.h"
#include "data/records/MallData.h"
#include "data/records/RollTables.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/mall/ListChoose.h"
#include "ui/menu/mall/MallRules.h"
#include "kit/framework/MyButton.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// The daily rate-up roll whose group the gold2 row names.
constexpr const char* kDailyRoll = "cr_0_2";

// Null goes in and null comes out, so lookups can be nested without a check at each step; SetText
// accepts the null result too.
GameObject* Child(GameObject* row, const char* path) {
    platform::Transform* t = row ? row->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void SetText(GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<platform::Text>() : nullptr) label->text = text;
}

// The row's MallItemData, made empty when missing.
data::MallItemData* Item(const std::string& key) {
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return nullptr;
    if (!profile->malls) profile->malls.emplace();
    // Points into the profile's own map, so what Stamp writes is part of the profile that Reward
    // then saves.
    return &(*profile->malls)[key];
}

// A group without a config row is shown by its id.
std::string GroupName(const std::string& groupId) {
    const auto group = data::DataMgr::GetCardGroupData(groupId);
    return group ? group->string_name : groupId;
}

// Returns a copy, because callers pass the pointer of a temporary config handle that is gone once
// their statement ends.
std::string RollOf(const data::MallData* config) {
    return config && config->map_reward ? config->map_reward->cardRoll : std::string();
}

// The row node a buy button sits in.
GameObject* RowOf(platform::Button* button) { return button ? button->gameObject().parentObject() : nullptr; }
}  // namespace

// Leaves out buttons that Awake did not find, so callers need no null check.
std::vector<platform::Button*> MallView::Buttons() const {
    std::vector<platform::Button*> out;
    for (const auto* ref : {&gold1, &gold2, &gold3, &gold4, &diamond1, &diamond2})
        if (platform::Button* b = ref->Get()) out.push_back(b);
    return out;
}

GameObject* MallView::Row(const std::string& key) const {
    for (const auto& ref : lists)
        if (GameObject* row = ref.Get(); row && row->name == key) return row;
    return nullptr;
}

// Collects the rows, assigns the buttons by position, then attaches the listeners. The order
// matters, since Buttons and RowOf depend on the refs filled in the step before.
void MallView::Awake() {
    GameObject& self = gameObject();
    if (GameObject* rows = FindDeep(self, "Rows"))
        for (const auto& child : rows->children()) lists.emplace_back(child.get());
    // The buy buttons in row order: gold1 is the chest's.
    Ref<platform::Button>* buttons[] = {&gold1, &gold2, &gold3, &gold4, &diamond1, &diamond2};
    // Row i belongs to button i, so the child order of "Rows" has to match this array. Extra rows
    // stay in `lists` without a bound button, and a row without "Buy" leaves its ref empty.
    for (size_t i = 0; i < lists.size() && i < std::size(buttons); ++i)
        if (GameObject* buy = Child(lists[i].Get(), "Buy"))
            *buttons[i] = Ref<platform::Button>(buy->GetComponent<platform::Button>());
    for (platform::Button* button : Buttons()) {
        GameObject* row = RowOf(button);
        if (!row) continue;
        const std::string key = row->name;
        const bool chest = button == gold1.Get();
        button->onClick.AddListener(Life(), [this, key, chest] {
            OnBuy(key);
            // Runs after OnBuy, which may just have used up the chest that the markers announce.
            if (chest && refreshChestMarkers) refreshChestMarkers();
        });
        if (GameObject* des = Child(row, "des"))
            if (auto* show = des->GetComponent<platform::Button>())
                show->onClick.AddListener(Life(), [this, key] { OnShow(key); });
    }
    // The daily roll's group cannot be chosen by the player, so this button only opens a
    // description, unlike the one on gold3.
    if (GameObject* up = Child(RowOf(gold2.Get()), "Up"))
        if (auto* b = up->GetComponent<platform::Button>())
            b->onClick.AddListener(Life(), [] { TipView::CreateTagDes("des_8"); });
    if (GameObject* up = Child(RowOf(gold3.Get()), "Up"))
        if (auto* b = up->GetComponent<platform::Button>())
            b->onClick.AddListener(Life(), [this] {
                const GameObject* row = RowOf(gold3.Get());
                // The roll is looked up at the click; a row without config or card roll gives an
                // empty id, and no chooser opens.
                const std::string roll = RollOf(row ? data::DataMgr::GetMallData(row->name).get() : nullptr);
                if (!roll.empty()) ListChoose::Create(roll);
            });
    AndroidCall::SetReceiver(AdReceiver::Mall, Life(), [this] { AdCallback(); });
    platform::Engine::Get().scheduler().Repeat(Life(), "MallView.UpdateTime", 0, 1, [this] { UpdateTime(); });
}

void MallView::Init() {
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    // Comes before the labels are written, so they show the items as this call leaves them.
    profile->InitMall(clock());
    // The group the player chose for the gold3 roll, and the day's group of the daily roll.
    if (GameObject* row = RowOf(gold3.Get()))
        if (const auto roll = data::DataMgr::GetCardRollData(RollOf(data::DataMgr::GetMallData(row->name).get())))
            SetText(Child(row, "Up/List"), GroupName(MallRules::EnsureRateUp(*profile, *roll)));
    // Only read, with no default stored: while the profile has no entry for this roll, the label
    // keeps its text. The gold3 roll above gets its default from EnsureRateUp.
    if (const std::string* daily = profile->cardsRateUp ? profile->cardsRateUp->Get(kDailyRoll) : nullptr)
        SetText(Child(RowOf(gold2.Get()), "Up/List"), GroupName(*daily));
    for (const auto& ref : lists) InitMallCount(ref.Get());
}

void MallView::InitMallCount(GameObject* row) {
    if (!row) return;
    const auto config = data::DataMgr::GetMallData(row->name);
    // The item is requested only for a key with a config, so an unknown row name adds no entry to
    // the profile.
    data::MallItemData* item = config ? Item(row->name) : nullptr;
    if (!item) return;
    SetText(Child(row, "Num"), MallRules::CountLabel(*config, *item));
}

void MallView::OnShow(const std::string& key) {
    const auto config = data::DataMgr::GetMallData(key);
    if (!config) return;
    TipView::CreateRewardDes(config->map_reward.value_or(data::RewardItemData{}), config->string_name, 0, 0);
}

// Pay both checks and charges, so after it answers None the only question left is whether the
// chest needs an advert.
void MallView::OnBuy(const std::string& key) {
    const auto config = data::DataMgr::GetMallData(key);
    data::GameData* profile = data::CurrentProfile();
    data::MallItemData* item = config ? Item(key) : nullptr;
    if (!profile || !item) return;
    const auto refusal = MallRules::Pay(*config, *item, *profile, clock());
    if (refusal != MallRules::Refusal::None) {
        TipView::CreateTipNoClass(MallRules::Tip(refusal));
        return;
    }
    // Example with limit 3 and no earlier stamp: the first click finds count 0 and gives the chest
    // free, making the count 1 without a date. The second click finds no cool-down and count 1, so
    // it asks about the advert; AdCallback then makes the count 2 and stamps the time.
    if (key == MallRules::kChest && item->count > 0) {
        // Opened once today: the chest comes with a watched advert.
        MessageBox::Create("是否观看广告获得奖励？", [] { AndroidCall::Request(0); });
        return;
    }
    Reward(*config, *item, key != MallRules::kChest);
}

void MallView::Reward(const data::MallData& config, data::MallItemData& item, bool isDeal) {
    // Stamped before anything is redrawn, so refreshMain and Init already see the new count and
    // date.
    MallRules::Stamp(item, isDeal, clock());
    const data::RewardItemData reward = config.map_reward.value_or(data::RewardItemData{});
    if (!reward.cardRoll.empty())
        if (GameObject* panel = TipView::CreateUnderRoot("Prefabs/Ui/Reward 1"))
            if (auto* view = panel->GetComponent<RewardView>())
                view->Init(RewardView::CardRoll, config.string_name, reward.cardRoll, 0, true, 0, 0);
    // Not an alternative to the card roll: a reward with both opens two popups.
    if (reward.gold > 0)
        if (GameObject* panel = TipView::CreateUnderRoot("Prefabs/Ui/Reward"))
            if (auto* view = panel->GetComponent<RewardView>())
                view->Init(RewardView::Gold, config.string_name, "", reward.gold, false, 0, 0);
    if (RewardView::refreshMain) RewardView::refreshMain();
    Init();
    // Saved last, so the save includes the stamp and whatever Init changed in the profile.
    SaveMenuProfile();
}

// Goes straight to Reward, as OnBuy ran Pay before offering the advert. Passing true stamps the
// time, so the chest's cool-down starts here and not at the free opening.
void MallView::AdCallback() {
    const auto config = data::DataMgr::GetMallData(MallRules::kChest);
    data::MallItemData* item = config ? Item(MallRules::kChest) : nullptr;
    if (item) Reward(*config, *item, true);
}

void MallView::UpdateTime() {
    data::GameData* profile = data::CurrentProfile();
    if (!profile || !profile->malls) return;
    const auto now = clock();
    for (auto& [key, item] : *profile->malls) {
        // An item gets its first date, the minimum one, when its cool-down is checked. Pay does
        // that for the chest, so "广告获得" can appear after the free opening although Stamp set no
        // date.
        if (!item.date || item.date->empty()) continue;
        const auto config = data::DataMgr::GetMallData(key);
        if (!config) continue;
        const auto label = MallRules::CountdownLabel(key, *config, item, now);
        // A sold-out item ends the pass: the rows after it keep their labels for this second.
        if (!label) return;
        // The node called "Gold" is the countdown under the price, not the price itself.
        if (GameObject* gold = Child(Row(key), "Buy/Gold"))
            if (auto* countdown = gold->GetComponent<TimeText>()) countdown->SetText(*label);
    }
}

// Also true when the next chest needs an advert, since the count matters only against the limit.
// Without a profile or a chest config it is false.
bool MallView::FreeChestAvailable() {
    const auto config = data::DataMgr::GetMallData(MallRules::kChest);
    data::MallItemData* item = config ? Item(MallRules::kChest) : nullptr;
    return item && MallRules::FreeChestAvailable(*config, *item, clock());
}

// ---- template -------------------------------------------------------------------------------------------------

namespace {
// The keys of the six rows, top to bottom; the first is the free chest.
constexpr const char* kRowKeys[] = {"chest", "gold2", "gold3", "gold4", "diamond1", "diamond2"};

// Gold 100 and diamond 5 give "金币 100" and "钻石 5", separated by a space, in the map's order.
// Amounts of zero or less are skipped; if none remains the text is "免费", while a missing cost map
// gives an empty text.
std::string PriceText(const data::MallData* config) {
    if (!config || !config->map_cost) return "";
    std::string out;
    for (const auto& [currency, amount] : *config->map_cost) {
        if (amount <= 0) continue;
        out += (currency == "diamond" ? "钻石 " : "金币 ") + std::to_string(amount) + " ";
    }
    if (out.empty()) return "免费";
    out.pop_back();
    return out;
}

// The child names "Num", "des", "Buy", "Gold", "Up" and "List" are the paths MallView searches
// for, so a rename has to be made in both places. Without a config the key serves as the title.
void BuildRow(platform::Transform* parent, const char* key, float y) {
    using platform::HAlign;
    const auto config = data::DataMgr::GetMallData(key);
    platform::Image* row = MakeImage(parent, key, {680, 150}, {0, y}, platform::Color::Rgb(0x3A4862));
    platform::Transform* t = &row->transform();
    MakeText(t, "Name", config ? config->string_name : key, {300, 50}, {-170, 40}, 32, UiPalette::Title(), HAlign::Left);
    MakeText(t, "Num", "", {110, 40}, {40, -35}, 26, UiPalette::Body());
    MakeButton(t, "des", "?", {56, 56}, {20, 40}, UiPalette::ButtonAlt());
    platform::Button* buy = MakeButton(t, "Buy", PriceText(config.get()), {220, 90}, {210, 0}, UiPalette::Button());
    // Moves the price up to make room for the countdown. It is done before the "Gold" text is
    // added, so FirstText can only find the button's own caption.
    if (platform::Text* price = FirstText(buy->gameObject())) price->rectTransform().SetAnchoredPosition({0, 14});
    platform::Text* countdown = MakeText(&buy->transform(), "Gold", "", {220, 30}, {0, -26}, 22, UiPalette::Body());
    countdown->raycastTarget = false;
    countdown->gameObject().AddComponent<TimeText>();
    if (std::string(key) == "gold2" || std::string(key) == "gold3") {
        platform::Button* up = MakeButton(t, "Up", "", {260, 44}, {-120, -30}, UiPalette::ButtonAlt());
        // The button's own caption is hidden because the "List" text shows the group name in its
        // place.
        if (platform::Text* caption = FirstText(up->gameObject())) caption->gameObject().SetActive(false);
        MakeText(&up->transform(), "List", "", {250, 44}, {0, 0}, 24, UiPalette::Title())->raycastTarget = false;
    }
}
}  // namespace

GameObject* MallView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "MallView");
    MakeText(&root->transform(), "Title", "商城", {600, 70}, {0, 540}, 44, UiPalette::Title());
    GameObject* rows = MakeRect(&root->transform(), "Rows", {700, 1000}, {0, -40});
    float y = 420;
    for (const char* key : kRowKeys) {
        BuildRow(&rows->transform(), key, y);
        // Rows are 150 high, so a step of 166 leaves a gap of 16; the six rows run from 420 down
        // to -410.
        y -= 166;
    }
    // Added after the rows, so they already exist whenever Awake collects them.
    root->AddComponent<MallView>();
    return root;
}

}  // namespace game
