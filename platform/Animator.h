#pragma once
// The animation player of an object: plays the states of an animator
// controller and applies the playing clip's tracks to its object every frame.
//
// - Play(state) always starts the state from the given normalized time (0 = its
//   start, 1 = its end); it does not wait for a transition. A state plays at its
//   speed, times its speed parameter when it has one (SetFloat("speed", -1)
//   plays it backwards).
// - Tracks are applied in LateUpdate, after the frame's updates and tweens, and
//   on top of what those did: the position track is an offset added to the
//   object's own local position, rotation is added about z, scale multiplies the
//   object's own scale. So a tween may walk an object while its animation bobs it.
//   A clip without one of these tracks takes its earlier offset back off.
// - Alpha, colour and sprite tracks go to a component of the same object that
//   implements AnimatedVisual (the sprite or image that shows the object).
// - Events fire through onEvent when playing crosses their time (those at the
//   start time fire when the state starts); a looping state fires them every pass.
// - Transitions of the controller: one from a named state fires while its
//   conditions hold (and, with afterEnd, once the state has played a whole pass);
//   one from any state fires when its conditions become true.
// - While the component is disabled nothing advances or is applied; the pose
//   stays where it was, and on the next play offsets start again from the
//   object's position of that moment.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Object.h"

namespace platform {

// A component that shows a picture and lets animation drive it.
class AnimatedVisual {
public:
    virtual ~AnimatedVisual() = default;
    virtual void AnimateSprite(const std::string& spritePath) = 0;
    virtual void AnimateColor(Color tint) = 0;
    virtual void AnimateAlpha(float alpha) = 0;
};

class Animator : public Component {
public:
    Animator() = default;

    [[nodiscard]] std::string ClassName() const override { return "Animator"; }

    // Uses a controller of the shared animation library; false (and a log line) when there is none.
    bool SetController(std::string_view name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* Controller() const { return _controller.get(); }
    // Adds a state that plays a clip; the animator then has a controller of its own.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1);

    // Starts a state; an unknown state is logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0);
    [[nodiscard]] bool HasState(std::string_view state) const;
    // The playing state's name (the default state before any Play); empty without states.
    [[nodiscard]] const std::string& CurrentState() const;
    [[nodiscard]] bool IsPlaying(std::string_view state) const { return HasState(state) && CurrentState() == state; }
    // Seconds played in the current state divided by its clip's length: at most 1 for a clip
    // that does not loop, counting the passes for one that does.
    [[nodiscard]] float NormalizedTime() const;
    // Seconds one pass of the current state takes at its speed.
    [[nodiscard]] float CurrentStateLength() const;
    // Length of a clip of the controller by name, or by its position in the controller's clips.
    [[nodiscard]] float GetClipLength(std::string_view clipName) const;
    [[nodiscard]] float GetClipLength(int index) const;
    [[nodiscard]] int ClipCount() const;

    void SetFloat(const std::string& name, float value) { _parameters[name] = value; }
    void SetInteger(const std::string& name, int value) { _parameters[name] = static_cast<float>(value); }
    void SetBool(const std::string& name, bool value) { _parameters[name] = value ? 1.0f : 0.0f; }
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    [[nodiscard]] bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

    // Told the name of every event the playing clip passes.
    std::function<void(const std::string& name)> onEvent;

    // Advances by dt seconds and applies the pose; the engine does it in LateUpdate.
    void Advance(float dt);

    void LateUpdate(float dt) override { Advance(dt); }
    void OnDisable() override;
    // Takes what the clips added (offset, turn, scale) back off the object, so a panel hidden at the end of
    // a reversed opening is shown at its own size the next time it opens.
    void RestorePose();
    // Starts over as when the controller was set: its default state from the start, no parameters, no pose
    // of its own (an object used again from a pool).
    void Restart();

private:
    [[nodiscard]] const AnimatorState* State() const;
    void EnterState(int index, float normalizedTime);
    void ApplyTransitions();
    void FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveFrom);
    void Apply(const AnimationClip& clip);
    void ForgetPose();

    std::shared_ptr<const AnimatorController> _controller;
    bool _ownController = false;
    int _state = -1;
    float _time = 0;           // seconds played in the current state (clip time before wrapping)
    bool _fresh = false;       // started since the last advance: the first advance does not move
    unsigned _plays = 0;       // counts Play calls, to notice a switch made by an event
    std::unordered_map<std::string, float> _parameters;
    std::vector<char> _anyStateHeld;  // per transition: its conditions held at the last look

    // What this animator added to its object, so it can be taken back off.
    Vec3 _appliedOffset;
    float _appliedRotation = 0;
    Vec3 _appliedScale{1, 1, 1};
    Vec3 _baseScale{1, 1, 1};
    bool _hasAppliedScale = false;
    std::string _lastSprite;
    std::optional<Color> _lastColor;
    std::optional<float> _lastAlpha;
};

}  // namespace platform
