/*
 * Settles a finished battle: Init takes the outcome, grants the reward, moves stage progress on
 * and saves the profile at the end. OnReward keeps the reward in _data and the drawn cards in
 * _roles, and AdCallback reads both to grant the same things again after an advert. Awake has to
 * run before Init, which works through the references found there. The card roll and arena
 * functions are static and need no open panel.
 */
#include "ui/battle/result/WinView.h"

#include <algorithm>
#include <cmath>

#include "data/profile/CurrentProfile.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/profile/PvpBoards.h"
#include "data/records/ArenaData.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/result/CardView.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "kit/sound/MusicMgr.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// Consecutive draws of a rarity no included group holds before a card roll gives up on that card.
constexpr int kMaxMissedDraws = 1000;

void SaveProfile() {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

}  // namespace

// ---- the card roll --------------------------------------------------------------------------------------------

data::OrderedMap<int, std::vector<std::string>> WinView::GetRoles(const data::OrderedMap<std::string, int>& groups) {
    // A rarity gets a key only once a role with it is found, so GetRewardRoles finds no pool for a
    // rarity these groups lack.
    data::OrderedMap<int, std::vector<std::string>> out;
    for (const auto& [groupId, flag] : groups) {
        if (flag <= 0) continue;
        auto group = data::DataMgr::GetCardGroupData(groupId);
        if (!group || !group->map_role) continue;
        for (const auto& [slot, roleId] : *group->map_role) {
            auto role = data::DataMgr::GetRoleData(roleId, -1);
            if (!role) continue;
            out[role->int_rare].push_back(roleId);
        }
    }
    return out;
}

// Walks the running sum of the weights until it reaches x. With weights 70, 25 and 5 the total is
// 100, and x = 80 passes 70 but not 95, so the second rarity is drawn. An empty map skips the loop
// and gives 1.
int WinView::GetRare(const data::OrderedMap<int, int>& rares) {
    float total = 0;
    for (const auto& [rare, weight] : rares) total += static_cast<float>(weight);
    const float x = GameRandom::Range(0.0f, total);
    platform::Log::Info(std::to_string(x));
    float sum = 0;
    for (const auto& [rare, weight] : rares) {
        sum += static_cast<float>(weight);
        if (x <= sum) return rare;
    }
    return 1;
}

// Draws the rarity first and a card of it second, so a raised group shifts the odds between cards
// of one rarity but leaves the rarity weights alone. An unknown roll id gives an empty result.
data::OrderedMap<std::string, int> WinView::GetRewardRoles(const std::string& rollId, int count) {
    data::OrderedMap<std::string, int> result;
    auto roll = data::DataMgr::GetCardRollData(rollId);
    if (!roll) return result;
    static const data::OrderedMap<std::string, int> noGroups;
    static const data::OrderedMap<int, int> noRares;
    const auto pools = GetRoles(roll->map_list ? *roll->map_list : noGroups);
    const auto& rares = roll->map_rare ? *roll->map_rare : noRares;
    std::optional<data::OrderedMap<int, std::vector<std::string>>> up;
    if (data::GameData* profile = data::CurrentProfile(); profile && profile->cardsRateUp)
        if (const std::string* group = profile->cardsRateUp->Get(rollId)) {
            data::OrderedMap<std::string, int> only;
            only[*group] = 1;
            up = GetRoles(only);
        }
    const int wanted = count + roll->int_num;
    int drawn = 0, missed = 0;
    while (drawn < wanted) {
        const int r = GetRare(rares);
        const std::vector<std::string>* raised = up ? up->Get(r) : nullptr;
        // The chance of a raised card grows with how many the rarity has: 0.3 for one, 0.6 for
        // two. If the test fails, the normal pool is used, which may hold the raised roles as
        // well.
        if (raised && !raised->empty() && GameRandom::Value() < 0.3 * static_cast<double>(raised->size())) {
            const auto& id = (*raised)[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(raised->size())))];
            ++result[id];
        } else {
            const std::vector<std::string>* pool = pools.Get(r);
            if (!pool || pool->empty()) {
                // A rarity none of the groups holds is drawn again; a roll that can only draw such rarities
                // would never end, so after many misses in a row the card is given up.
                if (++missed >= kMaxMissedDraws) {
                    platform::Log::Error("card roll " + rollId + " draws rarities none of its groups holds");
                    missed = 0;
                    // Counts as drawn without adding a card, so the copies can add up to less than
                    // wanted.
                    ++drawn;
                }
                // Skips the reset below; a miss that cleared the counter would keep it from ever
                // reaching the limit.
                continue;
            }
            ++result[(*pool)[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(pool->size())))]];
        }
        missed = 0;
        ++drawn;
    }
    return result;
}

// ---- arena --------------------------------------------------------------------------------------------------------

