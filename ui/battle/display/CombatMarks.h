#pragma once
// What the fights' special blows leave on the board for a moment: a stunned
// role wears a "晕" mark over its head until it may attack again, and a cell
// reached by a splash or a pierce flashes. The rules tell it through the
// combat skills' signals; the marks never change the fight.
#include <vector>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Signal.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class Hero;

class CombatMarks : public platform::Component {
    WK_CLASS_NAME(CombatMarks)

public:
    // The text of the stun mark, and how long a reached cell flashes.
    static constexpr const char* StunText = "晕";
    static constexpr float FlashSeconds = 0.4f;

    void Awake() override;
    // Takes off the marks of roles that may attack again (or are gone) and ends the flashes.
    void Update(float dt) override;

    // Marks `hero` as stunned (once).
    void MarkStunned(Hero& hero);
    // Flashes the cell under `hero`.
    void FlashCell(Hero& hero);
    // How many stun marks and flashes are shown now.
    [[nodiscard]] size_t StunCount() const { return _stuns.size(); }
    [[nodiscard]] size_t FlashCount() const { return _flashes.size(); }

private:
    struct Stun {
        platform::Ref<Hero> hero;
        platform::Ref<platform::GameObject> mark;
    };
    struct Flash {
        platform::Ref<platform::SpriteRenderer> cell;
        float left = 0;
        platform::Color before;
    };
    std::vector<Stun> _stuns;
    std::vector<Flash> _flashes;
    platform::Connection _stunned, _reached;
};

}  // namespace game
