#pragma once
// The fight message box ("Prefabs/Ui/MessageBox2"): the continue offer when the player's wall falls.
//
// It blocks the battle from its second frame; closing it (its "Close" button, its cancel, or its confirm
// when that closes) releases the battle. The confirm of the advert continue leaves the box open while
// the advert runs; once the continue has been granted (the battle scene is no longer over) the box
// closes itself and releases the battle, and after a failed advert it stays, so the player can try again
// or give up.
#include <functional>
#include <string>

#include "battle/Scene.h"
#include "platform/Coroutine.h"
#include "kit/framework/UiBasePop.h"

namespace game {

class MessageBox_fight : public UiBasePop, public IFightMessageBox {
    WK_CLASS_NAME(MessageBox_fight)

public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Button> enter;
    platform::Ref<platform::Button> cancel;

    // After a confirm that left the box open: the box closes once this answers true. Init sets it to
    // "the battle scene's game over has been lifted".
    std::function<bool()> closeWhen;

    void OnInit() override;
    void Update(float dt) override;
    void Awake() override;
    void Init(const std::string& msg, std::function<void()> callback1, std::function<void()> callback2,
              int isClose) override;

    // Builds the template under `parent` (registered as "Prefabs/Ui/MessageBox2").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    static platform::Coroutine BlockNextFrame(platform::Ref<MessageBox_fight> self);
    bool _waitClose = false;
};

}  // namespace game