std::shared_ptr<const data::Arena2Data> WinView::GetArena2Data() {
    // The first match wins, so the order of the rows matters: with levels 30, 20 and 10 in that
    // order wave 25 gives the 20 row, while the reverse order would give the 10 row. Without a
    // scene the wave is 0.
    const Scene* scene = Scene::GetMe();
    const int wave = scene && scene->curScene ? scene->curScene->help_num2 : 0;
    for (const auto& row : data::DataMgr::arenas2)
        if (row && row->int_level <= wave) return row;
    return nullptr;
}

// Scans like GetArena2Data, but by the round's damage. The 0 for no match tells SetPvpData to file
// nothing.
int WinView::GetArena() {
    const Scene* scene = Scene::GetMe();
    const int strength = scene ? scene->allDamageInRound : 0;
    platform::Log::Info("总战斗力:" + std::to_string(strength));
    for (const auto& row : data::DataMgr::arenas3)
        if (row && row->int_battle <= strength) return row->int_level;
    return 0;
}

void WinView::SetPvpData() {
    Scene* scene = Scene::GetMe();
    GameMgr* mgr = GameMgr::Existing();
    if (!scene || !mgr) return;
    const int level = GetArena();
    if (level == 0) return;
    auto board = std::make_shared<data::PvpData>(scene->pvpData);
    mgr->SavePvp(level, board);
    // The board joins the opponents at once, so the next arena battle may meet it without a restart.
    if (mgr->pvpMap) mgr->pvpMap->Get()[level].push_back(board);
}

// ---- the panel -------------------------------------------------------------------------------------------------

void WinView::Awake() {
    instance = Ref<WinView>(this);
    GameObject& self = gameObject();
    // These names must match the ones BuildTemplate gives its objects.
    winObj = FindDeep(self, "WinObj");
    loseObj = FindDeep(self, "LoseObj");
    roleContent = FindDeep(self, "RoleContent");
    titleText = FindDeepComponent<platform::Text>(self, "Title");
    goldText = FindDeepComponent<platform::Text>(self, "GoldText");
    diamondText = FindDeepComponent<platform::Text>(self, "DiamondText");
    roleText = FindDeepComponent<platform::Text>(self, "RoleText");
    button = FindDeepComponent<platform::Button>(self, "Button");
    adButton = FindDeepComponent<platform::Button>(self, "AdButton");
    if (button) button->onClick.AddListener(Life(), [this] { OnContinue(); });
    // The click only asks for the advert; the reward comes through the receiver set below.
    if (adButton) adButton->onClick.AddListener(Life(), [] { AndroidCall::Request(2); });
    AndroidCall::SetReceiver(AdReceiver::ResultPanel, Life(), [this] { AdCallback(); });
    StartCoroutine(BlockNextFrame(Ref<WinView>(this)));
}

// Takes the handle by value because the panel can be destroyed before the next frame, so the
// coroutine needs its own copy to test. The _continued test matters too: a player who continues
// within the first frame has already released the battle, and it must not be blocked again.
platform::Coroutine WinView::BlockNextFrame(Ref<WinView> self) {
    co_await platform::NextFrame{};
    if (WinView* view = self.Get(); view && !view->_continued) BlockBattle(true);
}

// Has to run after each change of the advert button's visibility, as Init and AdCallback do.
// Beside the advert button this one sits at x = 130, alone at 0; its height is kept.
void WinView::PlaceButtons() {
    platform::Button* go = button.Get();
    if (!go) return;
    const platform::Button* ad = adButton.Get();
    const bool pair = ad && ad->gameObject().activeSelf();
    auto* rect = go->GetComponent<platform::UiRect>();
    if (rect) rect->SetAnchoredPosition({pair ? ButtonSpread : 0.0f, rect->anchoredPosition().y});
}

// Switches the label's parent, so the caption beside the amount goes with it.
void WinView::ShowRow(const Ref<platform::Text>& label, bool show) {
    if (platform::Text* t = label.Get())
        if (GameObject* row = t->gameObject().parentObject()) row->SetActive(show);
}

