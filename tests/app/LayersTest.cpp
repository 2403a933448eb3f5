// The folders are the layers of the game, from the ground up; a folder includes only folders below it.
// This test reads every #include line of the game's sources and names each one that runs upward.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first. Keep in step with the layout in the README.
const std::vector<std::string> kLayers = {"platform", "frame",  "data",      "state",   "kit", "board",
                                          "roles",    "skills", "battle",    "ui/battle", "ui/menu", "app"};

// The index of the layer a path (relative to the source root) belongs to, or -1 when it belongs to none.
int LayerOf(const std::string& path) {
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < kLayers.size(); ++i) {
        const std::string& layer = kLayers[i];
        if (path.rfind(layer + "/", 0) == 0 && layer.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = layer.size();
        }
    }
    return best;
}

// Roles and skills are one layer in substance: a role owns its skill controller, a skill acts on roles.
bool DeliberatePair(int from, int to) {
    const auto roles = std::find(kLayers.begin(), kLayers.end(), "roles") - kLayers.begin();
    const auto skills = std::find(kLayers.begin(), kLayers.end(), "skills") - kLayers.begin();
    return (from == roles && to == skills) || (from == skills && to == roles);
}

// The quoted path of an #include line, or empty.
std::string IncludedPath(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    const size_t open = line.find('"', i + 7);
    if (open == std::string::npos) return {};
    const size_t close = line.find('"', open + 1);
    return close == std::string::npos ? std::string{} : line.substr(open + 1, close - open - 1);
}

// Every include line of the sources under `root` that runs upward, as "file:line: included".
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    std::vector<std::string> found;
    for (const std::string& layer : kLayers) {
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const int from = LayerOf(file);
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string included = IncludedPath(line);
                const int to = LayerOf(included);
                if (to > from && !DeliberatePair(from, to))
                    found.push_back(file + ":" + std::to_string(number) + ": " + included);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

fs::path SourceRoot() { return fs::path(WK_SOURCE_ASSETS).parent_path(); }

}  // namespace

TEST(Layers, NoIncludeRunsUpward) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "platform")) << "source tree not found at " << root;
    std::string report;
    for (const std::string& line : UpwardIncludes(root)) report += "  " + line + "\n";
    EXPECT_TRUE(report.empty()) << "includes that run upward (a lower folder must not include a higher one;\n"
                                   "declare a small interface in the lower folder instead):\n"
                                << report;
}

TEST(Layers, ReadsIncludeLinesAndLayers) {
    EXPECT_EQ(IncludedPath("#include \"roles/Hero.h\""), "roles/Hero.h");
    EXPECT_EQ(IncludedPath("  #  include \"a/b.h\"  // why"), "a/b.h");
    EXPECT_EQ(IncludedPath("#include <vector>"), "");
    EXPECT_EQ(IncludedPath("// #include \"roles/Hero.h\""), "");
    EXPECT_EQ(LayerOf("ui/battle/BottomView.h"), 9);
    EXPECT_EQ(LayerOf("ui/BottomView.h"), -1);
    EXPECT_EQ(LayerOf("state/BaseState.h"), 3);
    EXPECT_TRUE(DeliberatePair(LayerOf("roles/Hero.h"), LayerOf("skills/framework/BaseSkill.h")));
}
