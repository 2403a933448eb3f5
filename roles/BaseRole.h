#pragma once
// A unit on the board: a hero of either camp, or one of the two walls.
//
// It carries its own role record, its skills, its floating numbers and its
// state machine, and ticks them in that order every frame when the role
// manager calls Loop.
#include "data/Camp.h"
#include "data/DataMgr.h"
#include "data/GridPoint.h"
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class SpriteRenderer;
class Animator;
}  // namespace platform

namespace game {

namespace skill {
class SkillController;
}
class RoleViewController;
class RoleStateController;

class BaseRole : public platform::Component {
    WK_CLASS_NAME(BaseRole)

public:
    // The role's side.
    Camp camp = Camp::None;
    // The role's picture.
    platform::Ref<platform::SpriteRenderer> image;
    // The role's own record (a private copy; the battle's card lists share it).
    data::RoleRecord data;
    // The role's skills.
    platform::Ref<skill::SkillController> skill;
    // Floating numbers and tips (ticked through RoleLinks::views while the views are elsewhere).
    platform::Ref<RoleViewController> views;
    // The role's state machine.
    platform::Ref<RoleStateController> controller;
    // The role's own animator, disabled at creation.
    platform::Ref<platform::Animator> animator;
    // The cell the role stands on or is heading for; (-1, -1) is none.
    Vector2Int cell{-1, -1};
    // The role has been killed or removed.
    bool isDead = false;

    // One frame: the views, then the skills' show queue, then the state machine. Always true.
    virtual bool Loop(float t);
};

}  // namespace game
