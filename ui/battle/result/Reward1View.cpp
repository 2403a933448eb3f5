/*
 * Plays a timed chest opening on top of the plain reward panel. OnReward draws the cards and
 * starts ChestSequence, which shakes the chest, calls Deal as it bursts, then shows the buttons.
 * Between the draw and the deal the cards exist only in _roles, with _pending set; whichever of
 * Deal and OnDestroy comes first clears the flag and grants them, so they are handed over once.
 */
#include "ui/battle/result/Reward1View.h"

#include <cmath>
#include <numbers>

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/battle/result/CardView.h"
#include "ui/battle/result/WinView.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
// The chest: "chest1" shakes it shut, "chest2" bursts it open, "chest3" lets it glow while the cards stay.
std::shared_ptr<const platform::AnimatorController> ChestController() {
    // Built on the first call and shared by all chests afterwards.
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        using platform::Ease;
        auto shake = std::make_shared<platform::AnimationClip>();
        shake->name = "chest1";
        shake->length = 0.8f;
        // The swing widens from 8 to 12 degrees, then settles back to 0 so the burst starts
        // upright.
        shake->rotation = {{0, 0, Ease::InOutSine},     {0.1f, -8, Ease::InOutSine}, {0.2f, 8, Ease::InOutSine},
                           {0.3f, -10, Ease::InOutSine}, {0.4f, 10, Ease::InOutSine}, {0.5f, -12, Ease::InOutSine},
                           {0.6f, 12, Ease::InOutSine},  {0.7f, -6, Ease::InOutSine}, {0.8f, 0, Ease::Linear}};
        auto burst = std::make_shared<platform::AnimationClip>();
        burst->name = "chest2";
        burst->length = 0.4f;
        burst->scale = {{0, {1, 1, 1}, Ease::OutBack}, {0.15f, {1.35f, 1.35f, 1}, Ease::InQuad},
                        {0.4f, {1, 1, 1}, Ease::Linear}};
        auto glow = std::make_shared<platform::AnimationClip>();
        glow->name = "chest3";
        glow->length = 1.2f;
        glow->loop = true;
        // The first and last keys have the same scale, so the loop restarts without a jump.
        glow->scale = {{0, {1, 1, 1}, Ease::InOutSine}, {0.6f, {1.06f, 1.06f, 1}, Ease::InOutSine},
                       {1.2f, {1, 1, 1}, Ease::Linear}};
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "Chest";
        // The order matters: ChestSequence asks for clip lengths by index, 0 for the shake and 1
        // for the burst.
        for (const auto& clip : {shake, burst, glow}) {
            clip->Normalize();
            c->states.push_back({clip->name, clip->name, clip, 1, ""});
            c->clipOrder.push_back(clip->name);
            c->clips.push_back(clip);
        }
        c->defaultState = "chest1";
        return std::shared_ptr<const platform::AnimatorController>(std::move(c));
    }();
    return controller;
}
}  // namespace

void Reward1View::Awake() {
    RewardView::Awake();
    controller = FindDeepComponent<platform::Animator>(gameObject(), "Chest");
    // Hidden from the start; only the end of ChestSequence shows it again.
    if (platform::Button* b = adButton.Get()) b->gameObject().SetActive(false);
}

platform::Vec3 Reward1View::DealPosition(int degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    // 360 x 0.7 gives a radius of 252, so -90 degrees lands at about (0, -252), straight below the
    // centre.
    const double r = static_cast<double>(kRadius) * static_cast<double>(kShift);
    return {static_cast<float>(std::cos(a) * r), static_cast<float>(std::sin(a) * r), 0};
}

platform::Color Reward1View::RareTint(int rare) {
    switch (rare) {
        case 4: return platform::Color::Rgb(0x9C82FF);
        case 3: return platform::Color::Rgb(0x4FB1E3);
        case 2: return platform::Color::Rgb(0x3DC654);
        case 5: return platform::Color::Rgb(0xF8B54B);
        // Rarity 1, and the 0 that Deal passes for an unknown role, end up white.
        default: return platform::Color::Rgb(0xFFFFFF);
    }
}

void Reward1View::OnReward(const std::string& cardRoll, int count) {
    ShowRow(goldText, false);
    ShowRow(diamondText, false);
    ShowCardRows(true);
    // Only the draw happens here. The profile is left alone until the chest bursts, or until the
    // panel is destroyed before that.
    _roles = WinView::GetRewardRoles(cardRoll, count);
    _pending = true;
    // The buttons wait for the chest to open.
    if (platform::Button* b = adButton.Get()) b->gameObject().SetActive(false);
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(false);
    StartCoroutine(ChestSequence(Ref<Reward1View>(this)));
}

