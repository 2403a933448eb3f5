/*
 * Builds interface objects in layers: MakeRect creates and places an object, and the other makers
 * reach it directly or through one another, then add their own component and return it. The
 * opening animation is one controller shared by the animators that AddOpenAnimation sets up. The
 * lookup and setter helpers work on objects that already exist and find them by name, by type or
 * through a checked handle.
 */
#include "kit/framework/UiKit.h"

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vec2;

GameObject* MakeRect(Transform* parent, const std::string& name, Vec2 size, Vec2 position) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->GetComponent<platform::UiRect>();
    // A UiRect the object already has is reused; one is added only when there is none. Callers
    // such as MakeFill rely on this and use the component without a check.
    if (!rect) rect = object->AddComponent<platform::UiRect>();
    rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return object;
}

GameObject* MakeFill(Transform* parent, const std::string& name) {
    GameObject* object = MakeRect(parent, name);
    // Replaces the default 100 x 100 centred placement that MakeRect has just given it.
    object->GetComponent<platform::UiRect>()->Stretch();
    return object;
}

void AnchorToEdge(GameObject& element, float edge, float offset) {
    auto* rect = element.GetComponent<platform::UiRect>();
    if (!rect) return;
    // The element stays centred sideways. Upwards is positive, so a bar held 40 units inside the
    // top edge needs edge 1 and offset -40, while one at the bottom needs edge 0 and offset 40.
    rect->SetAnchor({0.5f, edge});
    rect->SetAnchoredPosition({0, offset});
}

platform::Image* MakeImage(Transform* parent, const std::string& name, Vec2 size, Vec2 position,
                           platform::Color color, const std::string& sprite) {
    GameObject* object = MakeRect(parent, name, size, position);
    auto* image = object->AddComponent<platform::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

platform::Text* MakeText(Transform* parent, const std::string& name, const std::string& text, Vec2 size,
                         Vec2 position, int fontSize, platform::Color color, platform::HAlign align) {
    GameObject* object = MakeRect(parent, name, size, position);
    auto* label = object->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->hAlign = align;
    // Lets a tap on the words reach what lies behind them, such as the face of a button.
    label->raycastTarget = false;
    return label;
}

platform::Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, Vec2 size,
                             Vec2 position, platform::Color face) {
    platform::Image* image = MakeImage(parent, name, size, position, face);
    auto* button = image->gameObject().AddComponent<platform::Button>();
    // The label is as large as the face and sits at its centre. Its size of 32 is fixed here; a
    // caller that needs another changes it afterwards through FirstText.
    MakeText(&image->transform(), "Text", label, size, {0, 0}, 32, platform::Color::Rgb(0x1E1E1E));
    return button;
}

platform::Image* MakeBackdrop(Transform* parent, const std::string& name) {
    GameObject* object = MakeFill(parent, name);
    auto* image = object->AddComponent<platform::Image>();
    image->color = UiPalette::Dim();
    return image;
}

std::shared_ptr<const platform::AnimatorController> OpenController() {
    // Built on the first call and then shared, so it is const: a change would show in every panel
    // that uses it.
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = "open";
        clip->length = 0.2f;
        // OutBack carries the scale a little past 1 before it settles at 0.2 seconds.
        clip->scale = {{0, {0.6f, 0.6f, 1}, platform::Ease::OutBack}, {0.2f, {1, 1, 1}, platform::Ease::Linear}};
        clip->Normalize();
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "UiOpen";
        c->states.push_back({"open", "open", clip, 1, "speed"});
        c->clipOrder = {"open"};
        c->clips = {clip};
        c->defaultState = "open";
        return std::shared_ptr<const platform::AnimatorController>(std::move(c));
    }();
    return controller;
}

platform::Animator* AddOpenAnimation(GameObject& object) {
    auto* animator = object.AddComponent<platform::Animator>();
    animator->SetController(OpenController());
    // The state takes its speed from this parameter, so it is set before Play starts the pop.
    animator->SetFloat("speed", 1);
    animator->Play("open", 0);
    return animator;
}

platform::Text* FirstText(GameObject& object) { return object.GetComponentInChildren<platform::Text>(true); }

GameObject* FindDeep(GameObject& object, const std::string& name) {
    for (const auto& child : object.children()) {
        // A child's whole subtree is searched before its next sibling, so a match deep under the
        // first child wins over a direct child that comes second.
        if (child->name == name) return child.get();
        if (GameObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->text = text;
}

void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text, platform::Color color) {
    if (platform::Text* t = label.Get()) {
        t->text = text;
        t->color = color;
    }
}

void SetShown(platform::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace game
