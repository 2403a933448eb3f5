/*
 * Plays named music and sounds on one audio device, and does nothing audible when none opens. A
 * name leads to a file or else to a recipe that Synth renders as WAV bytes at the device's rate.
 * Sounds stay in a cache until Close, while only one piece of music is held at a time and replaced
 * when another starts. Open must succeed before anything plays; Close stops playback and frees the
 * loaded data before the device goes.
 */
#include "platform/sdl/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Synth.h"

namespace platform {
namespace {

const std::vector<std::string>& SoundExtensions() {
    static const std::vector<std::string> extensions{".ogg", ".wav", ".mp3"};
    return extensions;
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128: 0.5 gives 64, 1.7 is held to 128, and a NaN or infinite
// volume is silent.
int MixVolume(float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    return int(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

bool SoundPlayer::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    _audioStarted = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // formats that fail to start simply never load
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Warning(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _audioStarted = false;
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may take another rate than the 44100 asked for; recipes are rendered at the real
    // one.
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0) _rate = rate;
    Mix_AllocateChannels(16);
    _open = true;
    return true;
}

void SoundPlayer::Close() {
    if (_open) {
        // Playback stops first because the mixer still reads the chunks and the music freed below.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    _music = Music{};
    _musicName.clear();
    _sounds.clear();
    if (_open) Mix_CloseAudio();
    if (_audioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    _open = false;
    _audioStarted = false;
}

void SoundPlayer::ReportOnce(const std::string& line) {
    if (_reported.insert(line).second) Log::Warning(line);
}

Mix_Chunk* SoundPlayer::Sound(const std::string& name) {
    auto it = _sounds.find(name);
    if (it != _sounds.end()) return it->second.get();
    const std::string path = "Music/" + name;
    ChunkPtr chunk;
    if (auto file = Assets::FindFile(path, SoundExtensions())) {
        chunk.reset(Mix_LoadWAV(file->c_str()));
        if (!chunk) ReportOnce("cannot load sound " + *file + ": " + Mix_GetError());
    }
    if (!chunk) {
        const SoundRecipe recipe = Assets::MakeSound(path).value_or(Synth::DefaultBlip());
        const std::vector<uint8_t> wav = Synth::MakeWav(Synth::Render(recipe, _rate, 1));
        chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1));  // the chunk copies
        if (!chunk) ReportOnce("cannot make sound " + name + ": " + Mix_GetError());
    }
    Mix_Chunk* raw = chunk.get();
    _sounds.emplace(name, std::move(chunk));  // a failure is kept too, so it is not retried every time
    return raw;
}

bool SoundPlayer::LoadMusic(const std::string& name, Music& out) {
    const std::string path = "Music/" + name;
    if (auto file = Assets::FindFile(path, SoundExtensions())) {
        out.music.reset(Mix_LoadMUS(file->c_str()));
        if (out.music) return true;
        ReportOnce("cannot load music " + *file + ": " + Mix_GetError());
    }
    const auto recipe = Assets::MakeSound(path);
    if (!recipe) {
        ReportOnce("no music " + name + " (no file and no recipe)");
        return false;
    }
    out.bytes = Synth::MakeWav(Synth::Render(*recipe, _rate, 1));
    out.music.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(out.bytes.data(), int(out.bytes.size())), 1));
    if (!out.music) ReportOnce("cannot make music " + name + ": " + Mix_GetError());
    return bool(out.music);
}

void SoundPlayer::PlayMusic(const std::string& name, bool loop, float volume) {
    if (!_open) return;
    // The looping piece already playing goes on; anything else starts from the top.
    if (name == _musicName && loop && _musicLoop && Mix_PlayingMusic()) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    // Stopping comes before loading, so a name that cannot be loaded leaves silence, not the
    // former piece.
    StopMusic();
    if (name.empty()) return;
    Music next;
    if (!LoadMusic(name, next)) return;
    // Moving a vector keeps its buffer where it is, so the pointer handed to SDL_mixer for
    // synthesised music stays valid.
    _music = std::move(next);
    _musicName = name;
    _musicLoop = loop;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(_music.music.get(), loop ? -1 : 0) != 0) ReportOnce("cannot play music " + name + ": " + Mix_GetError());
}

void SoundPlayer::StopMusic() {
    if (!_open) return;
    Mix_HaltMusic();
    _music = Music{};
    _musicName.clear();
}

void SoundPlayer::SetMusicVolume(float volume) {
    if (_open) Mix_VolumeMusic(MixVolume(volume));
}

void SoundPlayer::PlaySound(const std::string& name, float volume) {
    if (!_open || name.empty()) return;
    Mix_Chunk* chunk = Sound(name);
    if (!chunk) return;
    // Takes the first free one of the 16 channels; when all are busy the result is -1 and the
    // sound is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // The volume can be set only now that the channel is known, and is set each time because a
    // channel keeps the volume of its last sound.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

// A piece played without looping keeps its name after it ends, so the mixer is asked as well.
std::string SoundPlayer::CurrentMusic() const { return _open && Mix_PlayingMusic() ? _musicName : std::string(); }

}  // namespace platform
