/*
 * Converts a role's coin into silver for the run by way of a flying picture. CanDeal stores the
 * amount in intValue, Show starts the role's action and calls Pop, and Pop builds the coin and its
 * tween sequence. The payment sits in the callback at the end of that sequence, so the run's
 * silver rises on landing; when no flight can be built, Pop pays on the spot.
 */
#include "skills/income/Income.h"

#include <algorithm>
#include <string>

#include "data/run/RunModel.h"
#include "data/records/RoleData.h"
#include "frame/EventLog.h"
#include "platform/Engine.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/views/RoleTipView.h"
#include "skills/framework/RoleLink.h"
#include "skills/income/IncomeRules.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace game::skill {

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float Rise = 200;  // how far the coin first jumps up, in screen pixels

// Size 0 gives 2.0 and size 5 gives 1.5. The flight times are divided by this, so it must stay
// above 0.
float Speed(int size) { return 2.0f - 0.1f * static_cast<float>(size); }

// The coin picture of a size: the counter's picture, else the drawn coin.
std::string CoinPicture(int size) {
    if (ISilverCounter* counter = 收益::counter.Get())
        if (std::string picture = counter->CoinPicture(size); !picture.empty()) return picture;
    return "Images/切图/货币/coin_" + std::to_string(size);
}

// The silver counter coins fly to: the bound counter's place, else the object named "goldText".
platform::Transform* CounterOf() {
    if (ISilverCounter* counter = 收益::counter.Get())
        if (platform::Transform* t = counter->CoinTarget()) return t;
    GameObject* gold = GameObject::Find("goldText");
    return gold ? &gold->transform() : nullptr;
}

// The silver reaches the run.
void Pay(int coins) {
    if (data::RunModel* run = data::RunModel::Current()) run->AddCoin(coins);
}

}  // namespace

void 收益::Init() { mainCamera = platform::Ref<platform::Camera>(platform::Camera::main()); }

bool 收益::CanDeal() {
    Hero* owner = role.Get();
    // Camp::Blue is required here because the payment goes to the player's run.
    if (!IncomeRules::CanShowOrPay(owner) || owner->camp != Camp::Blue) return false;
    intValue = owner->data->GetCoin();
    return intValue > 0;
}

void 收益::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    if (RoleStateController* machine = owner->controller.Get()) machine->NextState(true, RoleState::Show);
    Pop();
    owner->Hide();
}

// Size 0 takes 1.2 / 2.0 = 0.6 seconds, size 5 takes 1.2 / 1.5 = 0.8. Pop uses the same 1.2 for
// its horizontal move, so the two must change together.
float 收益::FlightTime(int size) { return 1.2f / Speed(size); }

void 收益::Pop() {
    // Copied because the callback runs later, when intValue may already hold another amount.
    const int coins = intValue;
    if (const Hero* from = role.Get(); EventLog::Enabled() && from)
        EventLog::EmitReport("produce", {{"role", from->data ? from->data->id : ""}, {"x", from->cell.x}, {"y", from->cell.y}, {"coins", coins}});
    const int size = RoleTipView::CoinIndex(coins);
    Hero* owner = role.Get();
    if (!mainCamera) mainCamera = platform::Ref<platform::Camera>(platform::Camera::main());
    platform::Camera* camera = mainCamera.Get();
    platform::Transform* counter = CounterOf();
    platform::Transform* root = UiMgr::Root();
    if (!owner || !camera || !counter || !root || !platform::Engine::Instance()) {
        // No coin can fly on this screen: the silver is not lost with the picture.
        Pay(coins);
        return;
    }

    GameObject* coin = MakeRect(root, "coin", {64, 64});
    auto* picture = coin->AddComponent<platform::Image>();
    picture->raycastTarget = false;
    picture->sprite = CoinPicture(size);
    const float scale = 0.8f + 0.1f * static_cast<float>(size);
    coin->transform().localScale = {scale, scale, 1};
    Vec3 start = camera->WorldToScreenPoint(owner->transform().position());
    // WorldToScreenPoint returns the depth in z, which has no place in a screen position.
    start.z = 0;
    const Vec3 goal = counter->position();
    coin->transform().SetPosition(start);

    // The rise lasts 0.5 / k and the fall 0.7 / k, together the 1.2 / k of the sideways move, so
    // the coin reaches the counter on both axes at once. For size 5 that is about 0.33 + 0.47 =
    // 0.8 seconds.
    const float k = Speed(size);
    auto& tweens = platform::Engine::Get().tweens();
    const platform::Ref<GameObject> ref(coin);
    platform::Sequence flight = tweens.CreateSequence(coin->Life());
    flight.Insert(0, platform::DoMoveX(coin->transform(), goal.x, 1.2f / k).SetEase(platform::Ease::Linear));
    flight.Insert(0, platform::DoMoveY(coin->transform(), start.y + Rise, 0.5f / k).SetEase(platform::Ease::OutCirc));
    flight.Insert(0.5f / k,
                  platform::DoMoveY(coin->transform(), goal.y, 0.7f / k).SetEase(platform::Ease::InCirc));
    // Pays before looking at the picture, so the silver does not depend on the coin object still
    // being there.
    flight.AppendCallback([ref, coins] {
        Pay(coins);
        if (GameObject* c = ref.Get()) GameObject::Destroy(c);
    });
}

WK_REGISTER_SKILL(收益);

}  // namespace game::skill
