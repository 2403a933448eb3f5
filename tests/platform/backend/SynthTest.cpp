// Sound synthesis: lengths, rests, fades, levels, and the WAV file image.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Synth.h"

using platform::Pcm;
using platform::SoundRecipe;
using platform::Synth;

namespace {

SoundRecipe Recipe(SoundRecipe::Wave wave, std::vector<SoundRecipe::Note> notes, float attack = 0.005f,
                   float release = 0.03f) {
    SoundRecipe r;
    r.wave = wave;
    r.notes = std::move(notes);
    r.attack = attack;
    r.release = release;
    return r;
}

// Largest absolute sample in the half-open range [from, to). The indexes count samples, which
// equal frames only in mono, so tests that pass a range render one channel.
int Peak(const Pcm& pcm, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    to = std::min(to, pcm.samples.size());
    // Widened to int before abs, because -32768 has no positive 16-bit counterpart.
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int(pcm.samples[i])));
    return peak;
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Walks from the highest byte down, since little-endian order stores that one last. The bytes
    // 0x22 0x56 give 0x56 first and then 0x5622, which is 22050.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

}  // namespace

TEST(SynthTest, LengthIsTheSumOfTheNotesAtTheRateAndChannels) {
    struct Case {
        std::vector<SoundRecipe::Note> notes;
        int rate, channels;
        size_t frames;
    };
    // Frames are seconds times rate, so 0.1 s at 44100 is 4410. Channels multiply the samples, not
    // the frames: the second case has 17640 frames and 35280 samples.
    const Case cases[] = {
        {{{440, 0.1f, 1}}, 44100, 1, 4410},
        {{{440, 0.1f, 1}, {0, 0.25f, 1}, {660, 0.05f, 1}}, 44100, 2, 4410 + 11025 + 2205},
        {{{440, 0.5f, 1}}, 8000, 1, 4000},
        {{}, 44100, 1, 0},
        {{{440, -1, 1}, {440, NAN, 1}}, 44100, 1, 0},  // nonsense lengths last no time
    };
    for (const Case& c : cases) {
        const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Sine, c.notes), c.rate, c.channels);
        EXPECT_EQ(pcm.rate, c.rate);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.Frames(), c.frames);
        EXPECT_EQ(pcm.samples.size(), c.frames * size_t(c.channels));
    }
}

TEST(SynthTest, OverlongRecipesAreCut) {
    // Either note alone passes the limit, so the result shows that the cap holds for the recipe as
    // a whole and not per note.
    const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Square, {{440, 1e9f, 1}, {440, 1e9f, 1}}), 8000, 1);
    EXPECT_EQ(pcm.Frames(), size_t(Synth::MaxSeconds * 8000));
}

TEST(SynthTest, RestsAreSilentAndNotesAreNot) {
    const int rate = 8000;
    const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Square, {{440, 0.1f, 1}, {0, 0.1f, 1}, {440, 0.1f, 1}}),
                                  rate, 1);
    // At 8000 frames a second each 0.1 s part takes 800 frames, which gives the three ranges
    // checked below. The rest must be exactly zero, with no tail from the note before it.
    ASSERT_EQ(pcm.Frames(), 2400u);
    EXPECT_GT(Peak(pcm, 0, 800), 20000);
    EXPECT_EQ(Peak(pcm, 800, 1600), 0);
    EXPECT_GT(Peak(pcm, 1600, 2400), 20000);
}

TEST(SynthTest, NotesFadeInAndOut) {
    const int rate = 44100;
    // 10 ms attack, 20 ms release on a 200 ms tone.
    const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Square, {{441, 0.2f, 1}}, 0.01f, 0.02f), rate, 1);
    ASSERT_EQ(pcm.Frames(), 8820u);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
    // The attack lasts 441 frames, so after 44 of them the level is about 44 / 441, just under
    // 0.1.
    EXPECT_LT(Peak(pcm, 0, 44), 32767 * 0.11);           // first millisecond: under a tenth
    // The range starts after the attack ends at 441 and stops before the release begins at 8820 -
    // 882 = 7938.
    EXPECT_GT(Peak(pcm, 2000, 6000), 32000);             // the body is at full level
    // The release lasts 882 frames, so 44 frames from the end the level has fallen to about 44 /
    // 882 = 0.05.
    EXPECT_LT(Peak(pcm, 8820 - 44, 8820), 32767 * 0.06);  // last millisecond of the release
    EXPECT_GT(Peak(pcm, 8820 - 900, 8820 - 800), 32767 * 0.4);
}

TEST(SynthTest, FadesLongerThanTheNoteShareIt) {
    // Each fade asks for 8000 frames while the note has 800. Equal fades get 400 each, so the
    // level peaks near frame 400.
    const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Square, {{400, 0.1f, 1}}, 1.0f, 1.0f), 8000, 1);
    ASSERT_EQ(pcm.Frames(), 800u);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
    // The fade-in takes the first half and the fade-out the second.
    EXPECT_GT(Peak(pcm, 390, 410), 32767 * 0.95);
    // Frame 200 is halfway up a 400 frame fade, so the level there should be about half.
    const int quarter = Peak(pcm, 190, 210);
    EXPECT_GT(quarter, 32767 * 0.45);
    EXPECT_LT(quarter, 32767 * 0.55);
}

