/*
 * Plays the pause between waves for a bot by clicking the buttons a player would click. Ready and
 * Quiet tell whether the screen can take an action; Actions reads the battle into a Situation and
 * lists the options, each with a closure that does the clicking; Act lets the bot pick one,
 * performs and logs it. The counters Act raises go into the next Situation, where the bots use
 * them to stop shopping, so NewPause has to clear them for each new pause.
 */
#include "app/play/PausePlay.h"

#include <algorithm>

#include "battle/Scene.h"
#include "data/DataMgr.h"
#include "frame/EventLog.h"
#include "frame/GameMgr.h"
#include "kit/framework/OpenPanels.h"
#include "kit/advert/AdvertView.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "ui/battle/levelup/Upgrade1View.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/RewardView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Pointer.h"
#include "roles/RoleMgr.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopRules.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/artifact/ArtifactItem.h"
#include "ui/battle/artifact/ArtifactView.h"

namespace game::play {

// True means the click was delivered, not that the game did what was asked. A null, dying, hidden
// or disabled button gets no click and gives false.
bool Press(platform::Button* button) {
    if (!button || button->IsDestroying() || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
        return false;
    button->OnPointerClick(platform::PointerEvent{});
    return true;
}
bool Press(const platform::Ref<platform::Button>& button) { return Press(button.Get()); }

// A tap on a tab of the main menu.
bool Press(const platform::Ref<platform::Toggle>& tab) {
    platform::Toggle* toggle = tab.Get();
    if (!toggle || toggle->IsDestroying() || !toggle->gameObject().activeInHierarchy() || !toggle->IsInteractable())
        return false;
    toggle->OnPointerClick(platform::PointerEvent{});
    return true;
}

void PausePlay::NewPause() {
    actionsThisPause = 0;
    refreshesThisPause = 0;
    nextPressed = false;
}

// A missing bar, role manager or next button means not ready, while a missing GameMgr or
// LoadingView does not hold things up. Roles must be idle too.
bool PausePlay::Ready() {
    const BottomView* bar = BottomView::GetMe();
    const RoleMgr* mgr = RoleMgr::GetMe();
    const GameMgr* game = GameMgr::GetMe();
    if (!bar || !mgr) return false;
    if (game && game->isPause) return false;
    if (const LoadingView* curtain = LoadingView::GetMe(); curtain && curtain->IsBusy()) return false;
    const platform::Button* next = bar->nextButton.Get();
    return next && next->interactable && mgr->IsRolesAllIdle();
}

bool PausePlay::Quiet() {
    if (OpenPanels::Find<AdvertView>() || OpenPanels::Find<MessageBox_fight>() || OpenPanels::Find<Upgrade1View>())
        return false;
    // A reward view may exist while hidden, so it counts just while active; the other panels block
    // as soon as they are found.
    for (const RewardView* reward : OpenPanels::FindAll<RewardView>())
        if (reward->gameObject().activeInHierarchy()) return false;
    return !OpenPanels::Find<GuideView>() && !OpenPanels::Find<Guide1View>() && !Guide1View::isGuide;
}

// Without a bar or scene the list is empty and `now` stays untouched. The closures hold the bar
// and shop as plain pointers, so perform an action right away, as Act does, and don't keep the
// list.
std::vector<Action> PausePlay::Actions(Situation& now, int maxWaves, int fallbackWave) const {
    std::vector<Action> actions;
    BottomView* bar = BottomView::GetMe();
    const Scene* scene = Scene::GetMe();
    if (!bar || !scene) return actions;

    now.coin = bar->coin();
    now.wave = scene->curScene ? scene->curScene->help_num2 : fallbackWave;
    now.maxWaves = maxWaves;
    now.level = bar->GetMapLevel(Camp::Blue);
    now.cards = static_cast<int>(scene->roles.size());
    now.slots = Scene::GetMapCount();
    now.actionsThisPause = actionsThisPause;
    now.refreshesThisPause = refreshesThisPause;
    // A level without map data leaves the produce at 0, as for the level after the top one.
    if (auto map = data::DataMgr::GetMapData(now.level)) now.produce = map->string_produce;
    if (auto map = data::DataMgr::GetMapData(now.level + 1)) now.nextProduce = map->string_produce;

    // Next is listed first and unconditionally, which makes index 0 a valid fallback for Act.
    Action next;
    next.kind = Action::Kind::Next;
    next.button = bar->nextButton;
    next.perform = [bar] { return Press(bar->nextButton); };
    actions.push_back(next);

    // The artifact offer, while it is open.
    if (ArtifactView* offer = OpenPanels::Find<ArtifactView>(); offer && offer->gameObject().activeInHierarchy())
        for (ArtifactItem* item : offer->Items()) {
            if (!item || item->IsDestroying() || !item->_data) continue;
            Action take;
            take.kind = Action::Kind::TakeArtifact;
            take.rare = item->_data->int_rare;
            take.id = item->_data->id;
            platform::Ref<ArtifactItem> card(item);
            take.button = item->button;
            // The item is looked up again through its Ref at press time, as it may be gone since
            // the listing.
            take.perform = [card] {
                ArtifactItem* it = card.Get();
                return it && Press(it->button);
            };
            actions.push_back(take);
        }

    ShopView* shop = bar->shop.Get();
    // Buying needs the shop open: its button opens it first.
    auto openShop = [bar, shop] {
        // Pressed just when the shop is hidden; the state is then read again, so a refused press
        // makes the purchase or refresh fail.
        if (!shop->gameObject().activeInHierarchy()) Press(bar->shopButton);
        return shop->gameObject().activeInHierarchy();
    };
    if (shop) {
        const bool freeBuy = WallShopSkills::Count("免费购买") > 0;
        for (const auto& ref : shop->items) {
            ShopItem* item = ref.Get();
            if (!item || item->IsDestroying() || !item->_data) continue;
            const int price = item->Refresh();
            // With 4 coins an offer at 5 is left out, unless buying is free: then it is listed at
            // price 0, which also lifts its score with GreedyBot.
            if (!freeBuy && price > now.coin) continue;
            Action buy;
            buy.kind = Action::Kind::Buy;
            buy.price = freeBuy ? 0 : price;
            buy.rare = item->_data->int_rare;
            buy.id = item->_data->id;
            buy.ownCard = std::any_of(scene->roles.begin(), scene->roles.end(),
                                      [&](const data::RoleRecord& r) { return r && r->id == item->_data->id; });
            platform::Ref<ShopItem> offer(item);
            buy.button = item->button;
            buy.perform = [openShop, offer] {
                if (!openShop()) return false;
                ShopItem* it = offer.Get();
                return it && Press(it->button);
            };
            actions.push_back(buy);
        }
        const bool freeRefresh = WallShopSkills::Count("免费刷新") > 0;
        const int refreshPrice = freeRefresh ? 0 : shop->FlushPrice();
        if (refreshPrice <= now.coin) {
            Action refresh;
            refresh.kind = Action::Kind::Refresh;
            refresh.price = refreshPrice;
            refresh.button = shop->flushButton;
            refresh.perform = [openShop, shop] { return openShop() && Press(shop->flushButton); };
            actions.push_back(refresh);
        }
    }
    // The price of the next level stands in the current level's row. A price of 0 or less means no
    // upgrade is offered.
    if (now.level < 5)
        if (auto map = data::DataMgr::GetMapData(now.level); map && map->price > 0 && map->price <= now.coin) {
            Action up;
            up.kind = Action::Kind::LevelUp;
            up.price = map->price;
            up.button = bar->levelUpButton;
            up.perform = [bar] { return Press(bar->levelUpButton); };
            actions.push_back(up);
        }
    return actions;
}

// With nothing to do it returns a default Action, whose kind is also Next but whose `perform` is
// empty; nextPressed tells whether Next was really pressed.
Action PausePlay::Act(Bot& bot, int maxWaves, int fallbackWave) {
    Situation now;
    std::vector<Action> actions = Actions(now, maxWaves, fallbackWave);
    if (actions.empty()) return {};
    const size_t pick = bot.Choose(now, actions);
    // An index out of range falls back to the first action, Next.
    Action action = actions[pick < actions.size() ? pick : 0];
    const bool done = action.perform();
    EventLog::Emit("action", {{"do", action.Describe()}, {"price", action.price}, {"ok", done}});
    // Refused actions and refreshes count too, so a bot that repeats a refused choice still
    // reaches its limit: 20 actions for RandomBot, 2 refreshes for GreedyBot.
    ++actionsThisPause;
    if (action.kind == Action::Kind::Refresh) ++refreshesThisPause;
    if (action.kind == Action::Kind::Next && done) nextPressed = true;
    return action;
}

}  // namespace game::play
