/*
 * Connects the end-of-battle panels to the prefab registry and gives the stage dialogue a way to
 * show its cards. Registration only stores builders by path; a later lookup by the same path, like
 * the one in the dialogue hook here, creates the panel.
 */
#include "ui/battle/result/Register.h"

#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "data/records/ChatData.h"
#include "frame/GameMgr.h"
#include "platform/SceneManager.h"
#include "ui/battle/levelup/Upgrade1View.h"
#include "ui/battle/result/ContinueView.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/Reward1View.h"
#include "ui/battle/result/RewardDes.h"
#include "ui/battle/result/RewardView.h"
#include "ui/battle/result/WinView.h"
#include "kit/framework/TipView.h"
#include "kit/loading/GuideView.h"

namespace game {

void RegisterResultPanels() {
    using platform::Prefabs;
    // The path is the lookup key, so it must match the string passed when a panel is created.
    Prefabs::Register("Prefabs/Ui/Win", WinView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/MessageBox2", MessageBox_fight::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Continue", ContinueView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Upgrade 1", Upgrade1View::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Reward", RewardView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Reward 1", Reward1View::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/RewardDes", RewardDes::BuildTemplate);

    // A dialogue's last cards come through the reward panel; the dialogue closes when the panel does.
    GuideView::rewardCards = [](const data::ChatData& row, std::function<void()> closed) {
        platform::GameObject* object = TipView::CreateUnderRoot("Prefabs/Ui/Reward");
        RewardView* panel = object ? object->GetComponent<RewardView>() : nullptr;
        if (!panel) {
            // No panel: the cards still go into the profile.
            if (GameMgr* mgr = GameMgr::Existing(); mgr && mgr->GameData && row.map_card) {
                for (const auto& [slot, id] : *row.map_card) mgr->GameData->AddCard(id, 1);
                // Refreshed once, after the whole list has been added.
                data::DataMgr::rolesMap = data::DataMgr::GetRolesMap();
                mgr->Save();
            }
            // Called even without a panel, because the dialogue would otherwise wait for a close
            // that cannot come.
            if (closed) closed();
            return;
        }
        // The panel runs this from its close button.
        panel->callback = std::move(closed);
        if (row.map_card) panel->Reward(*row.map_card);
    };
}

}  // namespace game