TEST(SynthTest, EveryWaveStaysInRangeAndFollowsTheVolume) {
    for (auto wave : {SoundRecipe::Wave::Sine, SoundRecipe::Wave::Square, SoundRecipe::Wave::Triangle,
                      SoundRecipe::Wave::Saw, SoundRecipe::Wave::Noise}) {
        SCOPED_TRACE(int(wave));
        const Pcm loud = Synth::Render(Recipe(wave, {{523, 0.2f, 1}}), 44100, 1);
        const Pcm quiet = Synth::Render(Recipe(wave, {{523, 0.2f, 0.5f}}), 44100, 1);
        const Pcm over = Synth::Render(Recipe(wave, {{523, 0.2f, 7}}), 44100, 1);  // more than full is full
        EXPECT_LE(Peak(loud), 32767);
        EXPECT_GT(Peak(loud), 32767 * 0.85);
        // Halving the volume must halve the peak. This works for noise as well because both
        // renders produce the same noise.
        EXPECT_NEAR(Peak(quiet), Peak(loud) / 2.0, 32767 * 0.03);
        // A volume of 7 is limited to 1, so the samples match exactly instead of overflowing or
        // clipping.
        EXPECT_EQ(over.samples, loud.samples);
    }
}

TEST(SynthTest, SameRecipeSameSamples) {
    const SoundRecipe noise = Recipe(SoundRecipe::Wave::Noise, {{3000, 0.1f, 1}, {0, 0.05f, 1}, {800, 0.1f, 0.7f}});
    // Two separate renders must agree sample for sample, noise included, so the noise cannot
    // depend on the clock or on earlier calls.
    EXPECT_EQ(Synth::Render(noise).samples, Synth::Render(noise).samples);
}

TEST(SynthTest, StereoCarriesTheSameSignalOnBothSides) {
    const Pcm pcm = Synth::Render(Recipe(SoundRecipe::Wave::Triangle, {{330, 0.05f, 1}}), 22050, 2);
    ASSERT_EQ(pcm.samples.size() % 2, 0u);
    // Samples are interleaved, left then right. The even count asserted above keeps i + 1 inside
    // the vector.
    for (size_t i = 0; i < pcm.samples.size(); i += 2) ASSERT_EQ(pcm.samples[i], pcm.samples[i + 1]);
}

TEST(SynthTest, WavImageHasAPcmHeaderAndTheSamples) {
    Pcm pcm;
    pcm.rate = 22050;
    pcm.channels = 2;
    pcm.samples = {0, 1, -1, 32767, -32768, 1234};
    const std::vector<uint8_t> wav = Synth::MakeWav(pcm);
    // Six samples of two bytes make 12 bytes after a 44 byte header.
    ASSERT_EQ(wav.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own eight bytes of tag and length: 56 - 8 = 48.
    EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(Le(wav, 16, 4), 16u);
    EXPECT_EQ(Le(wav, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(wav, 22, 2), 2u);      // channels
    EXPECT_EQ(Le(wav, 24, 4), 22050u);  // rate
    // Bytes per second are rate × 2 channels × 2 bytes, which is 88200; the next field is the 4
    // bytes of one stereo frame.
    EXPECT_EQ(Le(wav, 28, 4), 22050u * 4);
    EXPECT_EQ(Le(wav, 32, 2), 4u);
    EXPECT_EQ(Le(wav, 34, 2), 16u);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(Le(wav, 40, 4), 12u);
    // The fifth sample starts 8 bytes into the data. Le returns 0x8000 unsigned, and the cast
    // turns it back into -32768.
    EXPECT_EQ(int16_t(Le(wav, 44 + 8, 2)), -32768);
}

TEST(SynthTest, SdlReadsTheWavImage) {
    const Pcm pcm = Synth::Render(Synth::DefaultBlip(), 44100, 1);
    ASSERT_GT(pcm.Frames(), 0u);
    const std::vector<uint8_t> wav = Synth::MakeWav(pcm);
    SDL_AudioSpec audio;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 tells SDL to close the memory stream itself. The stream reads straight from `wav`,
    // which must stay alive during the call.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &audio, &buffer, &length), nullptr)
        << SDL_GetError();
    EXPECT_EQ(audio.freq, 44100);
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.format, AUDIO_S16LSB);
    // SDL reports the length in bytes, two for each 16-bit sample.
    EXPECT_EQ(length, pcm.samples.size() * 2);
    EXPECT_EQ(std::memcmp(buffer, wav.data() + 44, length), 0);
    // The buffer was allocated by SDL and has to be freed with its own function.
    SDL_FreeWAV(buffer);
}
