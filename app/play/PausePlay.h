#pragma once
// Playing the pause between waves through the bottom bar's buttons, as a bot does it: what a player could do
// now (the actions of Bot.h, each pressing the game's own buttons), one chosen action at a time, and the
// counts of the pause the bots weigh. The auto-play runner and the battle's auto mode both play the pause
// through it, so the same bot makes the same choices in either.
#include <vector>

#include "app/play/Bot.h"
#include "platform/Handle.h"

namespace platform {
class Button;
class Toggle;
}  // namespace platform

namespace game::play {

// A click on a button (or a tab), as a tap pressed and released over it would deliver it; false when it
// is gone, hidden or not usable.
bool Press(platform::Button* button);
bool Press(const platform::Ref<platform::Button>& button);
bool Press(const platform::Ref<platform::Toggle>& tab);

class PausePlay {
public:
    int actionsThisPause = 0;
    int refreshesThisPause = 0;
    // The next button was pressed: the pause is over for the bot.
    bool nextPressed = false;

    // A new pause between waves: the counts start again.
    void NewPause();
    // Whether a player could act now: the battle runs (not paused, the curtain up), the next button is
    // usable and every role stands idle (the last purchase has been placed).
    [[nodiscard]] static bool Ready();
    // Whether nothing waits for an answer first: no dialogue or tutorial page, no continue box, level-up
    // view, reward panel or advert.
    [[nodiscard]] static bool Quiet();
    // What a player could do now, with the numbers of the battle filled into `now`. `maxWaves` is the stage's
    // length and `fallbackWave` the wave to assume when the scene names none.
    [[nodiscard]] std::vector<Action> Actions(Situation& now, int maxWaves, int fallbackWave) const;
    // Lets `bot` choose one of Actions and performs it (an "action" event in the log); nothing when there is
    // nothing to do. Returns the action done, or an action of kind Next with no button when none was.
    Action Act(Bot& bot, int maxWaves, int fallbackWave);
};

}  // namespace game::play
