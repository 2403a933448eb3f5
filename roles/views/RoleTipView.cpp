/*
 * Gives a reusable tip the picture for its type and, for a popping coin, sends a coin flying to
 * the gold text and runs the caller's callback when it lands. The clip's coin event reaches the
 * animator, OnGetCoinMoveEvent passes it to the func that Init has set, and CoinMove hands the
 * callback to the flight. BuildTemplate names the parts and OnReuse finds them again by these
 * names, so a rename has to be made in both. The callback is taken out of the tip before it is run
 * or handed on, so one tip does not pay twice.
 */
#include "roles/views/RoleTipView.h"


#include "data/records/TableText.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "kit/framework/UiKit.h"
#include "kit/sound/MusicMgr.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr const char* TipPictures = "Images/RoleTips/";

// The tip's animator controller: the interface library's "Tip" / "Tip1", with the coin event at 0.3 s
// (where the coin of a coin tip leaves), or a plain rise when the library has none.
std::shared_ptr<const platform::AnimatorController> TipController(bool popUp) {
    // One controller for each of the two kinds of tip, built on first use and shared afterwards.
    // The slot is filled last, once the controller is complete.
    static std::shared_ptr<const platform::AnimatorController> made[2];
    auto& slot = made[popUp ? 1 : 0];
    if (slot) return slot;
    const char* clipName = popUp ? "add1" : "add";
    platform::AnimationClip clip;
    if (auto shared = platform::AnimationLibrary::Shared().FindClip(clipName)) {
        // A copy, because an event may be added below and the library's clip has to stay as it is.
        clip = *shared;
    } else {
        clip.name = clipName;
        clip.length = 0.8f;
        // The plain tip rises 60 units in 0.8 s and stays opaque until 0.55 s, then fades out.
        clip.position = {{0, {0, 0, 0}, platform::Ease::OutCubic}, {0.8f, {0, 60, 0}, platform::Ease::Linear}};
        clip.alpha = {{0, 1, platform::Ease::Linear}, {0.55f, 1, platform::Ease::InQuad}, {0.8f, 0, platform::Ease::Linear}};
    }
    // A clip that already has the coin event keeps its own time for it.
    bool hasCoin = false;
    for (const auto& e : clip.events) hasCoin = hasCoin || e.name == OnGetCoinMoveEvent::EventName;
    if (!hasCoin) clip.events.push_back({0.3f, OnGetCoinMoveEvent::EventName});
    clip.Normalize();
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = popUp ? "RoleTip1" : "RoleTip";
    auto clipRef = std::make_shared<const platform::AnimationClip>(std::move(clip));
    c->states.push_back({clipName, clipName, clipRef, 1, ""});
    c->clipOrder = {clipName};
    c->clips = {clipRef};
    c->defaultState = clipName;
    slot = std::move(c);
    return slot;
}

// Where flying coins land: the object named "goldText".
platform::Transform* CoinTarget() {
    GameObject* gold = GameObject::Find("goldText");
    return gold ? &gold->transform() : nullptr;
}

}  // namespace

// ---- OnGetCoinMoveEvent ----------------------------------------------------------------------

void OnGetCoinMoveEvent::Start() {
    // The animator is looked for from this part upward. Without one no event arrives, and func is
    // not run from here.
    auto* animator = gameObject().GetComponentInParent<platform::Animator>();
    if (!animator) return;
    const platform::Ref<OnGetCoinMoveEvent> self(this);
    if (!animator->onEvent) {
        // The only listener: the handle alone fits in the function, with no heap block of its own.
        animator->onEvent = [self](const std::string& name) {
            if (name == EventName)
                if (OnGetCoinMoveEvent* s = self.Get()) s->OnEvent();
        };
        return;
    }
    // Somebody else already listens: that listener is copied into the new function and called
    // first, so that adding this one does not silence it.
    animator->onEvent = [previous = animator->onEvent, self](const std::string& name) {
        previous(name);
        if (name == EventName)
            if (OnGetCoinMoveEvent* s = self.Get()) s->OnEvent();
    };
}

// A func left over from a coin that never flew must not run for the next tip.
void OnGetCoinMoveEvent::OnReuse() { func = {}; }

void OnGetCoinMoveEvent::OnEvent() {
    // Emptied before the call, so a second coin event finds nothing to run, and a func set during
    // the call is not wiped out afterwards.
    auto fn = std::move(func);
    func = {};
    if (fn) fn();
}

// ---- RoleTipView ---------------------------------------------------------------------------------

