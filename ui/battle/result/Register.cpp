#include "ui/battle/result/Register.h"

#include "platform/SceneManager.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/WinView.h"

namespace game {

void RegisterResultPanels() {
    platform::Prefabs::Register("Prefabs/Ui/Win", WinView::BuildTemplate);
    platform::Prefabs::Register("Prefabs/Ui/MessageBox2", MessageBox_fight::BuildTemplate);
}

}  // namespace game
