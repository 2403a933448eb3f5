#pragma once
// A reward chest of the menu screens (the adventure's two stage chests, the arena's tier and season chests):
// a button showing the closed chest ("Image (1)", which wobbles while the chest can be opened), the opened
// chest once claimed ("Image"), a "Focus" marker and a caption.
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace game {

class ChestButton : public platform::Component {
    WK_CLASS_NAME(ChestButton)

public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> closedImage;  // "Image (1)"
    platform::Ref<platform::GameObject> claimedImage;  // "Image"
    platform::Ref<platform::GameObject> focus;         // "Focus"
    platform::Ref<platform::Animator> animator;        // on the closed picture

    void Awake() override;
    // A reward state of the profile: 0 not earned, 1 earned and not claimed (marker, wobbling), 2 claimed.
    void ShowState(int state);
    // The closed chest wobbling (`open`) or still in its rest pose; the opened picture when `claimed`.
    void ShowLook(bool open, bool claimed);

    // A chest named `name` with the caption `caption`, 180 x 150 at `position`.
    static ChestButton* Build(platform::Transform* parent, const std::string& name, const std::string& caption,
                              platform::Vec2 position);
};

}  // namespace game
