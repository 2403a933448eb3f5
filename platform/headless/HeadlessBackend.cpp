/*
 * Records what the game asks for and answers from fixed values. Present copies the draw list and
 * advances the frame counter, and PlaySound stamps that counter on the sound it stores. Injected
 * events collect in _pending until Poll appends them to the caller's list. Open resets the frame
 * counter and the last list but leaves music, sounds and their totals as they were.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/Metrics.h"

namespace platform {
namespace {
// NaN and both infinities become 0; the check is needed because std::clamp would pass NaN through.
float Volume01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

bool HeadlessBackend::Open(const BackendConfig& config) {
    _config = config;
    // The negated test also catches NaN, for which "> 0" is false; infinity passes it and needs
    // its own check.
    if (!(_config.fixedDelta > 0) || !std::isfinite(_config.fixedDelta)) _config.fixedDelta = 1.0f / 60.0f;
    _config.window.w = std::max(_config.window.w, 1);
    _config.window.h = std::max(_config.window.h, 1);
    _open = true;
    _frames = 0;
    _last = DrawList{};
    return true;
}

void HeadlessBackend::Close() {
    _open = false;
    _pending.clear();
    _music.clear();
}

void HeadlessBackend::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

float HeadlessBackend::NextFrameDelta() { return _config.fixedDelta; }

void HeadlessBackend::Present(const DrawList& list) {
    _last = list;
    ++_frames;
}

Vec2 HeadlessBackend::MeasureText(const std::string& text, int fontSize, float maxWidth) {
    return Metrics::EstimateText(text, fontSize, maxWidth);
}

SizeI HeadlessBackend::ImageSize(const std::string& image) { return Metrics::PictureSize(image); }

void HeadlessBackend::PlayMusic(const std::string& name, bool loop, float volume) {
    // The looping piece already playing goes on; anything else starts from the top.
    const bool same = !_music.empty() && name == _music && loop && _musicLoop;
    // Must come after the test above, which compares with the old name and loop flag.
    _music = name;
    _musicLoop = loop;
    _musicVolume = Volume01(volume);
    if (!same && !name.empty()) ++_musicStarts;
}

void HeadlessBackend::StopMusic() { _music.clear(); }

void HeadlessBackend::SetMusicVolume(float volume) { _musicVolume = Volume01(volume); }

void HeadlessBackend::PlaySound(const std::string& name, float volume) {
    _sounds.push_back({name, Volume01(volume), _frames});
    if (_sounds.size() > SoundHistoryLimit) _sounds.pop_front();
    ++_soundCount;
}

}  // namespace platform
