/*
 * Registers a builder for each template path of the menu's framework screens, then the sound
 * recipes, and finally gives Loader three boot steps. The steps are only stored here; each calls
 * GetMe of its class when it is run.
 */
#include "ui/menu/Register.h"

#include <string>

#include "frame/Loader.h"
#include "platform/SceneManager.h"
#include "ui/menu/advert/AdvertView.h"
#include "ui/menu/advert/AndroidCall.h"
#include "ui/menu/framework/TagDes.h"
#include "ui/menu/framework/TipView.h"
#include "ui/menu/framework/UiBasePop.h"
#include "ui/menu/loading/GuideView.h"
#include "ui/menu/loading/LoadingView.h"
#include "ui/menu/sound/MusicMgr.h"
#include "ui/menu/sound/SettingsView.h"
#include "ui/menu/sound/SoundRecipes.h"

namespace game {

void RegisterMenuFramework() {
    using platform::Prefabs;
    Prefabs::Register("Prefabs/Ui/TipView", TipView::BuildTipTemplate);
    Prefabs::Register("Prefabs/Ui/TagDes", TagDes::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/MessageBox", MessageBox::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/SettingsView", SettingsView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Loading", LoadingView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/Guide", GuideView::BuildTemplate);
    Prefabs::Register("Prefabs/Ui/AdvertView", AdvertView::BuildTemplate);
    // Pages count from 1, so the paths start at "Prefabs/Guide/Guide1". `page` is captured by
    // value because a builder can run after the loop has ended.
    for (int page = 1; page <= Guide1View::kPages; ++page)
        Prefabs::Register("Prefabs/Guide/Guide" + std::to_string(page),
                          [page](platform::Transform* parent) { return Guide1View::BuildPage(parent, page); });
    SoundRecipes::Register();

    // Taken by reference, since assigning to a copy would leave Loader's own steps unset.
    Loader::BootSteps& steps = Loader::Steps();
    steps.loadingView = [] { LoadingView::GetMe(); };
    steps.musicMgr = [] { MusicMgr::GetMe(); };
    steps.androidCall = [] { AndroidCall::GetMe(); };
}

}  // namespace game
