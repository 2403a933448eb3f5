#pragma once
// Walking to a new cell (role state 1), about 移动时次数 steps long: a short move
// first swings away from the target, a long one cuts toward it.
//
// With walking switched off (moveMode), or for a hero that cannot move, the
// hero is put at the target at once and idles after clip 2.
#include "roles/states/BaseRoleState.h"

namespace game {

class Move : public WalkState {
    WK_CLASS_NAME(Move)

public:
    platform::Ref<CellView> startCell;
    platform::Ref<CellView> targetCell;
    // The way points: the detour point, then the target's cell.
    std::vector<Vector2Int> _targets;

    // The target view; the start view only when one is given.
    void SetPos(CellView* target, CellView* start = nullptr);

    platform::Coroutine Enter() override;
    void Begin(float t) override;
    void Finish() override;

    // The detour way point of a move of about `steps` steps from `start` to `target`.
    [[nodiscard]] static Vector2Int DetourPoint(Vector2Int start, Vector2Int target, int steps);

protected:
    void OnPathEnd() override;

private:
    void Walk();
    // Puts the hero at the target view (when there is one).
    void PlaceAtTarget();
};

}  // namespace game
