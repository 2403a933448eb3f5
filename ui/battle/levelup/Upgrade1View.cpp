/*
 * Fills and runs the board level-up panel. BuildTemplate lays out the named parts, Awake finds
 * them by those names and wires the taps, and Init blocks the battle and writes the current and
 * next level's numbers into the labels. Confirming goes through OnButton to the bottom bar and
 * then closes the panel. The battle stays blocked from Init until OnDestroy, so each way of
 * closing has to end in the view being destroyed.
 */
#include "ui/battle/levelup/Upgrade1View.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/Camp.h"
#include "data/DataMgr.h"
#include "data/run/RunModel.h"
#include "frame/GameMgr.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/result/BattleBlock.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// The colour of a chance that rises at the next level.
constexpr platform::Color kRising = platform::Color::Rgb(0x7CE07C);

// The chance of `rare` in a shop row, 0 when the row or the rarity is missing.
int Chance(const data::ShopData* shop, int rare) {
    if (!shop || !shop->map_rare) return 0;
    const int* weight = shop->map_rare->Get(rare);
    return weight ? *weight : 0;
}
}  // namespace

// ---- TipView's creator ----------------------------------------------------------------------------------------

Upgrade1View* TipView::CreateUpgrade1View() {
    // Init writes through the label references that Awake collects, so Awake must have run on the
    // object by then. A missing object or component gives null, and the battle is not blocked.
    GameObject* object = CreateUnderRoot("Prefabs/Ui/Upgrade 1");
    Upgrade1View* view = object ? object->GetComponent<Upgrade1View>() : nullptr;
    if (view) view->Init();
    return view;
}

// ---- the view -------------------------------------------------------------------------------------------------

void Upgrade1View::Awake() {
    GameObject& self = gameObject();
    // A part that is not found becomes an empty reference, so a template lacking one label still
    // opens.
    auto label = [&](const char* name) {
        GameObject* o = FindDeep(self, name);
        return Label(o ? o->GetComponent<platform::Text>() : nullptr);
    };
    goldText = label("GoldText");
    levelText1 = label("LevelText1");
    levelText2 = label("LevelText2");
    coinText1 = label("CoinText1");
    coinText2 = label("CoinText2");
    cardText1 = label("CardText1");
    cardText2 = label("CardText2");
    hpText1 = label("HpText1");
    hpText2 = label("HpText2");
    Label* chances[] = {&card11, &card12, &card13, &card14, &card15, &card21, &card22, &card23, &card24, &card25};
    // The names follow the array order: i = 0 gives "Card11", i = 4 "Card15", i = 5 "Card21" and i
    // = 9 "Card25".
    for (int i = 0; i < 10; ++i) *chances[i] = label(("Card" + std::to_string(i / 5 + 1) + std::to_string(i % 5 + 1)).c_str());
    if (GameObject* o = FindDeep(self, "Button")) button = Ref<platform::Button>(o->GetComponent<platform::Button>());
    if (GameObject* o = FindDeep(self, "Back")) _close = Ref<BackClick>(o->GetComponent<BackClick>());
    if (platform::Button* b = button.Get()) b->onClick.AddListener(Life(), [this] { OnButton(); });
    if (GameObject* o = FindDeep(self, "Close"))
        if (auto* b = o->GetComponent<platform::Button>())
            b->onClick.AddListener(Life(), [this] {
                if (BackClick* close = _close.Get()) close->OnClose();
            });

    // The buttons that hold the labels explain what the labels mean.
    const std::pair<const Label*, const char*> described[] = {
        {&goldText, "des_5"},  {&coinText1, "des_11"}, {&coinText2, "des_11"}, {&cardText1, "des_12"},
        {&cardText2, "des_12"}, {&hpText1, "des_13"},  {&hpText2, "des_13"}};
    // Holds the buttons that already have a listener. Both labels of a row sit in one button, as
    // CoinText1 and CoinText2 do in CoinRow, and wiring it twice would open the description twice
    // per tap.
    std::vector<platform::Button*> wired;
    for (const auto& [labelRef, desId] : described) {
        platform::Text* text = labelRef->Get();
        if (!text) continue;
        platform::Button* holder = nullptr;
        // Climbs from the label's parent to the nearest button and stops below the view's root, so
        // a button outside the view is not picked up. A label with no button above it gets no
        // description.
        for (GameObject* o = text->gameObject().parentObject(); o && o != &self && !holder; o = o->parentObject())
            holder = o->GetComponent<platform::Button>();
        if (!holder || std::find(wired.begin(), wired.end(), holder) != wired.end()) continue;
        wired.push_back(holder);
        // The id is copied into a string owned by the listener, which runs long after this loop
        // has ended.
        holder->onClick.AddListener(Life(), [id = std::string(desId)] { TipView::CreateTagDes(id); });
    }
}

