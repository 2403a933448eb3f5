#include "app/PictureLanguage.h"

#include <SDL.h>

#include "kit/framework/Language.h"
#include "platform/Engine.h"

namespace game::app {

void PictureLanguage::Update(float) {
    const std::string& now = Language::Current();
    if (now == _shown) return;
    const bool first = _shown.empty();
    _shown = now;
    platform::Engine* engine = platform::Engine::Instance();
    if (first || !engine || engine->backend().IsHeadless()) return;
    // The window's pictures drawn by the game lived in render targets that are now stale: SDL's own
    // notice of lost render targets makes the window draw them again at its next look at its events.
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
}

PictureLanguage* PictureLanguage::Create() {
    platform::GameObject* object = platform::GameObject::Create("PictureLanguage");
    platform::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<PictureLanguage>();
}

}  // namespace game::app
