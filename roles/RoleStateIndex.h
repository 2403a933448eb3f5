#pragma once
// The places of the states in a hero's state machine, as the role template lists them.
// Other code switches a hero's machine by these numbers.
namespace game::RoleState {

inline constexpr int Idle = 0;    // standing on its cell
inline constexpr int Move = 1;    // walking to a new cell
inline constexpr int Show = 2;    // playing its action
inline constexpr int Attack = 3;  // no behaviour of its own
inline constexpr int Hit = 4;     // no behaviour of its own
inline constexpr int Death = 5;   // killed
inline constexpr int GetIn = 6;   // entering the board
inline constexpr int GetOut = 7;  // leaving the board
inline constexpr int Count = 8;

// The state objects' names, in machine order (each is also the state's class name).
inline constexpr const char* Names[Count] = {"Idle", "Move", "Show", "Attack", "Hit", "Death", "GetIn", "GetOut"};

}  // namespace game::RoleState
