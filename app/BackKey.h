#pragma once
// The back key (Escape on the desktop, the phone's back button): it closes the panel on top; with none
// open, in a battle it opens the pause menu, and on the main screen it asks before quitting the game.
//
// Panels that must be answered (the result panel, the continue offer, an advert) are not closed by it.
#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game::app {

class BackKey : public platform::Component {
    WK_CLASS_NAME(BackKey)

public:
    static constexpr int Escape = 27;          // SDLK_ESCAPE
    static constexpr int AndroidBack = 0x4000010E;  // SDLK_AC_BACK

    void Update(float dt) override;

    // What one press does; true when it did something.
    static bool Press();
    // What the quit question asks.
    static constexpr const char* QuitQuestion = "确定退出游戏吗？";

    // A back key kept across scenes (the window game makes one at boot).
    static BackKey* Create();

private:
    static bool CloseTopPanel();
};

}  // namespace game::app
