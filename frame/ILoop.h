#pragma once
// The tick contract of scene managers: one call per frame, one every 0.1 s and
// one every second. The result tells a composite ticker whether to go on
// forwarding to the next child.

namespace game {

class ILoop {
public:
    virtual ~ILoop() = default;
    virtual bool Loop(float t) = 0;
    virtual bool Loop_01() = 0;
    virtual bool Loop_1() = 0;
};

}  // namespace game
