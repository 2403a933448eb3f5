#pragma once
// Small builders for the interface templates made in code: elements, pictures,
// labels and buttons placed in a parent element, and the opening animation the
// pop-up panels share. Layout numbers are design units of the 720 x 1280 canvas.
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {
class Image;
class Text;
class Button;
class Animator;
struct AnimatorController;
}  // namespace platform

namespace game {

// The game's interface colours.
struct UiPalette {
    static constexpr platform::Color Dim() { return platform::Color::Rgb(0x000000, 150); }
    static constexpr platform::Color Panel() { return platform::Color::Rgb(0x2E3A4F); }
    static constexpr platform::Color PanelEdge() { return platform::Color::Rgb(0x8FA3BF); }
    static constexpr platform::Color Button() { return platform::Color::Rgb(0xD9A441); }
    static constexpr platform::Color ButtonAlt() { return platform::Color::Rgb(0x5D6B82); }
    static constexpr platform::Color Title() { return platform::Color::Rgb(0xFFE08A); }
    static constexpr platform::Color Body() { return platform::Color::Rgb(0xF2F2F2); }
};

// A new interface element named `name` under `parent`, centred, of the given size.
platform::GameObject* MakeRect(platform::Transform* parent, const std::string& name, platform::Vec2 size = {100, 100},
                               platform::Vec2 position = {0, 0});
// An element that fills its parent.
platform::GameObject* MakeFill(platform::Transform* parent, const std::string& name);
// Holds an element at its parent's bottom (edge 0) or top (edge 1) edge, its centre `offset` units from it, so
// bars keep to the screen's edges on screens taller than the design.
void AnchorToEdge(platform::GameObject& element, float edge, float offset);
// A coloured rectangle (or picture when `sprite` is set).
platform::Image* MakeImage(platform::Transform* parent, const std::string& name, platform::Vec2 size,
                           platform::Vec2 position, platform::Color color, const std::string& sprite = "");
// A label; it does not take the pointer.
platform::Text* MakeText(platform::Transform* parent, const std::string& name, const std::string& text,
                         platform::Vec2 size, platform::Vec2 position, int fontSize = 30,
                         platform::Color color = UiPalette::Body(),
                         platform::HAlign align = platform::HAlign::Center);
// A button with a coloured face and a centred label (the label object is named "Text").
platform::Button* MakeButton(platform::Transform* parent, const std::string& name, const std::string& label,
                             platform::Vec2 size, platform::Vec2 position, platform::Color face = UiPalette::Button());
// A full-screen dimming backdrop that swallows taps.
platform::Image* MakeBackdrop(platform::Transform* parent, const std::string& name = "Back");

// The controller with the state "open" (a short pop from 0.6 to full size) whose speed follows the
// float parameter "speed", so closing can play it backwards.
std::shared_ptr<const platform::AnimatorController> OpenController();
// Adds an animator with OpenController() to `object` and plays "open" forwards.
platform::Animator* AddOpenAnimation(platform::GameObject& object);

// Shows or hides an object; nothing happens when there is none.
void SetShown(platform::GameObject* object, bool show);
// Sets a label's text, and its colour when one is given; nothing happens when the label is gone.
void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text);
void SetLabel(const platform::Ref<platform::Text>& label, const std::string& text, platform::Color color);

// The first text label on `object` or below it (inactive ones too).
platform::Text* FirstText(platform::GameObject& object);
// The first descendant named `name`, depth first in child order; `object` itself is not tested.
platform::GameObject* FindDeep(platform::GameObject& object, const std::string& name);
// The component T of that descendant, held as a checked handle; empty when there is no such descendant or it
// has no T. What a panel's Awake uses to take hold of its labels, buttons and pictures by name.
template <class T>
platform::Ref<T> FindDeepComponent(platform::GameObject& object, const std::string& name) {
    platform::GameObject* found = FindDeep(object, name);
    return platform::Ref<T>(found ? found->GetComponent<T>() : nullptr);
}

}  // namespace game
