#pragma once
// The battle's auto mode: while the settings' idleMode is on, the pause between waves plays itself with the
// greedy bot's choices, one every ActEvery seconds of the battle's clock so the player can follow them, the
// button of each choice lit up as it is pressed. A tap of the player's (anywhere but the speed bar and the
// battle report) hands the rest of that pause back to the player; the next pause plays itself again while
// the mode stays on.
//
// The choices are the auto-play runner's (PausePlay): the same bot and the same seed choose alike.
#include <memory>
#include <string>

#include "app/play/PausePlay.h"
#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game::play {

class AutoMode : public platform::Component {
    WK_CLASS_NAME(AutoMode)

public:
    // Battle seconds between two choices, and how long the pressed button stays lit.
    static constexpr float ActEvery = 0.6f;
    static constexpr float LitSeconds = 0.45f;

    // The bot's seed (the boot seed: a run replays with it).
    void Init(int seed);
    void Update(float dt) override;

    // Whether the mode is playing the current pause.
    [[nodiscard]] bool Playing() const;
    // The choices made so far in this battle.
    [[nodiscard]] int Choices() const { return _choices; }

    // A frame drawn over `button` for LitSeconds.
    static void Light(platform::Button* button);

private:
    // Whether the player tapped this frame somewhere other than the speed bar and the battle report.
    [[nodiscard]] bool PlayerTapped() const;

    std::unique_ptr<Bot> _bot;
    PausePlay _pause;
    std::string _state;
    bool _handedBack = false;
    bool _wasQuiet = false;
    float _wait = 0;
    int _choices = 0;
};

}  // namespace game::play
