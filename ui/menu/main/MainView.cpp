/*
 * Runs the main menu: a purse at the top, four tabs at the bottom and one page per tab between
 * them. Awake brings the profile up to date, sets the marker callbacks, builds the pages and then
 * opens the first one. A tab's toggle calls its handler, which goes through Open to hide all
 * pages, show one and refill it through IMenuPanel. Other screens reach the menu through static
 * callbacks that look up Current(), and OnDestroy takes these back.
 */
#include "ui/menu/main/MainView.h"

#include <string>

#include "data/DataMgr.h"
#include "data/profile/DamagedSaves.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "kit/framework/UiKit.h"
#include "kit/loading/LoadingView.h"
#include "kit/sound/MusicMgr.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/battle/result/RewardView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/adventure/AdventureView.h"
#include "ui/menu/deck/DeckView.h"
#include "ui/menu/mall/MallView.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// These three arrays and the toggles, panels and panelComponents members are indexed by Tab, so
// their order must be that of the enum.
constexpr std::array<const char*, MainView::TabCount> kTemplates = {kMallPanelTemplate, kArenaPanelTemplate,
                                                                     kAdventurePanelTemplate, kDeckPanelTemplate};
constexpr std::array<const char*, MainView::TabCount> kTabNames = {"MallTab", "ArenaTab", "AdventureTab", "DeckTab"};
constexpr std::array<const char*, MainView::TabCount> kTabLabels = {"商城", "竞技场", "冒险", "卡组"};
constexpr float kTabWidth = 180;

Ref<MainView>& CurrentRef() {
    // Holds a Ref in a function-local static, which is created on first use.
    static Ref<MainView> current;
    return current;
}

// The component of a page that answers the menu (its IMenuPanel), or null.
platform::Component* MenuPanelOn(GameObject& page) {
    // If several components implement IMenuPanel, the first one on the page is taken.
    for (const auto& component : page.components())
        if (dynamic_cast<IMenuPanel*>(component.get())) return component.get();
    return nullptr;
}
}  // namespace

MainView* MainView::Current() { return CurrentRef().Get(); }

IMenuPanel* MainView::PanelOf(Tab tab) const {
    // IMenuPanel is not a base of Component, so this casts across to it at run time. A page
    // without such a component gives null, which callers have to check.
    return dynamic_cast<IMenuPanel*>(panelComponents[static_cast<size_t>(tab)].Get());
}

void MainView::Awake() {
    Panel::Awake();
    // Set before anything else is built, because the callbacks below find the menu through
    // Current().
    CurrentRef() = Ref<MainView>(this);
    GameObject& self = gameObject();
    goldText = FindDeepComponent<platform::Text>(self, "GoldText");
    diamondText = FindDeepComponent<platform::Text>(self, "DiamondText");
    for (size_t i = 0; i < TabCount; ++i) toggles[i] = FindDeepComponent<platform::Toggle>(self, kTabNames[i]);
    // Marks are searched for inside their own tab: each tab has a child called "Focus", and a
    // search from the root could return another tab's.
    if (GameObject* tab = toggles[Mall] ? &toggles[Mall]->gameObject() : nullptr) {
        freeFocus[0] = FindDeep(*tab, "Focus");
        freeFocus[1] = FindDeep(*tab, "Free");
    }
    if (GameObject* tab = toggles[Adventure] ? &toggles[Adventure]->gameObject() : nullptr)
        adventureFocus = FindDeep(*tab, "Focus");
    if (GameObject* tab = toggles[Deck] ? &toggles[Deck]->gameObject() : nullptr) deckFocus = FindDeep(*tab, "Focus");
    if (GameObject* tab = toggles[Arena] ? &toggles[Arena]->gameObject() : nullptr)
        arenaIcon = FindDeepComponent<platform::Image>(*tab, "Icon");

    data::GameData* profile = MenuProfile();
    // The profile brought up to date (decks, mall, daily reset) before any page reads it.
    if (profile) profile->InitMall();
    // Despite its name, isLockPvp being true means the arena is open: the icon is grey when it is
    // false, and OnFight turns the player away.
    if (platform::Image* icon = arenaIcon.Get()) icon->gray = !(profile && profile->isLockPvp);
    // Has to come before the pages are filled, since a fill may already report a mark and
    // showDeckMarker is skipped while it is unset.
    BindMarkers();
    BuildPages();
    BindTabs();
    // Set without notifying, so that the handler bound just above does not open the page yet; that
    // happens at the end of Awake.
    if (platform::Toggle* adventure = toggles[Adventure].Get()) adventure->SetIsOnWithoutNotify(true);
    if (IMenuPanel* mall = PanelOf(Mall)) mall->Init();
    RewardView::refreshMain = [] {
        if (MainView* menu = Current()) menu->Show();
    };
    Show();
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    // The check is repeated every second, so a chest that becomes free while the menu is open gets
    // its marks without a tap.
    InvokeRepeating("FreeFocus", 1, 1, [this] { FreeFocus(); });
    TipView::DescribeOnClick(goldText.Get(), Life(), "des_16");
    TipView::DescribeOnClick(diamondText.Get(), Life(), "des_17");
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusic("Bgm");
    if (LoadingView* curtain = LoadingView::GetMe()) curtain->Show();
    // The menu opens on the arena when a GameMgr exists and is flagged isPvp, and on the adventure
    // page otherwise.
    GameMgr* mgr = GameMgr::Existing();
    if (mgr && mgr->isPvp)
        OnFight(true);
    else
        OnAdventure(true);
    TellDamagedSaves();
}

