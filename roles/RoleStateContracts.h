#pragma once
// What heroes and the role manager ask of particular role states.
//
// The role states implement these next to their state base; the hero and the
// role manager find them on the machine's states with dynamic_cast, so they
// need nothing else of the states' classes.
namespace game {

class CellView;

// The entering state: where the hero walks to.
class IEntryState {
public:
    virtual ~IEntryState() = default;
    // The cell view the hero enters to; set before the state is forced.
    virtual void SetTarget(CellView* target) = 0;
};

// The leaving state.
class IExitState {
public:
    virtual ~IExitState() = default;
    // Stops the hero's walk off the board and cancels the pending removal.
    virtual void Clear() = 0;
};

// The death state.
class IDeathState {
public:
    virtual ~IDeathState() = default;
    // The dead hero stays where it is until its death clip has played.
    virtual void DeadStay() = 0;
};

}  // namespace game