platform::Coroutine Reward1View::ChestSequence(Ref<Reward1View> self) {
    platform::Animator* chest = self->controller.Get();
    if (chest) chest->Play("chest1");
    // Without an animator the wait is 0 seconds and the cards are still dealt.
    co_await platform::Seconds{chest ? chest->GetClipLength(0) : 0.0f};
    // The panel can be closed during a wait, so self is tested after each one before it is used.
    // In that case OnDestroy has taken care of the cards.
    if (!self) co_return;
    // Fetched again, since the pointer from before the wait may no longer be valid.
    chest = self->controller.Get();
    if (chest) chest->Play("chest2");
    self->Deal();
    co_await platform::Seconds{chest ? chest->GetClipLength(1) : 0.0f};
    if (!self) co_return;
    if ((chest = self->controller.Get())) chest->Play("chest3");
    // The advert double stays hidden once the day's offer is spent.
    if (platform::Button* b = self->adButton.Get()) b->gameObject().SetActive(!self->DoubleOfferSpent());
    if (platform::Button* b = self->button.Get()) b->gameObject().SetActive(true);
}

void Reward1View::Deal() {
    if (!_pending) return;
    _pending = false;
    _dealt = true;
    GameMgr* mgr = GameMgr::Existing();
    data::GameData* profile = mgr ? mgr->GameData.get() : nullptr;
    GameObject* holder = roleContent.Get();
    // The fan is centred on -90 degrees. For three roles the first angle is 2 x 72 / -2 - 90 =
    // -162, and the steps of 72 lead on to -90 and -18.
    int angle = FirstDealAngle(static_cast<int>(_roles.size()));
    for (const auto& [id, k] : _roles) {
        // Asked before AddCard, because afterwards the card is already in the profile.
        const bool isNew = CardView::IsNewCard(id);
        if (profile) profile->AddCard(id, k);
        // Without a holder there are no tiles, but the cards are granted all the same.
        if (holder) {
            CardView* tile = CardView::Build(&holder->transform(), "Card");
            AddOpenAnimation(tile->gameObject());
            tile->Init(id, k);
            tile->ShowNew(isNew);
            // The tile is built without a position of its own and slides from there to its place
            // on the ring.
            platform::DoLocalMove(tile->transform(), DealPosition(angle), kDealSeconds);
            auto role = data::DataMgr::GetRoleData(id, -1);
            if (platform::Image* face = tile->rareImage.Get()) face->color = RareTint(role ? role->int_rare : 0);
            _tiles.emplace_back(tile);
        }
        angle += kStep;
    }
    data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
    // The cards are granted after the panel's first save: keep them.
    Saved();
}

void Reward1View::OnReward2(const std::string&) {
    // The existing tiles are kept and only their counts change: a tile showing 3 now shows 6. The
    // profile received 3 when they were dealt and gets the other 3 from GrantRoles.
    for (CardView* tile : Tiles()) tile->SetCount(2 * tile->count());
    GrantRoles();
}

void Reward1View::OnDestroy() {
    // _pending is still set only if Deal has not run. Without a game manager there is no profile
    // to fill, so nothing is done.
    if (_pending && GameMgr::Existing()) {
        _pending = false;
        if (data::GameData* profile = GameMgr::Existing()->GameData.get()) {
            for (const auto& [id, k] : _roles) profile->AddCard(id, k);
            data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
            GameMgr::Existing()->Save();
        }
    }
}

std::vector<CardView*> Reward1View::Tiles() const {
    std::vector<CardView*> out;
    // Tiles that have been destroyed are skipped, so the result can be shorter than _tiles.
    for (const auto& ref : _tiles)
        if (CardView* tile = ref.Get()) out.push_back(tile);
    return out;
}

GameObject* Reward1View::BuildTemplate(platform::Transform* parent) {
    // Shares the plain panel's layout, so the names that RewardView::Awake searches for are all
    // present.
    GameObject* root = BuildLayout(parent, "Reward 1");
    if (platform::Transform* caption = root->transform().Find("bg/RoleText")) caption->localPosition = {0, 320, 0};
    if (platform::Transform* content = root->transform().Find("bg/RoleContent")) {
        content->localPosition = {0, 20, 0};
        // The chest stands in the middle of the ring the cards are dealt on.
        platform::Image* chest =
            MakeImage(content->parent(), "Chest", {180, 150}, {0, 20}, platform::Color::Rgb(0xB07A2E));
        // The chest and its lid are decoration and must not catch taps.
        chest->raycastTarget = false;
        MakeImage(&chest->transform(), "Lid", {196, 40}, {0, 60}, platform::Color::Rgb(0xD9A441))->raycastTarget = false;
        chest->gameObject().AddComponent<platform::Animator>()->SetController(ChestController());
        // The cards are dealt in front of the chest.
        content->SetAsLastSibling();
    }
    // The chest and the cards were placed after the buttons in the sibling order; moving the
    // buttons last puts them in front again.
    if (platform::Transform* b = root->transform().Find("bg/Button")) b->SetAsLastSibling();
    if (platform::Transform* b = root->transform().Find("bg/AdButton")) b->SetAsLastSibling();
    // Added last, once the children that Awake looks up by name exist.
    root->AddComponent<Reward1View>();
    return root;
}

}  // namespace game
