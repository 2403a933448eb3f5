#pragma once
// Sound synthesis for sounds and music that have no file.
//
// A SoundRecipe (a wave shape and a list of notes) becomes 16-bit PCM: each
// note is shaped by a linear fade-in and fade-out so notes never click, a
// note of frequency 0 is a rest, and samples never leave the 16-bit range.
// The same recipe always gives the same samples (noise uses a fixed seed).
// MakeWav wraps PCM in a RIFF/WAVE file image that SDL_mixer can read from
// memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Assets.h"

namespace platform {

// Interleaved signed 16-bit samples.
struct Pcm {
    int rate = 44100;   // frames per second
    int channels = 1;   // 1 mono, 2 stereo
    std::vector<int16_t> samples;

    [[nodiscard]] size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    [[nodiscard]] double Seconds() const { return rate > 0 ? double(Frames()) / rate : 0; }
};

class Synth {
public:
    // Longest sound a recipe may produce; longer recipes are cut here.
    static constexpr double MaxSeconds = 600;

    // Renders a recipe at the given rate (8000..192000 Hz) and channel count (1 or 2).
    [[nodiscard]] static Pcm Render(const SoundRecipe& recipe, int rate = 44100, int channels = 1);
    // Frames a note of this length takes at this rate (what Render uses).
    [[nodiscard]] static size_t NoteFrames(float seconds, int rate);
    // A RIFF/WAVE (PCM, 16-bit) file image of the samples.
    [[nodiscard]] static std::vector<uint8_t> MakeWav(const Pcm& pcm);
    // The short blip used when a sound has neither a file nor a recipe.
    [[nodiscard]] static SoundRecipe DefaultBlip();
};

}  // namespace platform
