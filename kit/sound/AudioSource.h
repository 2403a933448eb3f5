#pragma once
// Audio clips and the two players the music manager uses.
//
// A clip is a sound asset by name ("Bgm" stands for the asset path "Music/Bgm"): a file when one
// exists, otherwise made by our own code from its sound recipe. The players hand the clip's name and
// the volume to the engine's backend, which loads and mixes it.
#include <memory>
#include <string>

#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game {

struct AudioClip {
    std::string name;  // the name under "Music/"
    float length = 0;  // seconds (0 when it cannot be told)
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// A music player (one clip, looping) or a one-shot player: what an audio source of the engine does.
class AudioSource : public platform::Component {
    WK_CLASS_NAME(AudioSource)

public:
    AudioClipRef clip;
    bool loop = false;

    [[nodiscard]] float volume() const { return _volume; }
    // Changes the volume; a playing music clip follows at once.
    void SetVolume(float v);
    // Starts `clip` as the music of the game (from its beginning).
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return _playing; }
    // Plays a clip once at this player's volume times `volumeScale`.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);

private:
    float _volume = 1;
    bool _playing = false;
};

}  // namespace game