void Upgrade1View::Init() {
    // Taken before the data is checked, so the battle is blocked even when the labels cannot be
    // filled; OnDestroy lifts it in both cases.
    BlockBattle(true);
    StartCoroutine(Appear(Ref<Upgrade1View>(this)));

    const int level = data::RunModel::CurrentLevel(Camp::Blue);
    const auto a = data::DataMgr::GetMapData(level);
    const auto b = data::DataMgr::GetMapData(level + 1);
    // Both rows are needed, because each label pair compares level L with L + 1. At a level with
    // no row after it the labels keep their template text and the panel stays open.
    if (!a || !b) {
        platform::Log::Error("no MapData for board levels " + std::to_string(level) + " and " +
                             std::to_string(level + 1));
        return;
    }
    SetLabel(goldText, std::to_string(a->price));
    SetLabel(levelText1, "等级" + std::to_string(a->int_level));
    SetLabel(levelText2, "等级" + std::to_string(b->int_level));
    SetLabel(coinText1, std::to_string(a->string_produce));
    SetLabel(coinText2, std::to_string(b->string_produce));
    SetLabel(cardText1, std::to_string(a->string_field));
    SetLabel(cardText2, std::to_string(b->string_field));
    // Wall health is stored per level and multiplied by the level number: hp 10 at int_level 3
    // shows 30.
    SetLabel(hpText1, std::to_string(a->hp * a->int_level));
    SetLabel(hpText2, std::to_string(b->hp * b->int_level));

    const auto shopA = data::DataMgr::GetShopData(a->string_shop);
    const auto shopB = data::DataMgr::GetShopData(b->string_shop);
    const auto now = Chances(1);
    const auto next = Chances(2);
    for (int r = 1; r <= 5; ++r) {
        const int x = Chance(shopA.get(), r);
        const int y = Chance(shopB.get(), r);
        const auto i = static_cast<size_t>(r - 1);
        // Each label is tested on its own, since Chances returns null for one that was not found.
        if (now[i]) now[i]->text = std::to_string(x) + "%";
        if (next[i]) {
            next[i]->text = std::to_string(y) + "%";
            // The template draws next-level chances in the rising colour, so only the others need
            // repainting: 20% to 30% stays green, while 30% to 30% or 30% to 20% turns white.
            if (x >= y) next[i]->color = kNotRising;
        }
    }

    // Short of coins: the confirm looks grey but stays clickable, and the bar says why it refuses.
    const BottomView* bar = BottomView::GetMe();
    // The price comes from the current level's row, so it is the cost of leaving level L. Without
    // a bottom bar the coins are unknown and the button keeps its normal look.
    if (bar && bar->coin() < a->price)
        if (platform::Button* confirm = button.Get())
            if (auto* face = confirm->gameObject().GetComponent<platform::Image>()) face->gray = true;
}

platform::Coroutine Upgrade1View::Appear(Ref<Upgrade1View> self) {
    // Waits a frame before rebuilding the layout. The view may be closed during that frame, which
    // is why the coroutine is static and holds a Ref.
    co_await platform::NextFrame{};
    if (Upgrade1View* view = self.Get()) platform::LayoutRebuilder::Rebuild(view->gameObject().transform());
}

void Upgrade1View::OnButton() {
    if (platform::Button* confirm = button.Get()) {
        // One purchase per view, even while it is closing.
        if (!confirm->interactable) return;
        // Switched off before the purchase, so that a second tap finds the button already used and
        // returns above.
        confirm->interactable = false;
    }
    if (BottomView* bar = BottomView::GetMe()) bar->OnLevelUp();
    // Closing normally goes through the back click; without one the object is destroyed directly,
    // so that OnDestroy still releases the battle.
    if (BackClick* close = _close.Get())
        close->OnClose();
    else
        GameObject::Destroy(&gameObject());
}

void Upgrade1View::OnDestroy() {
    if (GameMgr::Existing()) BlockBattle(false);
}