void WinView::Init(int isWin) {
    const bool win = isWin != 0;
    GameMgr* mgr = GameMgr::Existing();
    data::GameData* profile = data::CurrentProfile();
    if (winObj) winObj->SetActive(win);
    if (loseObj) loseObj->SetActive(!win);
    // Offered only for a win outside the arena; without a GameMgr the battle does not count as an
    // arena one.
    if (adButton) adButton->gameObject().SetActive(win && !(mgr && mgr->isPvp));
    PlaceButtons();
    if (!gameObject().children().empty()) gameObject().children().front()->SetActive(true);
    // Without a profile the panel still opens with its heading, but nothing is granted or saved.
    if (!profile) return;
    auto level = data::DataMgr::GetSceneLevelData(profile->curSceneLevel);

    if (auto arena = GetArena2Data(); arena && mgr && mgr->isPvp) {
        const int floor = curArenaNeedStar ? curArenaNeedStar() : 0;
        // The floor stops a negative int_star4 from dropping the player below the current tier: 52
        // stars with -5 and a floor of 50 end at 50, not 47.
        profile->rankStar = std::max(floor, profile->rankStar + arena->int_star4);
        if (GameObject* bg = FindDeep(gameObject(), "bg"))
            if (GameObject* star = FindDeep(*bg, "Star")) {
                star->SetActive(true);
                if (platform::Text* t = FirstText(*star))
                    t->text = arena->int_star4 >= 0 ? "+" + std::to_string(arena->int_star4)
                                                    : std::to_string(arena->int_star4);
            }
    }

    if (!profile->scenes) profile->scenes.emplace();
    if (win) {
        if (MusicMgr* music = MusicMgr::Existing()) music->PlayMusic("Win");
        // Compares the stage's text itself, so rewording it in the data would stop the flag from
        // being set.
        if (level && level->string_des == "构筑防线") profile->isLockPvp = true;
        profile->isGuide = true;
        if (const Scene* scene = Scene::GetMe(); scene && scene->curScene && scene->curScene->help_num2 >= 25)
            SetPvpData();
        profile->isRebirth = false;
        if (level && !level->chat_success.empty()) {
            if (!profile->chats) profile->chats.emplace();
            data::SceneGuideData& seen = (*profile->chats)[profile->curSceneLevel];
            if (!seen.win) {
                // Set before the dialogue is created, so a replay of the stage does not bring it
                // up again.
                seen.win = true;
                if (GuideView* guide = TipView::CreateGuideView(level->chat_success)) {
                    // The panel's content waits behind the dialogue.
                    GameObject* content =
                        gameObject().children().empty() ? nullptr : gameObject().children().front().get();
                    if (content) {
                        content->SetActive(false);
                        guide->onEnd = [content = Ref<GameObject>(content)] {
                            if (GameObject* c = content.Get()) c->SetActive(true);
                        };
                    }
                }
            }
        }
        // Called even for a stage without a reward, because OnReward also hides the rows that have
        // nothing to show.
        OnReward(level && level->map_win ? *level->map_win : data::RewardItemData{});
        // Copied before curSceneLevel moves on; read afterwards, it would credit the next stage
        // with this win.
        const std::string won = profile->curSceneLevel;
        if (level && data::DataMgr::GetSceneLevelData(level->string_next)) {
            profile->curSceneLevel = level->string_next;
            (*profile->scenes)[level->string_next].isLock = false;
        }
        data::SceneLevelItemData& p = (*profile->scenes)[won];
        // Taking the larger value and testing for 0 keep a replay from undoing progress: a stage
        // at 3 stays at 3, and a through other than 0 is left alone.
        p.level = std::max(p.level, 2);
        if (p.through == 0) p.through = 1;
        const RoleMgr* roles = RoleMgr::GetMe();
        const Wall* wall = roles ? roles->wall.Get() : nullptr;
        // A perfect win needs the wall's GetAttack value to be no lower than its GetMaxAttack: 100
        // of 100 raises the stage to 3, 80 of 100 does not. No wall means no perfect win.
        if (wall && wall->data && wall->data->GetAttack() - wall->data->GetMaxAttack() >= 0) {
            p.level = std::max(p.level, 3);
            if (p.perfect == 0) p.perfect = 1;
        }
    } else {
        if (MusicMgr* music = MusicMgr::Existing()) music->PlayMusic("Lose");
        ShowRow(goldText, true);
        ShowRow(diamondText, false);
        if (roleText) roleText->gameObject().SetActive(false);
        if (roleContent) roleContent->SetActive(false);
        if (titleText) {
            titleText->text = "失败";
            titleText->color = platform::Color::Rgb(0x9A9A9A);
        }
        // The share of the stage reached is squared, so an early defeat pays little: 10 of 20 with
        // a reward of 400 gives 0.25 × 400 = 100 gold, and 5 of 20 gives 25. Fractions are
        // dropped.
        const float c = static_cast<float>((*profile->scenes)[profile->curSceneLevel].count);
        const float m = level ? static_cast<float>(level->int_max) : 0.0f;
        const int reward = level && level->map_win ? level->map_win->gold : 0;
        // A stage without waves earns nothing rather than dividing by zero.
        const int gold = m > 0 ? static_cast<int>(std::floor((c / m) * (c / m) * static_cast<float>(reward))) : 0;
        SetLabel(goldText, "+" + std::to_string(gold));
        profile->AddGold(gold);
    }
    SaveProfile();
}

