#include "app/play/AutoMode.h"

#include <utility>

#include "battle/Scene.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "ui/menu/adventure/AdventureView.h"
#include "battle/round/AttackRoles.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "state/GameStateController.h"
#include "kit/framework/OpenPanels.h"
#include "ui/battle/levelup/Upgrade1View.h"
#include "ui/battle/report/ReportView.h"
#include "ui/battle/speed/SpeedBar.h"
#include "kit/framework/UiKit.h"

namespace game::play {

namespace auto_mode_detail {
std::string GameState() {
    const GameStateController* machine = AttackRoles::GameMachine();
    const BaseState* state = machine ? machine->curState.Get() : nullptr;
    return state ? state->StateName() : "";
}

// Whether `object` or one of its parents carries a component of type T.
template <class T>
bool Under(const platform::GameObject* object) {
    for (const platform::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<T>()) return true;
    return false;
}

// Waves of the stage being played (the arena's stage in an arena battle), as the runner counts them.
int StageWaves() {
    const GameMgr* game = GameMgr::Existing();
    if (!game || !game->GameData) return 0;
    const auto level =
        data::DataMgr::GetSceneLevelData(game->isPvp ? AdventureView::kArenaStage : game->GameData->curSceneLevel);
    return level ? level->int_max : 0;
}
}  // namespace auto_mode_detail

void AutoMode::Init(int seed) { _bot = MakeBot("greedy", static_cast<uint64_t>(seed)); }

bool AutoMode::Playing() const { return SpeedBar::Auto() && !_handedBack && !_pause.nextPressed && _state == "None"; }

bool AutoMode::PlayerTapped() const {
    platform::Engine* engine = platform::Engine::Instance();
    if (!engine) return false;
    platform::Input& input = engine->input();
    for (const platform::InputEvent& e : input.frameEvents()) {
        if (e.kind != platform::InputEvent::Kind::PointerDown) continue;
        const platform::GameObject* hit = input.RaycastInterface(input.pointerPosition());
        if (auto_mode_detail::Under<SpeedBar>(hit) || auto_mode_detail::Under<ReportView>(hit)) continue;
        return true;
    }
    return false;
}

void AutoMode::Update(float dt) {
    const std::string state = auto_mode_detail::GameState();
    if (state != _state) {
        if (state == "None") {
            _pause.NewPause();
            _handedBack = false;
            _wait = ActEvery;
        }
        _state = state;
    }
    if (!Playing() || !_bot) return;
    // Taps that answer a dialogue or a tutorial page are not the player taking over.
    // (The tap that closed the last page lands in the first quiet frame: quiet since the frame before counts.)
    const bool quiet = PausePlay::Quiet();
    const bool wasQuiet = std::exchange(_wasQuiet, quiet);
    if (quiet && wasQuiet && PlayerTapped()) {
        _handedBack = true;
        return;
    }
    _wait -= dt;
    if (_wait > 0) return;
    // The level-up the mode chose asks for its confirm.
    if (Upgrade1View* view = OpenPanels::Find<Upgrade1View>()) {
        if (Press(view->button)) Light(view->button.Get());
        _wait = ActEvery;
        return;
    }
    if (!quiet || !PausePlay::Ready()) return;
    const Scene* scene = Scene::GetMe();
    const Action done = _pause.Act(*_bot, auto_mode_detail::StageWaves(), scene && scene->curScene ? scene->curScene->help_num2 : 1);
    if (done.perform) {
        ++_choices;
        Light(done.button.Get());
    }
    _wait = ActEvery;
}

void AutoMode::Light(platform::Button* button) {
    if (!button || button->IsDestroying()) return;
    const auto* rect = button->gameObject().GetComponent<platform::UiRect>();
    const platform::Vec2 size = rect ? rect->size() : platform::Vec2{100, 50};
    platform::Image* lit =
        MakeImage(&button->transform(), "Lit", {size.x + 12, size.y + 12}, {0, 0}, platform::Color::Rgb(0xFFF3A0, 120));
    lit->raycastTarget = false;
    platform::GameObject::Destroy(&lit->gameObject(), LitSeconds);
}

}  // namespace game::play