std::array<platform::Text*, 5> Upgrade1View::Chances(int column) const {
    const Label* const labels[2][5] = {{&card11, &card12, &card13, &card14, &card15},
                                       {&card21, &card22, &card23, &card24, &card25}};
    std::array<platform::Text*, 5> out{};
    // Column 2 picks the next level's labels; any other value falls back to the current level's.
    const int c = column == 2 ? 1 : 0;
    for (size_t i = 0; i < 5; ++i) out[i] = labels[c][i]->Get();
    return out;
}

// ---- template -------------------------------------------------------------------------------------------------

GameObject* Upgrade1View::BuildTemplate(platform::Transform* parent) {
    // The names of the parts below are what Awake searches for, so renaming a label, "Button" or
    // "Close" here leaves that part unfilled or without its tap.
    GameObject* root = MakeFill(parent, "Upgrade 1");
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<BackClickClose>();
    platform::Image* bg = MakeImage(&back->transform(), "bg", {640, 940}, {0, 20}, UiPalette::Panel());
    bg->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(bg->gameObject());
    platform::Transform* b = &bg->transform();
    // The x positions of the three columns: caption, current value and next value. Arrows sit
    // halfway between the values, at (20 + 200) / 2 = 110.
    constexpr float kName = -200, kNow = 20, kNext = 200;
    MakeText(b, "Title", "升级棋盘", {400, 60}, {0, 420}, 40, UiPalette::Title());
    MakeButton(b, "Close", "X", {64, 64}, {270, 420}, UiPalette::ButtonAlt());
    MakeText(b, "LevelText1", "", {160, 50}, {kNow, 340}, 32, UiPalette::Title());
    MakeText(b, "Arrow", ">", {40, 50}, {(kNow + kNext) / 2, 340}, 32);
    MakeText(b, "LevelText2", "", {160, 50}, {kNext, 340}, 32, UiPalette::Title());

    // A row of two values inside a button that explains them.
    auto row = [&](const char* name, const char* caption, const char* label1, const char* label2, float y) {
        platform::Button* holder = MakeButton(b, name, "", {580, 60}, {0, y}, platform::Color::Rgb(0x3A4862));
        platform::Transform* t = &holder->transform();
        MakeText(t, "Caption", caption, {200, 56}, {kName, 0}, 28);
        MakeText(t, label1, "", {160, 56}, {kNow, 0}, 30);
        MakeText(t, "Arrow", ">", {40, 56}, {(kNow + kNext) / 2, 0}, 28);
        // Next-level values in these rows keep the rising colour whatever they are; Init repaints
        // only the chance labels.
        MakeText(t, label2, "", {160, 56}, {kNext, 0}, 30, kRising);
    };
    row("CoinRow", "城墙产出", "CoinText1", "CoinText2", 260);
    row("CardRow", "格子", "CardText1", "CardText2", 185);
    row("HpRow", "城墙生命", "HpText1", "HpText2", 110);

    MakeText(b, "ChanceTitle", "商店概率", {400, 50}, {0, 40}, 30, UiPalette::Title());
    for (int r = 1; r <= 5; ++r) {
        // Rows step down by 62 from the title at 40: rarity 1 sits at -22 and rarity 5 at -270,
        // above the price and confirm buttons at -380.
        const float y = 40.0f - 62.0f * static_cast<float>(r);
        const std::string n = std::to_string(r);
        MakeText(b, "Rare" + n, n + "星", {200, 56}, {kName, y}, 28);
        MakeText(b, "Card1" + n, "", {160, 56}, {kNow, y}, 30);
        MakeText(b, "Arrow", ">", {40, 56}, {(kNow + kNext) / 2, y}, 28);
        MakeText(b, "Card2" + n, "", {160, 56}, {kNext, y}, 30, kRising);
    }

    platform::Button* price = MakeButton(b, "Price", "", {200, 70}, {-150, -380}, platform::Color::Rgb(0x3A4862));
    // GoldText is placed inside this button so that Awake finds a holder for it and a tap on the
    // price explains the coins.
    MakeText(&price->transform(), "Coin", "银币", {80, 60}, {-50, 0}, 26);
    MakeText(&price->transform(), "GoldText", "", {110, 60}, {40, 0}, 32, UiPalette::Title());
    MakeButton(b, "Button", "升级", {240, 84}, {130, -380});
    // Added after the parts exist, because Awake searches the children for them.
    root->AddComponent<Upgrade1View>();
    return root;
}

}  // namespace game
