#pragma once
// The language texts are shown in. The game's texts are written once, in Chinese (the rules compare them);
// what a label shows goes through Shown(), which gives the chosen language's form of the text, of each run
// between rich-text tags, or of each line, when the phrase book has one, and the text itself otherwise.
// Passages (whole descriptions) are replaced first wherever they stand inside a longer text.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class Translation {
public:
    using Phrases = std::unordered_map<std::string, std::string>;
    using Passages = std::vector<std::pair<std::string, std::string>>;

    // The text as the player reads it; a reference valid until the phrase book changes.
    [[nodiscard]] static const std::string& Shown(const std::string& text);
    // The phrase book: a text -> its form in the shown language; empty shows every text as written.
    static void SetPhrases(Phrases phrases, Passages passages = {});
    [[nodiscard]] static bool Active();
    // A mark drawn small inside a picture (a tag's one character, a coin's): as written while the texts show
    // as written, else its Latin letter (a shown word would not fit a mark).
    [[nodiscard]] static const char* Mark(const char* written, const char* latin) { return Active() ? latin : written; }

private:
    static std::string Translate(const std::string& text);
};

}  // namespace platform