// Amounts of 0 or less are neither granted nor shown. Nothing is saved here; Init does that once
// its other changes are made.
void WinView::OnReward(const data::RewardItemData& reward) {
    _data = reward;
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    if (reward.gold > 0) {
        profile->AddGold(reward.gold);
        SetLabel(goldText, "+" + std::to_string(reward.gold));
    }
    ShowRow(goldText, reward.gold > 0);
    if (reward.diamond > 0) {
        profile->AddDiamond(reward.diamond);
        SetLabel(diamondText, "+" + std::to_string(reward.diamond));
    }
    ShowRow(diamondText, reward.diamond > 0);
    const bool cards = !reward.cardRoll.empty();
    if (roleText) roleText->gameObject().SetActive(cards);
    if (roleContent) roleContent->SetActive(cards);
    if (!cards) return;
    _roles = GetRewardRoles(reward.cardRoll, 0);
    // Granting comes first because it fills _newRoles, which the tiles are built with.
    GrantRoles();
    ShowTiles(1);
}

// Each grant replaces _newRoles, so after the advert the tiles use the second grant's list.
void WinView::GrantRoles() { _newRoles = GrantCards(_roles); }

void WinView::ShowTiles(int factor) { ShowCardTiles(roleContent.Get(), _roles, factor, _newRoles); }

// Grants the base amounts again but labels the sum: 100 gold from OnReward plus 100 here reads
// +200. Init has saved long before, so this needs a save of its own.
void WinView::AdCallback() {
    if (adButton) adButton->gameObject().SetActive(false);
    PlaceButtons();
    data::GameData* profile = data::CurrentProfile();
    if (!profile) return;
    if (_data.gold > 0) {
        profile->AddGold(_data.gold);
        SetLabel(goldText, "+" + std::to_string(_data.gold * 2));
    }
    if (_data.diamond > 0) {
        profile->AddDiamond(_data.diamond);
        SetLabel(diamondText, "+" + std::to_string(_data.diamond * 2));
    }
    if (!_data.cardRoll.empty()) {
        GrantRoles();
        ShowTiles(2);
    }
    SaveProfile();
}

// The flag makes a second click do nothing, and it also stops BlockNextFrame from blocking a
// battle released here.
void WinView::OnContinue() {
    if (_continued) return;
    _continued = true;
    if (button) button->interactable = false;
    BlockBattle(false);
    LoadingView::GetMe()->ChangeScene("Main");
}

// ---- template ------------------------------------------------------------------------------------------------

GameObject* WinView::BuildTemplate(platform::Transform* parent) {
    // The backdrop must remain the root's first child, because Init shows and hides the whole
    // content through that position.
    GameObject* root = MakeFill(parent, "Win");
    platform::Image* back = MakeBackdrop(&root->transform());
    platform::Image* bg = MakeImage(&back->transform(), "bg", {620, 900}, {0, 0}, UiPalette::Panel());
    AddOpenAnimation(bg->gameObject());
    platform::Transform* b = &bg->transform();
    MakeText(b, "WinObj", "胜利", {400, 90}, {0, 380}, 60, UiPalette::Title());
    MakeText(b, "LoseObj", "城墙失守", {400, 90}, {0, 380}, 60, platform::Color::Rgb(0x9A9A9A));
    MakeText(b, "Title", "奖励", {400, 60}, {0, 290}, 40, UiPalette::Title());
    MakeText(b, "Star", "", {200, 50}, {200, 380}, 34, UiPalette::Title())->gameObject().SetActive(false);
    // Amount and caption need a row of their own: ShowRow switches the label's parent, and a label
    // placed straight on bg would take the whole panel with it.
    GameObject* goldRow = MakeRect(b, "GoldRow", {500, 60}, {0, 210});
    MakeText(&goldRow->transform(), "GoldLabel", "金币", {200, 60}, {-120, 0}, 32);
    MakeText(&goldRow->transform(), "GoldText", "", {200, 60}, {120, 0}, 32);
    GameObject* diamondRow = MakeRect(b, "DiamondRow", {500, 60}, {0, 140});
    MakeText(&diamondRow->transform(), "DiamondLabel", "钻石", {200, 60}, {-120, 0}, 32);
    MakeText(&diamondRow->transform(), "DiamondText", "", {200, 60}, {120, 0}, 32);
    MakeText(b, "RoleText", "卡牌", {400, 50}, {0, 70}, 32);
    MakeRect(b, "RoleContent", {560, 340}, {0, -130});
    MakeButton(b, "AdButton", "双倍", {220, 80}, {-ButtonSpread, -380}, UiPalette::ButtonAlt());
    MakeButton(b, "Button", "继续", {220, 80}, {ButtonSpread, -380});
    // Added last, so the parts Awake looks for already exist.
    root->AddComponent<WinView>();
    return root;
}

}  // namespace game
