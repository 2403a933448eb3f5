/*
 * Plays the states of an animator controller on one game object. Each Advance first lets a
 * transition pick a new state, then moves the clip time, fires the events passed on the way and
 * writes the sampled pose. Every state starts through EnterState, which raises _plays; the code
 * around an event callback compares that counter to notice that the callback switched the state.
 * The pose is applied as a difference: the offset, rotation and scale written last are remembered
 * and taken out before the new ones go in, so movement from other code is kept.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

namespace {

// Passes of a looping clip whose events one frame may fire (a tiny clip in a long frame).
constexpr int MaxEventPasses = 64;

// CurrentState returns a reference, so the empty result needs storage that outlives the call.
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- Set-up --------------------------------------------------------------------

bool Animator::SetController(std::string_view name) {
    // An unknown name leaves the present controller and its state playing.
    auto controller = AnimationLibrary::Shared().FindController(name);
    if (!controller) {
        Log::Warning("Animator on \"" + gameObject().name + "\": no animator controller \"" + std::string(name) +
                     "\" under assets/Animations");
        return false;
    }
    SetController(std::move(controller));
    return true;
}

// Null is accepted: no state is then current and Advance does nothing. Parameters and the applied
// pose carry over, so the next Apply can still take out the old offset.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _ownController = false;
    // One flag per transition, cleared so that an any-state condition which already holds counts
    // as newly true on the next Advance.
    _anyStateHeld.assign(_controller ? _controller->transitions.size() : 0, 0);
    _state = -1;
    if (_controller) EnterState(_controller->StateIndex(_controller->defaultState), 0);
}

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed) {
    // Edits a copy, because the controller may be shared with other animators through the library.
    auto own = std::make_shared<AnimatorController>(_controller ? *_controller : AnimatorController{});
    if (!_ownController && own->name.empty()) own->name = gameObject().name;
    AnimatorState state;
    state.name = name;
    state.clipName = clip ? clip->name : name;
    state.clip = clip;
    state.speed = speed;
    // Replacing in place keeps every state's index, so _state still points at the state that was
    // playing.
    const int existing = own->StateIndex(name);
    if (existing >= 0)
        own->states[static_cast<size_t>(existing)] = std::move(state);
    else
        own->states.push_back(std::move(state));
    // clipOrder and clips grow together, since an index into one must mean the same clip in the
    // other.
    if (clip && std::find(own->clipOrder.begin(), own->clipOrder.end(), clip->name) == own->clipOrder.end()) {
        own->clipOrder.push_back(clip->name);
        own->clips.push_back(clip);
    }
    if (own->defaultState.empty()) own->defaultState = name;
    const bool hadState = _state >= 0;
    const float time = _time;
    _controller = std::move(own);
    _ownController = true;
    _anyStateHeld.resize(_controller->transitions.size(), 0);
    if (!hadState) {
        EnterState(_controller->StateIndex(_controller->defaultState), 0);
    } else {
        _time = time;  // adding a state does not restart the one playing
    }
}

// ---- Playing --------------------------------------------------------------------

void Animator::Play(std::string_view stateName, float normalizedTime) {
    // Playing the current state again restarts it; an unknown name only warns and changes nothing.
    const int index = _controller ? _controller->StateIndex(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + gameObject().name + "\": no state \"" + std::string(stateName) + "\"");
        return;
    }
    EnterState(index, normalizedTime);
}

void Animator::EnterState(int index, float normalizedTime) {
    // Raised even when the same state is entered again, so a restart from inside an event is
    // noticed too.
    ++_plays;
    _state = index;
    const AnimatorState* state = State();
    const float length = state && state->clip ? state->clip->length : 0;
    // The start is a fraction of the clip: 0.5 of a 2 second clip starts at 1 second. Infinity and
    // NaN start at 0.
    _time = std::isfinite(normalizedTime) ? normalizedTime * length : 0;
    // Makes the next Advance show the start time, with the events lying exactly on it, before time
    // moves.
    _fresh = true;
    // Forgetting the last values makes Apply send sprite, colour and alpha again, even if the new
    // clip begins with the same ones.
    _lastSprite.clear();
    _lastColor.reset();
    _lastAlpha.reset();
}

// Null when there is no controller or no valid state. The pointer refers into the controller, so
// don't keep it across a call that replaces that controller.
const AnimatorState* Animator::State() const {
    if (!_controller || _state < 0 || _state >= static_cast<int>(_controller->states.size())) return nullptr;
    return &_controller->states[static_cast<size_t>(_state)];
}

bool Animator::HasState(std::string_view state) const { return _controller && _controller->StateIndex(state) >= 0; }

const std::string& Animator::CurrentState() const {
    const AnimatorState* state = State();
    return state ? state->name : EmptyName();
}

// A loop's time is not wrapped, so 2.5 means halfway through the third pass. Without a clip or
// length the result is 1, as if finished.
float Animator::NormalizedTime() const {
    const AnimatorState* state = State();
    const float length = state && state->clip ? state->clip->length : 0;
    return length > 0 ? _time / length : 1.0f;
}

// Counts the state's own speed but not its speed parameter: a 2 second clip at speed -2 gives 1.
// Speed 0 gives the plain clip length, which avoids a division by zero.
float Animator::CurrentStateLength() const {
    const AnimatorState* state = State();
    if (!state || !state->clip) return 0;
    const float speed = std::abs(state->speed);
    return speed > 0 ? state->clip->length / speed : state->clip->length;
}

float Animator::GetClipLength(std::string_view clipName) const {
    if (_controller)
        for (const auto& clip : _controller->clips)
            if (clip && clip->name == clipName) return clip->length;
    Log::Warning("Animator on \"" + gameObject().name + "\": no clip \"" + std::string(clipName) + "\"");
    return 0;
}

float Animator::GetClipLength(int index) const {
    if (_controller && index >= 0 && index < static_cast<int>(_controller->clips.size()) &&
        _controller->clips[static_cast<size_t>(index)])
        return _controller->clips[static_cast<size_t>(index)]->length;
    Log::Warning("Animator on \"" + gameObject().name + "\": no clip at position " + std::to_string(index));
    return 0;
}

int Animator::ClipCount() const { return _controller ? static_cast<int>(_controller->clips.size()) : 0; }

// A parameter that was never set reads as 0, so a transition waiting for 0 holds from the start.
float Animator::GetFloat(std::string_view name) const {
    auto it = _parameters.find(std::string(name));
    return it == _parameters.end() ? 0.0f : it->second;
}

// ---- Each frame -------------------------------------------------------------------

void Animator::Advance(float dt) {
    ApplyTransitions();
    // An event may switch the state; the new one then starts in this same frame.
    for (int hop = 0; hop < 8; ++hop) {
        // Looked up anew on each hop, since a callback in the previous one may have entered
        // another state.
        const AnimatorState* state = State();
        if (!state || !state->clip) return;
        const AnimationClip& clip = *state->clip;
        const unsigned plays = _plays;
        if (_fresh) {
            _fresh = false;
            // With both ends equal and the start included, exactly the events at the start time
            // fire.
            FireEvents(clip, _time, _time, true);
        } else if (dt > 0 && hop == 0) {
            float speed = state->speed;
            if (!state->speedParameter.empty()) {
                // A parameter not set yet leaves the speed as it is, where GetFloat would give 0
                // and stop the clip.
                auto it = _parameters.find(state->speedParameter);
                if (it != _parameters.end()) speed *= it->second;
            }
            const float from = _time;
            _time += dt * speed;
            // Clamping rests the time exactly on 0 or the length, the values that afterEnd
            // transitions compare with.
            if (!clip.loop) _time = std::clamp(_time, 0.0f, clip.length);
            FireEvents(clip, from, _time, false);
        }
        // An unchanged counter means the clip is still current and can be posed. Otherwise the
        // next hop handles the new state, without spending dt again.
        if (_plays == plays) {
            Apply(clip);
            return;
        }
    }
    Log::Warning("Animator on \"" + gameObject().name + "\": animation events keep switching states");
}

// The first transition in list order that qualifies wins, but the loop still visits the rest to
// keep their any-state flags up to date.
void Animator::ApplyTransitions() {
    if (!_controller || _controller->transitions.empty()) return;
    if (_anyStateHeld.size() != _controller->transitions.size())
        _anyStateHeld.assign(_controller->transitions.size(), 0);
    const AnimatorState* state = State();
    const std::string& current = state ? state->name : EmptyName();
    int chosen = -1;
    for (size_t i = 0; i < _controller->transitions.size(); ++i) {
        const AnimatorTransition& t = _controller->transitions[i];
        bool holds = true;
        // All pairs must match exactly; an empty list always holds.
        for (const auto& [param, value] : t.when)
            if (GetFloat(param) != value) holds = false;
        if (t.from.empty()) {
            // From any state: on the moment the conditions become true.
            const bool rising = holds && !_anyStateHeld[i];
            _anyStateHeld[i] = holds ? 1 : 0;
            // Already being in the target state does not restart it.
            if (!rising || current == t.to) continue;
        } else if (t.from != current || !holds) {
            continue;
        }
        if (t.afterEnd && state && state->clip) {
            const float length = state->clip->length;
            const float speed = state->speed * (state->speedParameter.empty() ? 1.0f : GetFloat(state->speedParameter));
            // Playing backwards ends at 0, forwards at the length. A loop's time keeps growing, so
            // the test stays true after its first pass.
            const bool passed = speed < 0 ? _time <= 0 : _time >= length;
            // A state not shown yet has not played, even if it was entered right at its end.
            if (!passed || _fresh) continue;
        }
        if (chosen < 0) chosen = static_cast<int>(i);
    }
    if (chosen >= 0) EnterState(_controller->StateIndex(_controller->transitions[static_cast<size_t>(chosen)].to), 0);
}

// Fires the events between two times, leaving out the start so that none fires twice. An event at
// 0.3 fires in the frame from 0.25 to 0.3, not in the one from 0.3 to 0.35. Going backwards,
// events fire in reverse order.
void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool inclusiveFrom) {
    if (clip.events.empty() || !onEvent) return;
    const unsigned plays = _plays;
    const float length = clip.length;
    auto fire = [&](const AnimationEvent& e) {
        onEvent(e.name);
        return _plays == plays;  // stop when the event switched the state
    };
    // A loop without length also comes here, as the code below divides by the length.
    if (!clip.loop || !(length > 0)) {
        const float lo = std::min(from, to);
        const float hi = std::max(from, to);
        if (to >= from) {
            for (const AnimationEvent& e : clip.events) {
                const bool after = inclusiveFrom ? e.time >= lo : e.time > lo;
                if (after && e.time <= hi && !fire(e)) return;
            }
        } else {
            for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it)
                if (it->time >= lo && it->time < hi && !fire(*it)) return;
        }
        return;
    }
    // A loop: walk the passes this frame went through, in playing order.
    const double start = std::floor(std::min(from, to) / length);
    // With length 0.5, going from 0.4 to 1.1 touches passes 0 to 2. An event at 0.3 then lies at
    // 0.3, 0.8 and 1.3, and only 0.8 is in range.
    const double end = std::floor(std::max(from, to) / length);
    // The limit is applied before the cast, so a huge count cannot overflow the int.
    const int passes = static_cast<int>(std::min(end - start, static_cast<double>(MaxEventPasses)));
    for (int p = 0; p <= passes; ++p) {
        const double pass = to >= from ? start + p : end - p;
        const double base = pass * length;
        if (to >= from) {
            for (const AnimationEvent& e : clip.events) {
                const double at = base + e.time;
                const bool after = inclusiveFrom ? at >= from : at > from;
                if (after && at <= to && !fire(e)) return;
            }
        } else {
            for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
                const double at = base + it->time;
                if (at >= to && at < from && !fire(*it)) return;
            }
        }
    }
}

void Animator::Apply(const AnimationClip& clip) {
    const ClipSample s = clip.Evaluate(clip.ClipTime(_time));
    Transform& t = transform();

    const Vec3 offset = s.position.value_or(Vec3{});
    // If the object stands at 6 with offset 1 and other code moves it to 7, a new offset of 2
    // gives 7 - 1 + 2 = 8. A clip without the track uses zero, which removes the old offset.
    t.localPosition = t.localPosition - _appliedOffset + offset;
    _appliedOffset = offset;

    const float rotation = s.rotation.value_or(0.0f);
    t.localEulerAngles.z += rotation - _appliedRotation;
    _appliedRotation = rotation;

    // Also entered without a scale track while an old factor is still applied, to take that factor
    // out.
    if (s.scale || _hasAppliedScale) {
        Vec3 base = t.localScale;
        if (_hasAppliedScale) {
            // Dividing recovers the object's own scale: 3 under a factor of 1.5 gives 2. A factor
            // of 0 cannot be divided out, so the base remembered from before is used.
            base.x = _appliedScale.x != 0 ? t.localScale.x / _appliedScale.x : _baseScale.x;
            base.y = _appliedScale.y != 0 ? t.localScale.y / _appliedScale.y : _baseScale.y;
            base.z = _appliedScale.z != 0 ? t.localScale.z / _appliedScale.z : _baseScale.z;
        }
        _baseScale = base;
        if (s.scale) {
            t.localScale = {base.x * s.scale->x, base.y * s.scale->y, base.z * s.scale->z};
            _appliedScale = *s.scale;
            _hasAppliedScale = true;
        } else {
            t.localScale = base;
            _appliedScale = {1, 1, 1};
            _hasAppliedScale = false;
        }
    }

    if (!s.sprite && !s.color && !s.alpha) return;
    AnimatedVisual* visual = gameObject().GetComponent<AnimatedVisual>();
    if (!visual) return;
    // Sent only on change, so a sprite set by other code stays until the track reaches a different
    // one.
    if (s.sprite && *s.sprite != _lastSprite) {
        _lastSprite = *s.sprite;
        visual->AnimateSprite(_lastSprite);
    }
    if (s.color && s.color != _lastColor) {
        _lastColor = s.color;
        visual->AnimateColor(*s.color);
    }
    if (s.alpha && s.alpha != _lastAlpha) {
        _lastAlpha = s.alpha;
        visual->AnimateAlpha(*s.alpha);
    }
}

// State and time are kept, so play can go on later from the same point.
void Animator::OnDisable() { ForgetPose(); }

// Takes the animated offset, rotation and scale back out of the transform. Sprite, colour and
// alpha stay as last sent, as their earlier values are not stored.
void Animator::RestorePose() {
    Transform& t = transform();
    t.localPosition = t.localPosition - _appliedOffset;
    t.localEulerAngles.z -= _appliedRotation;
    if (_hasAppliedScale) {
        const Vec3 s = t.localScale;
        t.localScale = {_appliedScale.x != 0 ? s.x / _appliedScale.x : _baseScale.x,
                        _appliedScale.y != 0 ? s.y / _appliedScale.y : _baseScale.y,
                        _appliedScale.z != 0 ? s.z / _appliedScale.z : _baseScale.z};
    }
    ForgetPose();
}

// Returns to the default state with no parameters set, keeping the controller and any added
// states. The transform is not put back; call RestorePose first if it should be.
void Animator::Restart() {
    _parameters.clear();
    ForgetPose();
    _baseScale = {1, 1, 1};
    _plays = 0;
    _anyStateHeld.assign(_controller ? _controller->transitions.size() : 0, 0);
    _state = -1;
    if (_controller) EnterState(_controller->StateIndex(_controller->defaultState), 0);
}

void Animator::ForgetPose() {
    // The pose stays on the object; from now on it counts as the object's own.
    _appliedOffset = {};
    _appliedRotation = 0;
    _appliedScale = {1, 1, 1};
    _hasAppliedScale = false;
    _lastSprite.clear();
    _lastColor.reset();
    _lastAlpha.reset();
}

}  // namespace platform