void MainView::TellDamagedSaves() {
    std::string message;
    // The separator goes before each notice but the first: "A" and "B" become two lines with no
    // empty line at either end.
    for (const std::string& notice : data::DamagedSaves::TakeNotices()) message += (message.empty() ? "" : "\n") + notice;
    if (!message.empty()) MessageBox::Create(message);
}

void MainView::OnDestroy() {
    // If another menu has already made itself current, the callbacks are now its own and must not
    // be cleared by the old one.
    if (Current() == this) {
        CurrentRef() = {};
        RewardView::refreshMain = nullptr;
        DeckView::showDeckMarker = nullptr;
        MallView::refreshChestMarkers = nullptr;
    }
    Panel::OnDestroy();
}

void MainView::BuildPages() {
    GameObject* content = FindDeep(gameObject(), "Content");
    if (!content) return;
    for (size_t i = 0; i < TabCount; ++i) {
        GameObject* page = platform::Prefabs::Has(kTemplates[i])
                               ? platform::Prefabs::Instantiate(kTemplates[i], &content->transform())
                               : nullptr;
        // An unregistered template gets an empty page with a name such as "ArenaTabPage". The tab
        // can still be opened, but PanelOf gives null for it.
        if (!page) page = MakeFill(&content->transform(), std::string(kTabNames[i]) + "Page");
        page->SetActive(false);
        panels[i] = Ref<GameObject>(page);
        panelComponents[i] = Ref<platform::Component>(MenuPanelOn(*page));
    }
    // This callback belongs to a page of this menu and captures `this`, unlike the static ones in
    // BindMarkers.
    if (auto* adventure = dynamic_cast<AdventureView*>(panelComponents[Adventure].Get()))
        adventure->showFocus = [this](bool on) {
            if (GameObject* marker = adventureFocus.Get()) marker->SetActive(on);
        };
}

void MainView::BindMarkers() {
    // The static callbacks capture nothing and look the menu up when called, so a call without a
    // current menu does nothing.
    DeckView::showDeckMarker = [](bool on) {
        if (MainView* menu = Current())
            if (GameObject* marker = menu->deckFocus.Get()) marker->SetActive(on);
    };
    MallView::refreshChestMarkers = [] {
        if (MainView* menu = Current()) menu->FreeFocus();
    };
}

void MainView::BindTabs() {
    auto bind = [this](Tab tab, void (MainView::*handler)(bool)) {
        // The listener is tied to Life() because it captures `this`.
        if (platform::Toggle* toggle = toggles[static_cast<size_t>(tab)].Get())
            toggle->onValueChanged.AddListener(Life(), [this, handler](bool on) { (this->*handler)(on); });
    };
    bind(Mall, &MainView::OnShop);
    bind(Arena, &MainView::OnFight);
    bind(Adventure, &MainView::OnAdventure);
    bind(Deck, &MainView::OnCard);
}

void MainView::Show() {
    if (const data::GameData* profile = MenuProfile()) {
        if (goldText) goldText->text = std::to_string(profile->gold);
        if (diamondText) diamondText->text = std::to_string(profile->diamond);
    }
    // The deck page is refilled even while hidden; Open fills it again when its tab is chosen.
    if (IMenuPanel* deck = PanelOf(Deck)) deck->Init();
}

void MainView::Clear() {
    for (const auto& page : panels)
        if (GameObject* p = page.Get()) p->SetActive(false);
}

void MainView::Open(Tab tab) {
    Clear();
    // Only Open changes _tab, so it names the last page really opened, which OnFight relies on
    // when it refuses.
    _tab = tab;
    // Needed when Open is not started by a tap, as from Awake. Notifying here would call the tab's
    // handler and so enter Open again.
    if (platform::Toggle* toggle = toggles[static_cast<size_t>(tab)].Get()) toggle->SetIsOnWithoutNotify(true);
    if (GameObject* page = panels[static_cast<size_t>(tab)].Get()) page->SetActive(true);
    if (IMenuPanel* panel = PanelOf(tab)) panel->Init();
}

void MainView::OnShop(bool on) {
    // A toggle also reports being switched off; ignoring that keeps the tab being left from
    // opening its page again.
    if (on) Open(Mall);
}

void MainView::OnAdventure(bool on) {
    if (on) Open(Adventure);
}

void MainView::OnCard(bool on) {
    if (on) Open(Deck);
}

