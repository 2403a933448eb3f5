/*
 * Records the battle kind in GameMgr and saves before the scene changes, then loads "Fight"
 * through the loading view, or directly when there is none.
 */
#include "ui/menu/BattleStart.h"

#include "frame/GameMgr.h"
#include "kit/loading/LoadingView.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace game {

void StartBattle(bool isPvp) {
    if (GameMgr* mgr = GameMgr::GetMe()) {
        mgr->isPvp = isPvp;
        mgr->Save();
    }
    if (LoadingView* curtain = LoadingView::GetMe())
        curtain->ChangeScene("Fight");
    else
        platform::Engine::Get().scenes().LoadScene("Fight");
}

}  // namespace game
