#pragma once
// The boot component of the first scene: seeds the game's random source and
// creates the long-lived managers in their fixed order (the loading curtain,
// GameMgr, the music manager, the advert bridge).
#include <functional>
#include <vector>

#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game {

class Loader : public platform::Component {
    WK_CLASS_NAME(Loader)

public:
    // The seed is a value of the boot scene; 0 means one is chosen at boot (and stored here).
    explicit Loader(int seed = 0) : key(seed) {}
    int key = 0;

    // The managers' GetMe() calls in boot order. Each layer that provides a long-lived manager
    // puts its call in its slot (absent managers are skipped).
    struct BootSteps {
        std::function<void()> loadingView;
        std::function<void()> gameMgr;
        std::function<void()> musicMgr;
        std::function<void()> androidCall;
    };
    static BootSteps& Steps();

    void Awake() override;
};

}  // namespace game
