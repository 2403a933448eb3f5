#pragma once
// Music and sounds through SDL_mixer.
//
// Both are looked up under "Music/" + name: a file (.ogg, .wav, .mp3) when one
// exists, else the recipe the game registered, synthesised once and kept;
// sounds without either are a short blip, music without either stays silent.
// When no audio device opens (a build machine, a server) everything here is
// silent after one line in the log.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace platform {

class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer() { Close(); }

    // Opens the audio device; false (silent from now on) when there is none.
    bool Open();
    void Close();
    [[nodiscard]] bool IsOpen() const { return _open; }

    void PlayMusic(const std::string& name, bool loop, float volume);
    void StopMusic();
    void SetMusicVolume(float volume);
    void PlaySound(const std::string& name, float volume);

    // The name of the music playing now ("" when none).
    [[nodiscard]] std::string CurrentMusic() const;

private:
    // Music made by our code plays straight from its WAV bytes, which must outlive it.
    struct Music {
        MusicPtr music;
        std::vector<uint8_t> bytes;

        Music() = default;
        Music(const Music&) = delete;
        Music& operator=(const Music&) = delete;
        Music& operator=(Music&& other) noexcept {
            music.reset();  // the playing music goes before the bytes it reads
            bytes = std::move(other.bytes);
            music = std::move(other.music);
            return *this;
        }
        ~Music() { music.reset(); }
    };

    Mix_Chunk* Sound(const std::string& name);
    bool LoadMusic(const std::string& name, Music& out);
    void ReportOnce(const std::string& line);

    bool _open = false;
    bool _audioStarted = false;
    int _rate = 44100;
    std::map<std::string, ChunkPtr> _sounds;  // names are the game's few fixed sound names
    Music _music;
    std::string _musicName;
    bool _musicLoop = false;
    std::set<std::string> _reported;
};

}  // namespace platform
