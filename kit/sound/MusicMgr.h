#pragma once
// Music and one-shot sounds by name, at the volumes of the player's settings.
//
// Created at boot and kept across scenes. The music player loops one piece ("Bgm" in the main menu,
// "BattleBgm" in battle, "Win" and "Lose" on the result panel); the sound player, on a child object,
// plays sounds once ("Coin", "Hit", "HitRock", button clicks). Every clip under the asset folder
// "Music" is known by its name, and so is every sound the game makes itself.
#include <map>
#include <string>

#include "frame/ClassName.h"
#include "frame/MonoSingleton.h"
#include "platform/Handle.h"
#include "kit/sound/AudioSource.h"

namespace game {

class MusicMgr : public MonoSingleton<MusicMgr> {
    WK_CLASS_NAME(MusicMgr)

public:
    platform::Ref<AudioSource> audioSource;  // the music player (loops)
    platform::Ref<AudioSource> soundSource;  // the one-shot player (child object "Sound")
    std::map<std::string, AudioClipRef> sounds;

    // Plays a piece of music at the music volume; asking for the piece already set does nothing.
    void PlayMusic(const std::string& key);
    // Plays a named sound once at the sound volume (an unknown name is logged once and skipped).
    void PlaySound(const std::string& name);
    // Plays a clip once on the sound player (button sounds); nothing for a null clip.
    void PlaySound(const AudioClipRef& clip);
    // The clip of a name, or null.
    [[nodiscard]] AudioClipRef Clip(const std::string& name) const;

    // Seconds of an audio file: read from a WAV header, 0 for other formats or a damaged header.
    [[nodiscard]] static float FileLength(const std::string& fileName);

    void Awake() override;

private:
    void LoadClips();
};

}  // namespace game
