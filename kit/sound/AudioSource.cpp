/*
 * Passes music and one-off sounds to the engine's backend; without an engine nothing is heard, but
 * the volume and playing state are still kept.
 */
#include "kit/sound/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace game {

namespace {
platform::Backend* Backend() {
    platform::Engine* engine = platform::Engine::Instance();
    return engine ? &engine->backend() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    // While nothing plays the volume is only stored, and Play hands it over later.
    if (_playing)
        if (auto* backend = Backend()) backend->SetMusicVolume(_volume);
}

void AudioSource::Play() {
    if (!clip) return;
    if (auto* backend = Backend()) backend->PlayMusic(clip->name, loop, _volume);
    _playing = true;
}

void AudioSource::Stop() {
    if (_playing)
        if (auto* backend = Backend()) backend->StopMusic();
    _playing = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    // The scale multiplies the source's volume: 0.5 * 0.6 gives 0.3, and 1 * 1.5 is held at 1.
    if (auto* backend = Backend()) backend->PlaySound(oneShot->name, std::clamp(_volume * volumeScale, 0.0f, 1.0f));
}

}  // namespace game
