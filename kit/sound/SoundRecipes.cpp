#include "kit/sound/SoundRecipes.h"

#include <cmath>
#include <map>

namespace game {

using platform::SoundRecipe;
using Wave = SoundRecipe::Wave;

namespace {

// Frequency of a note counted in semitones from A4 (440 Hz); a rest is written as kRest.
constexpr int kRest = -1000;
float Pitch(int semitones) { return semitones == kRest ? 0.0f : 440.0f * std::pow(2.0f, float(semitones) / 12.0f); }

// Semitones from A4 of the notes used below.
enum : int { G3 = -14, A3 = -12, C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5,
             E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, B6 = 26 };

SoundRecipe Melody(Wave wave, std::initializer_list<int> notes, float beat, float volume, float release = 0.05f) {
    SoundRecipe recipe;
    recipe.wave = wave;
    recipe.release = release;
    for (int n : notes) recipe.notes.push_back({Pitch(n), beat, volume});
    return recipe;
}

const std::map<std::string, SoundRecipe>& Table() {
    static const std::map<std::string, SoundRecipe> table = [] {
        std::map<std::string, SoundRecipe> t;
        // A calm tune in C major for the main menu; it loops.
        t["Bgm"] = Melody(Wave::Triangle,
                          {C5, E5, G5, E5, F5, A5, G5, E5, D5, F5, E5, C5, D5, B4, C5, kRest,
                           E5, G5, C6, G5, A5, F5, G5, E5, F5, D5, E5, C5, D5, G4, C5, kRest},
                          0.35f, 0.45f, 0.08f);
        // A quicker march in A minor for the battle.
        t["BattleBgm"] = Melody(Wave::Square,
                                {A4, C5, E5, C5, A4, E5, D5, C5, B4, D5, G5, D5, B4, G4, A4, kRest,
                                 A4, A4, E5, E5, F5, E5, D5, C5, B4, G4, B4, D5, C5, B4, A4, kRest},
                                0.2f, 0.25f, 0.04f);
        // Victory: a rising arpeggio held at the top.
        SoundRecipe win = Melody(Wave::Triangle, {C5, E5, G5, C6}, 0.15f, 0.6f);
        win.notes.push_back({Pitch(C6), 0.6f, 0.6f});
        t["Win"] = win;
        // Defeat: a falling line that ends low.
        SoundRecipe lose = Melody(Wave::Triangle, {G4, F4, E4}, 0.3f, 0.5f);
        lose.notes.push_back({Pitch(C4), 0.9f, 0.5f});
        t["Lose"] = lose;
        // A coin: a short bright chime of two notes.
        t["Coin"] = Melody(Wave::Sine, {E6, B6}, 0.07f, 0.6f, 0.04f);
        t["Coin"].notes[1].seconds = 0.14f;
        // A hit: a short burst of noise.
        SoundRecipe hit;
        hit.wave = Wave::Noise;
        hit.release = 0.05f;
        hit.notes = {{1, 0.09f, 0.5f}};
        t["Hit"] = hit;
        // A stone landing: a low thud.
        t["HitRock"] = Melody(Wave::Square, {G3, A3 - 12}, 0.06f, 0.45f, 0.04f);
        // Buttons: a click when pressed, a softer one when released.
        t["Click"] = Melody(Wave::Sine, {E6}, 0.04f, 0.5f, 0.02f);
        t["ClickUp"] = Melody(Wave::Sine, {B5}, 0.04f, 0.35f, 0.02f);
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<std::string>& SoundRecipes::Names() {
    static const std::vector<std::string> names = {"Bgm",     "BattleBgm", "Win",   "Lose",   "Coin",
                                                   "Hit",     "HitRock",   "Click", "ClickUp"};
    return names;
}

std::optional<SoundRecipe> SoundRecipes::Make(const std::string& path) {
    static const std::string prefix = "Music/";
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const auto& table = Table();
    auto it = table.find(path.substr(prefix.size()));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

float SoundRecipes::Length(const SoundRecipe& recipe) {
    float seconds = 0;
    for (const auto& note : recipe.notes) seconds += note.seconds;
    return seconds;
}

void SoundRecipes::Register() { platform::Assets::RegisterSoundMaker("Music/", Make); }

}  // namespace game
