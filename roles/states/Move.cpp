/*
 * Moves a hero to another cell: Begin either places it there and waits out a clip, or has Walk
 * fill the list with the views along a route and start stepping through it. The route leads from
 * the start view to a detour point and then to the target, and is padded with repeated cells when
 * it is too short. The target has to be set before the state begins. A walk uses up the start
 * view, while the target stays set.
 */
#include "roles/states/Move.h"

#include <cmath>
#include <cstdlib>

#include "board/CellView.h"
#include "frame/ClassRegistry.h"
#include "frame/GameRandom.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"

namespace game {

void Move::SetPos(CellView* target, CellView* start) {
    targetCell = target;
    if (start) startCell = start;
}

platform::Coroutine Move::Enter() {
    ShowTexts(false);
    return BaseState::Enter();
}

void Move::Finish() { ShowTexts(true); }

void Move::Begin(float) {
    Hero* hero = Role();
    if (!hero) return;
    PlayOwn("RunRole");
    const bool canMove = hero->CanMove();
    if (!canMove) platform::Log::Info("<color=red> " + hero->gameObject().name + " Move no move </color>");
    if (MoveMode() || !canMove) {
        PlaceAtTarget();
        ScheduleEnd(ClipLength(2));
        return;
    }
    Walk();
}

// The steps the distance does not need are spent on swinging away from the target. With 12 steps
// from (6,5) to (8,5), half is 6, kx is (6-2)/2 = 2 and ky is (6-0)/2 = 3, which gives (4,8): 5
// steps there and 7 back to the target. When the distance on an axis is more than half, k is zero
// or negative and the point does not swing away.
Vector2Int Move::DetourPoint(Vector2Int start, Vector2Int target, int steps) {
    const int half = steps / 2;
    const int dx = target.x - start.x;
    const int dy = target.y - start.y;
    const int kx = (half - std::abs(dx)) / 2;
    const int ky = (half - std::abs(dy)) / 2;
    Vector2Int p;
    if (dx > 0) {
        p.x = start.x - kx;
        // Only the side the point swings toward is limited, to 3 and 11 in x and to 3 and 9 in y.
        if (p.x <= 2) p.x = 3;
    } else {
        p.x = start.x + kx;
        if (p.x >= 12) p.x = 11;
    }
    if (dy > 0) {
        p.y = start.y - ky;
        if (p.y <= 2) p.y = 3;
    } else {
        p.y = start.y + ky;
        if (p.y >= 10) p.y = 9;
    }
    return p;
}

void Move::Walk() {
    list.clear();
    _targets.clear();
    _jitter = true;
    CellView* startView = startCell.Get();
    CellView* targetView = targetCell.Get();
    if (!startView) {
        platform::Log::Info("<color=red> no startCell </color>");
        // Nothing to walk from: the hero goes straight to its cell instead of standing here for good.
        PlaceAtTarget();
        ScheduleEnd(ClipLength(2));
        return;
    }
    if (!targetView) {
        OnEnd();
        return;
    }
    const RoleStateController* machine = Machine();
    const int steps = machine ? static_cast<int>(std::trunc(machine->移动时次数)) : 0;
    const Vector2Int start = startView->point;
    startCell.Reset();
    _targets = {DetourPoint(start, targetView->point, steps), targetView->point};
    _timer = machine ? machine->移动时间隔时间 : 0;

    list.emplace_back(startView);
    Vector2Int at = start;
    for (const Vector2Int& way : _targets) {
        // Each turn brings one axis one cell closer, so the loop ends whichever axis the random
        // pick takes.
        while (at != way) {
            const auto toward = [](int from, int to) { return from + (to > from ? 1 : -1); };
            if (at.x == way.x) {
                at.y = toward(at.y, way.y);
            } else if (at.y == way.y) {
                at.x = toward(at.x, way.x);
            } else if (GameRandom::Range(0, 2) == 1) {
                at.y = toward(at.y, way.y);
            } else {
                at.x = toward(at.x, way.x);
            }
            // A cell without a view is left out, so the list gets no empty entry from here.
            if (CellView* view = ViewOf(at)) list.emplace_back(view);
        }
    }
    // A short path waits a step here and there to take as long as the others.
    while (static_cast<int>(list.size()) < steps) {
        // The start view is in the list, so there is an index to draw. The copy goes next to its
        // twin, which keeps the order of the route.
        const auto index = static_cast<std::ptrdiff_t>(GameRandom::Range(0, static_cast<int>(list.size())));
        const platform::Ref<CellView> again = list[static_cast<size_t>(index)];
        list.insert(list.begin() + index, again);
    }
    Step();
}

void Move::PlaceAtTarget() {
    Hero* hero = Role();
    if (CellView* view = targetCell.Get(); hero && view) hero->SetPosition(view->transform().position());
}

void Move::OnPathEnd() { OnEnd(); }

WK_REGISTER_CLASS("Game.RoleState.Move", Move);

}  // namespace game
