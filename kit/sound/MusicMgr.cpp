/*
 * Keeps a map from sound names to clips and plays them through two AudioSource players, one for
 * music and one for single sounds. Awake makes both players and fills the map through LoadClips,
 * first from files and then from SoundRecipes, so the play methods do nothing useful until it has
 * run. They look a name up with Clip, take the volume from the settings and hand the clip to a
 * player.
 */
#include "kit/sound/MusicMgr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "kit/sound/SoundRecipes.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Null when there is no GameMgr yet or it holds no settings; both volumes then fall back to 0.5.
const data::SettingData* Settings() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->settings ? mgr->settings.get() : nullptr;
}
float MusicVolume() { return Settings() ? Settings()->music : 0.5f; }
float SoundVolume() { return Settings() ? Settings()->sound : 0.5f; }

// Lowest byte first: 0x44, 0xAC, 0, 0 gives 44100. Each byte is widened before its shift, since
// shifting a promoted int by 24 could reach the sign bit.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}  // namespace

void MusicMgr::Awake() {
    SoundRecipes::Register();
    audioSource = platform::Ref<AudioSource>(gameObject().AddComponent<AudioSource>());
    audioSource->loop = true;
    LoadClips();
    platform::GameObject* child = platform::GameObject::Create("Sound", &transform());
    soundSource = platform::Ref<AudioSource>(child->AddComponent<AudioSource>());
    soundSource->loop = false;
    // PlaySound for a clip sets no volume of its own, so the player needs the right one from the
    // start.
    soundSource->SetVolume(SoundVolume());
}

void MusicMgr::LoadClips() {
    // Files first: a file replaces the sound our code would make under the same name.
    const fs::path folder = fs::path(platform::Assets::Root()) / "Music";
    static const std::set<std::string> kExtensions = {".wav", ".ogg", ".mp3"};
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        // The error_code forms end the walk on a failure instead of throwing, and the clips found
        // so far stay.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string ext = it->path().extension().string();
            // The cast to unsigned char matters, as tolower is undefined for negative values.
            // ".WAV" passes as ".wav".
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (!kExtensions.count(ext)) continue;
            // The stem drops folders and extension, so "Music/Ui/Tap.ogg" is known as "Tap"; of
            // two files with one stem, the first met is kept.
            const std::string name = it->path().stem().string();
            if (!sounds.count(name))
                sounds[name] = std::make_shared<AudioClip>(AudioClip{name, FileLength(it->path().string())});
        }
    }
    for (const std::string& name : SoundRecipes::Names()) {
        if (sounds.count(name)) continue;
        const auto recipe = SoundRecipes::Make("Music/" + name);
        sounds[name] = std::make_shared<AudioClip>(AudioClip{name, recipe ? SoundRecipes::Length(*recipe) : 0});
    }
}

AudioClipRef MusicMgr::Clip(const std::string& name) const {
    auto it = sounds.find(name);
    return it == sounds.end() ? nullptr : it->second;
}

void MusicMgr::PlayMusic(const std::string& key) {
    if (!audioSource) return;
    AudioClipRef clip = Clip(key);
    if (!clip) {
        platform::Log::Warning("no music " + key);
        return;
    }
    // Compares pointers, which works because the map holds one clip object per name. It looks at
    // the clip set, not at whether it is playing.
    if (audioSource->clip == clip) return;
    audioSource->clip = clip;
    audioSource->loop = true;
    audioSource->SetVolume(MusicVolume());
    audioSource->Play();
}

void MusicMgr::PlaySound(const std::string& name) {
    if (!soundSource) return;
    AudioClipRef clip = Clip(name);
    if (!clip) {
        // Static, so a name is reported once per run, however often it is asked for.
        static std::set<std::string> reported;
        if (reported.insert(name).second) platform::Log::Warning("no sound " + name);
        return;
    }
    // Named sounds play at the sound volume of the settings, which the player keeps too.
    soundSource->SetVolume(SoundVolume());
    soundSource->PlayOneShot(clip, 1);
}

void MusicMgr::PlaySound(const AudioClipRef& clip) {
    if (clip && soundSource) soundSource->PlayOneShot(clip, 1);
}

// Length is the size of the "data" chunk over the byte rate from "fmt ": 352800 bytes at 176400
// per second give 2 seconds. "fmt " must come first, otherwise the rate is still 0 and so is the
// result.
float MusicMgr::FileLength(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::array<uint8_t, 12> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
    if (std::string(head.begin(), head.begin() + 4) != "RIFF" || std::string(head.begin() + 8, head.end()) != "WAVE")
        return 0;
    uint32_t byteRate = 0;
    // Walk the chunks; a bounded number of them, so a damaged file cannot keep us here.
    for (int chunk = 0; chunk < 64; ++chunk) {
        std::array<uint8_t, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
        const std::string id(header.begin(), header.begin() + 4);
        const uint32_t size = Le32(header.data() + 4);
        if (id == "fmt ") {
            std::array<uint8_t, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
            byteRate = Le32(fmt.data() + 8);
            // Skips what is left of a longer "fmt " chunk: a size of 18 leaves 2 bytes. Chunks are
            // padded to an even length, hence the extra byte for odd sizes.
            in.seekg(std::streamoff(size - fmt.size() + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            return byteRate > 0 ? float(double(size) / byteRate) : 0;
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
        if (!in) return 0;
    }
    return 0;
}

}  // namespace game
