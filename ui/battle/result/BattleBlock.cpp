/*
 * Sets the tap flag and the pause flag together; without a game manager only taps change.
 */
#include "ui/battle/result/BattleBlock.h"

#include "frame/GameMgr.h"
#include "ui/battle/BottomView.h"

namespace game {

void BlockBattle(bool block) {
    BottomView::isNotClick = block;
    if (GameMgr* mgr = GameMgr::Existing()) mgr->isPause = block;
}

}  // namespace game
