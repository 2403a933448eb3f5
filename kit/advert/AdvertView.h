#pragma once
// The desktop stand-in for the host's rewarded advert ("Prefabs/Ui/AdvertView"): a panel with a
// countdown that, when it runs out, closes and hands its answer to the advert bridge. A panel that
// is destroyed before it has answered closes the request, so it does not stay open.
#include <string>

#include "frame/ClassName.h"
#include "platform/Coroutine.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Object.h"

namespace game {

class AdvertView : public Panel<platform::Component> {
    WK_CLASS_NAME(AdvertView)

public:
    // Shows the advert of `kind` for `seconds`, then answers `answer`.
    void Play(int kind, float seconds, std::string answer);
    [[nodiscard]] bool answered() const { return _answered; }

    void OnDestroy() override;

    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    platform::Coroutine Countdown(float seconds);
    void Answer();
    std::string _answer;
    bool _answered = false;
    bool _playing = false;
};

}  // namespace game