int RoleTipView::CoinIndex(int amount) {
    // The steps are powers of three: an amount of 2 gives 0, 3 to 8 give 1, 9 to 26 give 2, and
    // 243 or more give 5.
    if (amount > 242) return 5;
    if (amount > 80) return 4;
    if (amount > 26) return 3;
    if (amount > 8) return 2;
    if (amount > 2) return 1;
    return 0;
}

void RoleTipView::Awake() {
    TipView::Awake();
    if (!ui) ui = gameObject().GetComponentInChildren<OnGetCoinMoveEvent>(true);
}

void RoleTipView::OnReuse() {
    TipView::OnReuse();
    // The handles to the parts were ended with the tip's last life.
    auto part = [this](const char* name) -> GameObject* {
        platform::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    // A part that is not found leaves its handle null, which the code below and Init check before
    // each use.
    GameObject* label = part("Text");
    GameObject* picture = part("Image");
    GameObject* back = part("Icon");
    GameObject* coinFrom = part("CoinFrom");
    text = label ? label->GetComponent<platform::Text>() : nullptr;
    image = picture ? picture->GetComponent<platform::Image>() : nullptr;
    icon = back ? back->GetComponent<platform::Image>() : nullptr;
    ui = coinFrom ? coinFrom->GetComponent<OnGetCoinMoveEvent>() : nullptr;
    animator = GetComponent<platform::Animator>();
    if (platform::Text* t = text.Get()) t->text.clear();
    // The last life may have ended with another sprite, or as a Back tip with the image hidden and
    // the icon shown, so both are put back to how the template has them.
    if (platform::Image* i = image.Get()) {
        i->sprite = attackSprite;
        i->gameObject().SetActive(true);
    }
    if (platform::Image* i = icon.Get()) i->gameObject().SetActive(false);
    // Start wraps whatever listener it finds, so an old one left in place would make the chain
    // longer with each life of the tip.
    if (platform::Animator* a = animator.Get()) {
        // Its coin listener is added again when the coin event's part starts.
        a->onEvent = nullptr;
        a->SetEnabled(true);
        a->Restart();
    }
    transform().localScale = {1, 1, 1};
    transform().localEulerAngles = {};
    _index = 0;
    _callback = {};
}

void RoleTipView::Init(const TipData& data, float start) {
    TipView::Init(data, start);
    // A None tip stops here with the attack picture it starts with. Neither it nor a Back tip
    // takes over the callback below.
    if (data.type == TipType::None) return;
    if (data.type == TipType::Back) {
        if (platform::Image* i = image.Get()) i->gameObject().SetActive(false);
        if (platform::Image* i = icon.Get()) i->gameObject().SetActive(true);
        return;
    }
    _callback = data.callback;
    // A message that does not read as a number leaves _index alone, which is 0 after OnReuse.
    if (auto amount = data::TableText::Int(data.msg)) _index = CoinIndex(*amount);
    if (platform::Image* i = image.Get()) {
        switch (data.type) {
            case TipType::Attack: i->sprite = attackSprite; break;
            case TipType::Coin:
            case TipType::CoinPop: i->sprite = coinSprite; break;
            case TipType::Durable: i->sprite = durableSprite; break;
            case TipType::Upgrade: i->sprite = upgradeSprite; break;
            case TipType::Blood: i->sprite = bloodSprite; break;
            default: break;
        }
    }
    if (data.type == TipType::CoinPop) {
        if (OnGetCoinMoveEvent* coin = ui.Get()) {
            // Nothing flies yet: this only arms the part, and the clip's coin event sets the coin
            // off later. The tip may be gone by then, hence the handle.
            coin->func = [self = platform::Ref<RoleTipView>(this)] {
                if (RoleTipView* s = self.Get()) s->CoinMove();
            };
        } else if (_callback) {
            // No coin can leave this tip: what the coin pays is paid at once.
            auto fn = std::move(_callback);
            _callback = {};
            fn();
        }
    }
}

void RoleTipView::CoinMove() {
    // Taken out of the tip first, because the tip can end or be reused for another coin while this
    // one is still flying.
    auto callback = std::move(_callback);
    _callback = {};
    platform::Transform* goal = CoinTarget();
    platform::Transform* root = UiMgr::Root();
    OnGetCoinMoveEvent* from = ui.Get();
    if (!platform::Camera::main() || !goal || !root || !from || !platform::Engine::Instance()) {
        // Nothing to fly to: the coin's payment is not lost with the picture.
        if (callback) callback();
        return;
    }
    // The coin hangs below the interface root and not below the tip, so it does not vanish
    // together with the tip.
    GameObject* coin = MakeRect(root, "coin", {64, 64});
    auto* picture = coin->AddComponent<platform::Image>();
    picture->raycastTarget = false;
    // An index without a picture leaves the sprite unset instead of reading past the list.
    if (_index >= 0 && _index < static_cast<int>(coinSprites.size())) picture->sprite = coinSprites[static_cast<size_t>(_index)];
    // From 0.8 for index 0 up to 1.3 for index 5.
    const float scale = 0.8f + 0.1f * static_cast<float>(_index);
    coin->transform().localScale = {scale, scale, 1};
    const Vec3 start = from->transform().position();
    const Vec3 end = goal->position();
    coin->transform().SetPosition(start);

    // Divides the times of the three moves, so a bigger coin flies more slowly: index 0 has k = 2
    // and lands after 0.4 s, index 5 has k = 1.5 and lands after about 0.53 s.
    const float k = 2.0f - 0.1f * static_cast<float>(_index);
    auto& tweens = platform::Engine::Get().tweens();
    const platform::Ref<GameObject> ref(coin);
    platform::Sequence flight = tweens.CreateSequence(coin->Life());
    // The x move runs through the whole flight while y first rises by 50 and then heads for the
    // goal. The two y times, 0.3 and 0.5, add up to the 0.8 of x, so both axes arrive together; a
    // change to one time needs a matching change to the others.
    flight.Insert(0, platform::DoMoveX(coin->transform(), end.x, 0.8f / k).SetEase(platform::Ease::Linear));
    flight.Insert(0, platform::DoMoveY(coin->transform(), start.y + 50, 0.3f / k).SetEase(platform::Ease::OutCirc));
    flight.Insert(0.3f / k,
                  platform::DoMoveY(coin->transform(), end.y, 0.5f / k).SetEase(platform::Ease::InCirc));
    // Keeps the coin on the goal for a moment before it is paid and removed. This pause is not
    // divided by k.
    flight.AppendInterval(0.1f);
    // Holds the callback itself and no handle to the tip, so the payment does not depend on the
    // tip still being there.
    flight.AppendCallback([ref, callback] {
        if (MusicMgr* music = MusicMgr::Existing()) music->PlaySound("Coin");
        if (callback) callback();
        if (GameObject* c = ref.Get()) GameObject::Destroy(c);
    });
}

// The two kinds of tip differ only in the root's name, the text size and the controller.
GameObject* RoleTipView::BuildTemplate(platform::Transform* parent, bool popUp) {
    GameObject* root = MakeRect(parent, popUp ? "add1" : "add", {Width, Height});
    auto* view = root->AddComponent<RoleTipView>();
    auto* label = MakeText(&root->transform(), "Text", "", {200, 56}, {20, 0}, popUp ? 34 : 30,
                           platform::Color::White());
    label->outline = platform::Color::Black();
    view->text = label;
    std::string parts = TipPictures;
    view->image = MakeImage(&root->transform(), "Image", {40, 40}, {-70, 0}, platform::Color::White(), parts + "Attack");
    view->image->raycastTarget = false;
    view->icon = MakeImage(&root->transform(), "Icon", {96, 48}, {0, 0}, platform::Color::White(), parts + "Back");
    view->icon->raycastTarget = false;
    // Stays hidden until a Back tip shows it in place of the image.
    view->icon->gameObject().SetActive(false);
    GameObject* coinFrom = MakeRect(&root->transform(), "CoinFrom", {10, 10}, {-70, 0});
    // This part has to sit below the root, since its Start searches upward for the animator that
    // is added to the root further down.
    view->ui = coinFrom->AddComponent<OnGetCoinMoveEvent>();
    // The paths are kept in the view so that Init and OnReuse can switch pictures later.
    view->attackSprite = parts + "Attack";
    view->coinSprite = parts + "Coin";
    view->durableSprite = parts + "Durable";
    view->upgradeSprite = parts + "Upgrade";
    view->bloodSprite = parts + "Blood";
    // The order counts: CoinMove uses the 0 to 5 from CoinIndex as the position in this list.
    for (int i = 0; i < 6; ++i) view->coinSprites.push_back("Images/切图/货币/coin_" + std::to_string(i));
    auto* animator = root->AddComponent<platform::Animator>();
    animator->SetController(TipController(popUp));
    view->animator = animator;
    return root;
}

}  // namespace game
