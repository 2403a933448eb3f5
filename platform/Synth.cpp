/*
 * Turns a list of notes into 16-bit samples and wraps samples in a WAV image. Render reserves room
 * using NoteFrames, then gives each sounding note a fresh Oscillator, scales its output by volume
 * and fades, and writes the result to every channel. MakeWav needs only the finished Pcm. No state
 * is kept between calls, so equal input gives equal output.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Needed before std::clamp, which does not catch NaN because every comparison with it is false.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// One oscillator; the phase runs from 0 to 1 once per period.
class Oscillator {
public:
    Oscillator(SoundRecipe::Wave wave, double frequency, int rate)
        : _wave(wave), _step(frequency / rate) {}

    float Next() {
        float v = 0;
        const double p = _phase;
        switch (_wave) {
            case SoundRecipe::Wave::Sine: v = float(std::sin(2 * std::numbers::pi * p)); break;
            case SoundRecipe::Wave::Square: v = p < 0.5 ? 1.0f : -1.0f; break;
            // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
            case SoundRecipe::Wave::Triangle: v = float(1 - 4 * std::abs(p - 0.5)); break;
            case SoundRecipe::Wave::Saw: v = float(2 * p - 1); break;
            case SoundRecipe::Wave::Noise:
                // Sample-and-hold noise: a new random level every period, so the
                // note's frequency still colours the hiss.
                if (!_held || _wrapped) {
                    _level = NextNoise();
                    _held = true;
                }
                v = _level;
                break;
        }
        _phase += _step;
        _wrapped = _phase >= 1;
        // Keeps the part beyond the period, so the pitch does not drift: 0.95 plus a step of 0.1
        // goes on at 0.05, not at 0.
        if (_wrapped) _phase -= std::floor(_phase);
        return v;
    }

private:
    float NextNoise() {
        // xorshift32 with a fixed seed: the same recipe always hisses the same way.
        _noise ^= _noise << 13;
        _noise ^= _noise >> 17;
        _noise ^= _noise << 5;
        // Xorshift never reaches zero from a nonzero seed; the division and shift map the state to
        // -1..1.
        return float(_noise) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

    SoundRecipe::Wave _wave;
    double _step;
    double _phase = 0;
    bool _wrapped = false;
    bool _held = false;
    float _level = 0;
    uint32_t _noise = 0x9E3779B9u;
};

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

size_t Synth::NoteFrames(float seconds, int rate) {
    const double s = std::clamp(double(Finite(seconds, 0)), 0.0, MaxSeconds);
    // Rounds instead of truncating: 0.06f is slightly below 0.06, so at 44100 Hz it gives 2646
    // frames, where truncation would give 2645.
    return size_t(std::llround(s * rate));
}

Pcm Synth::Render(const SoundRecipe& recipe, int rate, int channels) {
    Pcm pcm;
    pcm.rate = std::clamp(rate, 8000, 192000);
    pcm.channels = std::clamp(channels, 1, 2);
    const size_t maxFrames = size_t(MaxSeconds * pcm.rate);

    size_t total = 0;
    for (const auto& note : recipe.notes) total += NoteFrames(note.seconds, pcm.rate);
    total = std::min(total, maxFrames);
    pcm.samples.reserve(total * size_t(pcm.channels));

    const double attackSeconds = std::max(0.0f, Finite(recipe.attack, 0));
    const double releaseSeconds = std::max(0.0f, Finite(recipe.release, 0));

    size_t written = 0;
    for (const auto& note : recipe.notes) {
        if (written >= maxFrames) break;
        // A note that crosses the limit is shortened here, before its fades are worked out, so the
        // cut sound still fades to silence.
        const size_t n = std::min(NoteFrames(note.seconds, pcm.rate), maxFrames - written);
        written += n;
        const float frequency = Finite(note.frequency, 0);
        const float volume = std::clamp(Finite(note.volume, 0), 0.0f, 1.0f);
        if (frequency <= 0 || volume <= 0) {  // a rest
            pcm.samples.insert(pcm.samples.end(), n * size_t(pcm.channels), int16_t(0));
            continue;
        }
        // Fades longer than the note share it in proportion.
        double a = attackSeconds * pcm.rate;
        double r = releaseSeconds * pcm.rate;
        // At 8000 Hz, a 0.1 s attack and 0.3 s release need 800 + 2400 frames; a note of 1600
        // halves them to 400 and 1200.
        if (a + r > double(n)) {
            const double k = double(n) / (a + r);
            a *= k;
            r *= k;
        }
        // Capped at half the sample rate, the highest frequency the samples can represent.
        Oscillator osc(recipe.wave, std::min(double(frequency), pcm.rate / 2.0), pcm.rate);
        for (size_t i = 0; i < n; ++i) {
            double env = 1;
            // The lower of the two ramps wins. With both fades set, the first and last frames are
            // exactly 0, so neighbouring notes join without a jump.
            if (a > 0) env = std::min(env, double(i) / a);
            if (r > 0) env = std::min(env, double(n - 1 - i) / r);
            const double v = std::clamp(double(osc.Next()) * volume * env, -1.0, 1.0);
            // Scaling by 32767 keeps +1 within int16_t, whose positive end is one short of 32768.
            const auto s = int16_t(std::lround(v * 32767));
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(s);
        }
    }
    return pcm;
}

std::vector<uint8_t> Synth::MakeWav(const Pcm& pcm) {
    const uint32_t channels = uint32_t(std::max(1, pcm.channels));
    const uint32_t rate = uint32_t(std::max(1, pcm.rate));
    const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    // Tags go in byte by byte (a range insert trips a false overflow warning of g++ 12 at -O3).
    auto putTag = [&out](const char* tag) {
        for (const char* c = tag; *c; ++c) out.push_back(static_cast<uint8_t>(*c));
    };
    putTag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 header bytes minus 8, plus the
    // data.
    PutLe(out, 36 + dataBytes, 4);
    putTag("WAVEfmt ");
    PutLe(out, 16, 4);                    // size of the format block
    PutLe(out, 1, 2);                     // PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * 2, 4);   // bytes per second
    PutLe(out, channels * 2, 2);          // bytes per frame
    PutLe(out, 16, 2);                    // bits per sample
    putTag("data");
    PutLe(out, dataBytes, 4);
    // The cast keeps the two's complement bits, so -2 is written as FE FF.
    for (int16_t s : pcm.samples) PutLe(out, uint16_t(s), 2);
    return out;
}

SoundRecipe Synth::DefaultBlip() {
    SoundRecipe blip;
    blip.wave = SoundRecipe::Wave::Square;
    // The two fades take 0.042 s of the 0.06 s note, so Render does not need to shrink them.
    blip.notes = {{880, 0.06f, 0.35f}};
    blip.attack = 0.002f;
    blip.release = 0.04f;
    return blip;
}

}  // namespace platform
