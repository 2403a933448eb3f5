/*
 * Builds a chest button from nested images and switches between its looks. Build creates the named
 * children, Awake finds them again by those names, and ShowState and ShowLook work on the
 * references Awake stored. The animator sits on the closed picture and switches between two clips
 * that all chests share.
 */
#include "ui/menu/ChestButton.h"

#include <memory>

#include "kit/framework/UiKit.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

using platform::GameObject;
using platform::Ref;

namespace {
constexpr const char* kWobble = "wobble";
constexpr const char* kRest = "rest";

std::shared_ptr<const platform::AnimationClip> WobbleClip() {
    // A function-local static: the clip is made on first use and then reused, and the pointer to
    // const keeps one chest from altering it for the others.
    static const std::shared_ptr<const platform::AnimationClip> clip = [] {
        auto c = std::make_shared<platform::AnimationClip>();
        c->name = kWobble;
        c->length = 0.8f;
        c->loop = true;
        // One cycle turns 0, 8, 0, -8, 0 within 0.8 s; the last key equals the first, so the loop
        // restarts without a jump.
        c->rotation = {{0, 0, platform::Ease::InOutSine},    {0.2f, 8, platform::Ease::InOutSine},
                       {0.4f, 0, platform::Ease::InOutSine}, {0.6f, -8, platform::Ease::InOutSine},
                       {0.8f, 0, platform::Ease::Linear}};
        c->Normalize();
        return std::shared_ptr<const platform::AnimationClip>(std::move(c));
    }();
    return clip;
}

// A clip without tracks: playing it takes the wobble's offset back off.
std::shared_ptr<const platform::AnimationClip> RestClip() {
    static const std::shared_ptr<const platform::AnimationClip> clip = [] {
        auto c = std::make_shared<platform::AnimationClip>();
        c->name = kRest;
        c->length = 0.1f;
        c->Normalize();
        return std::shared_ptr<const platform::AnimationClip>(std::move(c));
    }();
    return clip;
}
}  // namespace

void ChestButton::Awake() {
    GameObject& self = gameObject();
    button = Ref<platform::Button>(self.GetComponent<platform::Button>());
    closedImage = FindDeep(self, "Image (1)");
    animator = FindDeepComponent<platform::Animator>(self, "Image (1)");
    claimedImage = FindDeep(self, "Image");
    focus = FindDeep(self, "Focus");
}

void ChestButton::ShowState(int state) {
    if (focus) focus->SetActive(state == 1);
    ShowLook(state == 1, state == 2);
}

void ChestButton::ShowLook(bool open, bool claimed) {
    if (claimedImage) claimedImage->SetActive(claimed);
    if (closedImage) closedImage->SetActive(!claimed);
    // `claimed` wins over `open`: a claimed chest goes to rest even when both are set.
    if (platform::Animator* a = animator.Get()) a->Play(open && !claimed ? kWobble : kRest);
}

ChestButton* ChestButton::Build(platform::Transform* parent, const std::string& name, const std::string& caption,
                                platform::Vec2 position) {
    platform::Image* face = MakeImage(parent, name, {180, 150}, position, UiPalette::Panel());
    face->gameObject().AddComponent<platform::Button>();
    platform::Transform* f = &face->transform();
    platform::Image* closed = MakeImage(f, "Image (1)", {96, 72}, {0, 18}, platform::Color::Rgb(0xB5793A));
    // Lid and lock are children of the closed picture, so they turn and hide together with it.
    MakeImage(&closed->transform(), "Lid", {104, 22}, {0, 30}, platform::Color::Rgb(0x8A5526));
    MakeImage(&closed->transform(), "Lock", {18, 22}, {0, 8}, UiPalette::Title());
    auto* animator = closed->gameObject().AddComponent<platform::Animator>();
    animator->AddState(kRest, RestClip());
    animator->AddState(kWobble, WobbleClip());
    platform::Image* opened = MakeImage(f, "Image", {96, 60}, {0, 12}, platform::Color::Rgb(0x6B5A45));
    MakeText(&opened->transform(), "Text", "已领取", {120, 40}, {0, 0}, 22, UiPalette::Body());
    // A new chest starts closed and unmarked until ShowState or ShowLook is called.
    opened->gameObject().SetActive(false);
    MakeText(f, "Text", caption, {180, 40}, {0, -50}, 26, UiPalette::Body());
    platform::Image* marker = MakeImage(f, "Focus", {26, 26}, {78, 62}, platform::Color::Rgb(0xE0433A));
    marker->gameObject().SetActive(false);
    // Added after the children, because Awake looks them up by name.
    return face->gameObject().AddComponent<ChestButton>();
}

}  // namespace game
