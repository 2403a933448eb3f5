/*
 * Shows and hides the phase banner. Build creates it hidden and fills the image, animator and
 * sprites that Set depends on; Set swaps the picture, starts the animation and books OnClose for
 * when the clip's length has passed. RegisterPictures gives the asset store a recipe for the
 * banner paths, and Build calls it before making the banner.
 */
#include "ui/battle/display/TurnView.h"

#include "platform/view/Translation.h"

#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

void TurnView::Set(int state) {
    if (state < 0 || state >= static_cast<int>(sprites.size())) {
        platform::Log::Warning("TurnView: no picture for state " + std::to_string(state));
        return;
    }
    platform::Image* picture = image.Get();
    if (!picture) return;
    picture->sprite = sprites[static_cast<size_t>(state)];
    picture->gameObject().SetActive(true);
    float length = 0;
    // The length is read after Play, so it belongs to the clip just started. Without an animator
    // it stays 0 and the hide is booked with no delay.
    if (platform::Animator* a = animator.Get()) {
        if (a->HasState("turn")) a->Play("turn", 0);
        length = a->CurrentStateLength();
    }
    // The delayed call holds a Ref instead of a bare pointer, because the view may be destroyed
    // before the clip ends.
    Invoke(CloseCall, length, [self = platform::Ref<TurnView>(this)] {
        if (TurnView* view = self.Get()) view->OnClose();
    });
}

void TurnView::OnClose() {
    if (platform::Image* picture = image.Get()) picture->gameObject().SetActive(false);
}

void TurnView::RegisterPictures() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::Assets::RegisterPictureMaker("Images/Ui/Turn/", [](const std::string& path) {
        platform::PictureRecipe banner;
        banner.shape = platform::PictureRecipe::Shape::RoundRect;
        banner.size = {560, 120};
        const bool fight = path == FightSprite;
        banner.fill = fight ? platform::Color::Rgb(0xB03A2E, 235) : platform::Color::Rgb(0x2E6DA4, 235);
        banner.border = platform::Color::Rgb(0xFFE08A);
        banner.borderWidth = 5;
        // The label is the path after its last slash, put through translation:
        // "Images/Ui/Turn/战斗开始" is labelled from "战斗开始".
        banner.label = platform::Translation::Shown(path.substr(path.rfind('/') + 1));
        banner.labelColor = platform::Color::Rgb(0xFFF6D5);
        banner.labelSize = 60;
        return std::optional<platform::PictureRecipe>(banner);
    });
}

TurnView* TurnView::Build(platform::Transform* parent) {
    RegisterPictures();
    GameObject* root = MakeRect(parent, "TurnView", {720, 160});
    auto* view = root->AddComponent<TurnView>();
    platform::Image* picture = MakeImage(&root->transform(), "Banner", {560, 120}, {0, 0}, platform::Color::White());
    picture->raycastTarget = false;
    auto* animation = picture->gameObject().AddComponent<platform::Animator>();
    animation->SetController("Turn");
    view->image = picture;
    view->animator = animation;
    // The order is the state number passed to Set: 0 picks BuySprite, 1 picks FightSprite.
    view->sprites = {BuySprite, FightSprite};
    picture->gameObject().SetActive(false);
    return view;
}

}  // namespace game
