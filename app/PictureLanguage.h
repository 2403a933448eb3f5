#pragma once
// The game's drawn pictures follow the language: a wall's banner and the phase banners carry words, drawn into
// the picture once and kept (a role's card carries none: its name is a text). When the language changes, the window is told to draw its pictures again (the names come out in
// the new language); the headless game draws none.
#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game::app {

class PictureLanguage : public platform::Component {
    WK_CLASS_NAME(PictureLanguage)

public:
    void Update(float dt) override;

    // One kept across scenes (the window game makes one at boot).
    static PictureLanguage* Create();

private:
    std::string _shown;  // the language the pictures were drawn in
};

}  // namespace game::app
