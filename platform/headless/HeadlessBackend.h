#pragma once
// The backend without a window: fixed 1/60 s frames, no drawing, no sound.
//
// The game runs exactly as in a window, only faster and the same on every
// machine. Texts are measured by a fixed estimate (Metrics), pictures by their
// file header or recipe. What the game would have shown and played is kept, so
// tests can look at the last frame, the music and the sounds; tests may also
// queue input events that the next Poll hands out.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
public:
    // A sound the game asked for.
    struct PlayedSound {
        std::string name;
        float volume = 1;
        uint64_t frame = 0;  // frames presented before it was asked for
    };

    // At most this many played sounds are kept (the oldest are dropped).
    static constexpr size_t SoundHistoryLimit = 1024;

    bool Open(const BackendConfig& config) override;
    void Close() override;
    [[nodiscard]] bool IsHeadless() const override { return true; }

    void Poll(std::vector<InputEvent>& out) override;
    float NextFrameDelta() override;
    void Present(const DrawList& list) override;
    [[nodiscard]] SizeI ScreenSize() const override { return _config.window; }

    [[nodiscard]] Vec2 MeasureText(const std::string& text, int fontSize, float maxWidth = 0) override;
    [[nodiscard]] SizeI ImageSize(const std::string& image) override;

    void PlayMusic(const std::string& name, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlaySound(const std::string& name, float volume) override;

    // Queues an event for the next Poll (tests stand in for the player with this).
    void Inject(const InputEvent& event) { _pending.push_back(event); }

    [[nodiscard]] bool IsOpen() const { return _open; }
    // Frames presented since Open.
    [[nodiscard]] uint64_t FrameCount() const { return _frames; }
    // The last list handed to Present (empty before the first frame).
    [[nodiscard]] const DrawList& LastDrawList() const { return _last; }

    // The music last asked for ("" after StopMusic or before any).
    [[nodiscard]] const std::string& Music() const { return _music; }
    [[nodiscard]] bool MusicLoops() const { return _musicLoop; }
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }
    // Times PlayMusic started a piece (asking for the looping piece already playing does not count).
    [[nodiscard]] uint64_t MusicStarts() const { return _musicStarts; }
    // The most recent sounds, oldest first, and how many were played in all.
    [[nodiscard]] const std::deque<PlayedSound>& Sounds() const { return _sounds; }
    [[nodiscard]] uint64_t SoundCount() const { return _soundCount; }
    void ClearSounds() { _sounds.clear(); }

private:
    BackendConfig _config;
    bool _open = false;
    uint64_t _frames = 0;
    DrawList _last;
    std::vector<InputEvent> _pending;
    std::string _music;
    bool _musicLoop = false;
    float _musicVolume = 1;
    uint64_t _musicStarts = 0;
    std::deque<PlayedSound> _sounds;
    uint64_t _soundCount = 0;
};

}  // namespace platform