void MainView::OnFight(bool on) {
    if (!on) return;
    const data::GameData* profile = MenuProfile();
    if (!profile || !profile->isLockPvp) {
        TipView::CreateTipNoClass("通关构筑防线后解锁对战模式");
        // The tab stays where it was.
        if (platform::Toggle* toggle = toggles[static_cast<size_t>(_tab)].Get()) toggle->SetIsOnWithoutNotify(true);
        return;
    }
    Open(Arena);
}

void MainView::FreeFocus() {
    // Marks are cleared first, so the early return below leaves them off when there is no mall
    // panel or no free chest.
    for (const auto& marker : freeFocus)
        if (GameObject* m = marker.Get()) m->SetActive(false);
    auto* mall = dynamic_cast<IMallPanel*>(panelComponents[Mall].Get());
    if (!mall || !mall->FreeChestAvailable()) return;
    for (const auto& marker : freeFocus)
        if (GameObject* m = marker.Get()) m->SetActive(true);
}

// ---- template -------------------------------------------------------------------------------------------------------

GameObject* MainView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "MainView");
    platform::Transform* r = &root->transform();
    platform::Image* background = MakeImage(r, "Background", {720, 1280}, {0, 0}, platform::Color::Rgb(0x243047));
    background->raycastTarget = false;
    background->GetComponent<platform::UiRect>()->Stretch();  // the whole screen, whatever its shape
    MakeFill(r, "Content");

    // The purse: gold on the left, diamonds on the right; a tap describes the currency.
    GameObject* top = MakeRect(r, "Top", {720, 90}, {0, 590});
    // Agrees with the position above on a layout 1280 high: 640 - 50 = 590.
    AnchorToEdge(*top, 1, -50);  // the purse keeps to the screen's top edge
    struct Purse {
        const char* name;
        const char* icon;
        float x;
        platform::Color color;
    };
    for (const Purse& purse : {Purse{"Gold", "Images/切图/货币/金币", -190, UiPalette::Title()},
                               Purse{"Diamond", "", 190, platform::Color::Rgb(0x7FD3F7)}}) {
        platform::Image* back =
            MakeImage(&top->transform(), purse.name, {300, 66}, {purse.x, 0}, platform::Color::Rgb(0x1C2433));
        back->gameObject().AddComponent<platform::Button>();
        MakeImage(&back->transform(), "Icon", {48, 48}, {-115, 0}, purse.color, purse.icon)->raycastTarget = false;
        // The names come out as "GoldText" and "DiamondText", which Awake searches for.
        MakeText(&back->transform(), std::string(purse.name) + "Text", "0", {220, 60}, {25, 0}, 34, purse.color);
    }

    // The tabs along the bottom.
    platform::Image* bar = MakeImage(r, "Tabs", {720, 130}, {0, -575}, platform::Color::Rgb(0x1C2433));
    // 65 is half the bar's height of 130, so the bar sits flush with the bottom edge.
    AnchorToEdge(bar->gameObject(), 0, 65);  // the tabs keep to the screen's bottom edge
    auto* group = bar->gameObject().AddComponent<platform::ToggleGroup>();
    for (size_t i = 0; i < TabCount; ++i) {
        // Centres the four tabs on the bar, at x -270, -90, 90 and 270. Each is 180 wide less a
        // gap of 8, and together they fill the 720.
        const float x = (static_cast<float>(i) - 1.5f) * kTabWidth;
        platform::Image* face = MakeImage(&bar->transform(), kTabNames[i], {kTabWidth - 8, 118}, {x, 0}, UiPalette::Panel());
        auto* toggle = face->gameObject().AddComponent<platform::Toggle>();
        platform::Image* on = MakeImage(&face->transform(), "On", {kTabWidth - 8, 118}, {0, 0}, UiPalette::ButtonAlt());
        // The overlay covers the whole face, so it must not take the taps meant for the toggle
        // beneath it.
        on->raycastTarget = false;
        toggle->graphic = Ref<platform::Graphic>(on);
        toggle->SetGroup(group);
        MakeImage(&face->transform(), "Icon", {56, 56}, {0, 18}, UiPalette::Button())->raycastTarget = false;
        MakeText(&face->transform(), "Text", kTabLabels[i], {kTabWidth, 40}, {0, -36}, 28, UiPalette::Body());
        MakeImage(&face->transform(), "Focus", {24, 24}, {70, 46}, platform::Color::Rgb(0xE0433A))
            ->gameObject()
            .SetActive(false);
    }
    // Only the mall's tab has this second mark; FreeFocus switches it together with that tab's
    // "Focus".
    if (GameObject* mallTab = FindDeep(bar->gameObject(), kTabNames[Mall]))
        MakeText(&mallTab->transform(), "Free", "免费", {70, 30}, {-52, 46}, 22, platform::Color::Rgb(0xE0433A))
            ->gameObject()
            .SetActive(false);
    root->AddComponent<MainView>();
    return root;
}

}  // namespace game
