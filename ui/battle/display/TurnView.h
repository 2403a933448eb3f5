#pragma once
// The phase banner of the battle screen: a picture that flashes across the
// board when the buying phase begins (0) and when the fighting begins (1).
//
// Set(state) shows the banner with that phase's picture and plays its
// animation; once the animation's clip has run, OnClose hides the banner
// again. The scene's `turnView` hook calls Set; the Fight scene connects it.
#include <string>
#include <vector>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Animator;
class Image;
}  // namespace platform

namespace game {

class TurnView : public platform::Component {
    WK_CLASS_NAME(TurnView)

public:
    // The banner's picture; its object is what shows and hides.
    platform::Ref<platform::Image> image;
    // Plays the banner's animation on the picture's object.
    platform::Ref<platform::Animator> animator;
    // One picture per phase: 0 buying, 1 fighting.
    std::vector<std::string> sprites;

    // Shows the banner with sprites[state] and hides it after the animator's current clip length.
    // A state without a picture is logged and ignored.
    void Set(int state);
    // Hides the banner.
    void OnClose();

    // The delayed call that hides the banner.
    static constexpr const char* CloseCall = "OnClose";
    // The two banner pictures, drawn by the asset store when no file exists.
    static constexpr const char* BuySprite = "Images/Ui/Turn/准备阶段";
    static constexpr const char* FightSprite = "Images/Ui/Turn/战斗开始";

    // A banner under `parent` (hidden until Set), with the two pictures and the "Turn" animation.
    static TurnView* Build(platform::Transform* parent);
    // Registers the drawn banner pictures (idempotent).
    static void RegisterPictures();
};

}  // namespace game
