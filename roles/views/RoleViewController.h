#pragma once
// The floating tips of one hero: numbers and short texts queued and shown one
// at a time, at least 0.3 seconds apart, rising over the hero. The queue does
// not move while the game is paused.
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "kit/framework/TipType.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Camera;
}

namespace game {

class Hero;
class RoleTipView;

class RoleViewController : public BaseViewController {
    WK_CLASS_NAME(RoleViewController)

public:
    // Seconds between two tips of this hero.
    static constexpr float Timer = 0.3f;
    // The tip templates: at the view controller, and at the hero's pop-up anchor.
    static constexpr const char* TipPath = "Prefabs/Ui/add";
    static constexpr const char* PopTipPath = "Prefabs/Ui/add1";

    // The hero these tips belong to.
    platform::Ref<Hero> role;

    // Takes the main camera.
    void Awake() override;

    // Queues a number tip: nothing for 0; red for a loss, green "+" at the pop-up anchor, else "+".
    void AddTip(int value, TipType type, int state, std::function<void()> callback = {});
    // Queues a text tip; without a live current tip the next frame shows it.
    void AddTip(const std::string& msg, TipType type, int state, std::function<void()> callback = {});
    // Shows the "out" tip (kind Back, at the pop-up anchor) at once.
    void AddTipOut();
    // Shows the next queued tip when due; false while paused or with nothing queued.
    bool OnTipRepeat(float t) override;

    [[nodiscard]] float curTime() const { return _curTime; }
    [[nodiscard]] RoleTipView* curTip() const { return _curTip.Get(); }

private:
    platform::Ref<platform::Camera> _main;
    platform::Ref<RoleTipView> _curTip;
    float _curTime = 0;

    // Builds the tip's view under the interface root and registers it here.
    RoleTipView* ShowTip(const TipData& tip);
    // The screen point of a world position (the world position itself without a camera).
    platform::Vec3 ScreenPoint(platform::Vec3 world);
    // Where a tip of `tip`'s screen scale starting at `at` (screen points, y up) stands: no lower than with
    // its foot on the top of the hero card's name (its letters, or the band they sit on), so the name stays
    // readable under the rising tip.
    platform::Vec3 AboveName(platform::Vec3 at, const platform::GameObject& tip);
};

}  // namespace game
