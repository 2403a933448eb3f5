/*
 * Ties template paths to the functions that build them, sets up the sounds and fills the loader's
 * boot steps. Code elsewhere asks for a panel by its path, as UiMgr::BuildObject and
 * AndroidCall::ShowDesktopAdvert do, so this has to run before the first such request.
 */
#include "kit/Register.h"

#include <string>

#include "frame/Loader.h"
#include "platform/SceneManager.h"
#include "kit/advert/AdvertView.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "kit/sound/MusicMgr.h"
#include "kit/sound/SettingsView.h"
#include "kit/sound/SoundRecipes.h"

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
    // Page numbers start at 1 and include kPages. The builder captures its page by value, because
    // the loop variable is gone by the time a template is built.
    for (int page = 1; page <= Guide1View::kPages; ++page)
        Prefabs::Register("Prefabs/Guide/Guide" + std::to_string(page),
                          [page](platform::Transform* parent) { return Guide1View::BuildPage(parent, page); });
    SoundRecipes::Register();

    Loader::BootSteps& steps = Loader::Steps();
    // The steps hold lambdas, so GetMe is called when a step runs and not during registration.
    steps.loadingView = [] { LoadingView::GetMe(); };
    steps.musicMgr = [] { MusicMgr::GetMe(); };
    steps.androidCall = [] { AndroidCall::GetMe(); };
}

}  // namespace game
