#pragma once
// The asset store: files beside the program, found by asset path.
//
// An asset path has no extension ("Json/RoleData", "Images/Role/骑士",
// "Music/Bgm"); the store tries the known extensions of the asked kind under
// the assets root. Pictures and sounds that have no file are made by our own
// code from recipes the game registers by path prefix, so real art can later
// replace any of them by dropping a file at the same path.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

// How to draw a picture that has no file.
struct PictureRecipe {
    enum class Shape { Rect, RoundRect, Circle, Diamond, Hexagon };
    Shape shape = Shape::RoundRect;
    SizeI size{128, 128};
    Color fill = Color::Rgb(0x808080);
    Color border = Color::Rgb(0x303030);
    float borderWidth = 4;
    std::string label;  // drawn centred, UTF-8
    Color labelColor = Color::White();
    int labelSize = 28;
    // A role's card: an icon (an asset path of a white picture on a clear ground, tinted) in the upper part,
    // a row of stars for its rarity, a band in a second colour along the bottom that holds the label (or is left
    // for a text drawn over the picture).
    std::string icon;
    Color iconColor = Color::White();
    int stars = 0;
    Color starColor = Color::Rgb(0xFFD54A);
    Color band = Color::Clear();  // see-through: no band, the label stays centred
};

// How to synthesise a sound or a piece of music that has no file.
struct SoundRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Note {
        float frequency = 440;  // Hz; 0 is a rest
        float seconds = 0.1f;
        float volume = 1;       // 0..1
    };
    Wave wave = Wave::Sine;
    std::vector<Note> notes;
    float attack = 0.005f;   // seconds of fade-in per note
    float release = 0.03f;   // seconds of fade-out per note
};

class Assets {
public:
    using PictureMaker = std::function<std::optional<PictureRecipe>(const std::string& path)>;
    using SoundMaker = std::function<std::optional<SoundRecipe>(const std::string& path)>;

    // The folder that holds "Json/", "Images/", ...
    static void SetRoot(const std::string& root);
    [[nodiscard]] static const std::string& Root();
    // Finds the assets folder: --assets, then WK_ASSETS, then beside the executable, then the source tree.
    static std::string Locate(const std::string& argv0, const std::string& overrideDir);

    // Generated assets (made at build time, such as the role icons): searched after the root, so a file
    // under the root wins. Found beside the program ("generated/"), or WK_GENERATED.
    static void SetGeneratedRoot(const std::string& root);
    [[nodiscard]] static const std::string& GeneratedRoot();

    // Full file name of an asset path with one of the extensions (".png"), or nothing.
    [[nodiscard]] static std::optional<std::string> FindFile(const std::string& path,
                                                             const std::vector<std::string>& extensions);
    // The text of a text asset ("Json/RoleData" reads "Json/RoleData.json" or ".txt").
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    // Asset paths (without extension) of every text asset under a folder, recursively, sorted by path.
    [[nodiscard]] static std::vector<std::string> ListTexts(const std::string& folder);

    // A text asset found by listing: its asset path and the file ReadText reads for it (empty when the
    // asset path is one the store refuses).
    struct TextFile {
        std::string asset;
        std::string file;
    };
    // ListTexts with each asset's file, found from the listing itself (no look-up per asset).
    [[nodiscard]] static std::vector<TextFile> ListTextFiles(const std::string& folder);
    // The text of a listed asset, as ReadText gives it, with room for `spare` more bytes after it
    // (zeroed), so a parser that reads ahead needs no copy.
    [[nodiscard]] static std::optional<std::string> ReadTextFile(const TextFile& text, size_t spare = 0);
    // Room for one text file after another: it grows to the largest and is not cleared, so reading a
    // file into it costs no allocation and no zeroing.
    class TextBuffer {
    public:
        // The text last read, with `spare` allocated (unset) bytes after it.
        [[nodiscard]] std::string_view Text() const { return {_bytes.get(), _size}; }

    private:
        friend class Assets;
        std::unique_ptr<char[]> _bytes;
        size_t _capacity = 0;
        size_t _size = 0;
        char* Room(size_t bytes);
    };
    // ReadTextFile into `buffer`, the `spare` bytes after the text left unset; false when the file
    // cannot be read.
    [[nodiscard]] static bool ReadTextFileInto(const TextFile& text, TextBuffer& buffer, size_t spare);

    // Generated pictures and sounds: the maker whose prefix is the longest match wins.
    static void RegisterPictureMaker(const std::string& prefix, PictureMaker maker);
    static void RegisterSoundMaker(const std::string& prefix, SoundMaker maker);
    [[nodiscard]] static std::optional<PictureRecipe> MakePicture(const std::string& path);
    [[nodiscard]] static std::optional<SoundRecipe> MakeSound(const std::string& path);

    static constexpr size_t MaxTextBytes = 64u << 20;  // a text asset larger than this is refused
};

}  // namespace platform
