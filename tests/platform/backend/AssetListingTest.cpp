// The listing of a folder's text assets and the guard on asset paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempAssets.h"
#include "platform/Assets.h"

namespace {

// Keeps the order of ListTextFiles, so comparing whole vectors checks the sorting as well as the
// content.
std::vector<std::string> Listed(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& text : platform::Assets::ListTextFiles(folder)) out.push_back(text.asset);
    return out;
}

TEST(AssetListing, WalksFoldersAndFileLinksButNotFolderLinksOrOtherNames) {
    wktest::TempAssets assets;
    // The returned path serves as the target of the file link below.
    const auto a = assets.Write("Json/a.json", std::string("{}"));
    assets.Write("Json/sub/deeper/b.txt", std::string("{}"));
    assets.Write("Json/x.json/y.json", std::string("{}"));  // a folder named like a file is walked into
    assets.Write("Json/.json", std::string("{}"));          // only the extension: no name
    assets.Write("Json/picture.png", std::string("png"));
    assets.Write("Elsewhere/far.json", std::string("{}"));
    const std::filesystem::path json = std::filesystem::path(platform::Assets::Root()) / "Json";
    // A link to a file counts as a file under the link's own name, so the same content is listed
    // twice.
    std::filesystem::create_symlink(a, json / "link.json");
    // Folder links are not followed, so "far" must not show up. A link back to a parent folder
    // could otherwise send the walk round in circles.
    std::filesystem::create_directory_symlink(std::filesystem::path(platform::Assets::Root()) / "Elsewhere",
                                              json / "folderlink");
    // The link has a fitting name but its target does not exist, so there is no file to list.
    std::filesystem::create_symlink(json / "missing.json", json / "dangling.json");

    // Asset names start at the asset root, lose their extension and come sorted. Both .json and
    // .txt count as text.
    const std::vector<std::string> expected{"Json/a", "Json/link", "Json/sub/deeper/b", "Json/x.json/y"};
    EXPECT_EQ(Listed("Json"), expected);
    // A trailing slash must not end up as a double slash in the names.
    EXPECT_EQ(Listed("Json/"), expected);
    const auto files = platform::Assets::ListTextFiles("Json");
    ASSERT_FALSE(files.empty());
    // An entry carries the real path beside the asset name, because the name alone no longer tells
    // which extension the file had.
    EXPECT_EQ(files.front().file, (json / "a.json").string());
    EXPECT_EQ(platform::Assets::ReadTextFile(files.front()), std::optional<std::string>("{}"));
}

TEST(AssetListing, AMissingOrRefusedFolderListsNothing) {
    wktest::TempAssets assets;
    assets.Write("Json/a.json", std::string("{}"));
    // A missing folder is an empty answer, not an exception.
    EXPECT_TRUE(Listed("Nothing").empty());
    EXPECT_TRUE(Listed("../Json").empty());
    EXPECT_TRUE(Listed("Json/a.json").empty());  // a file, not a folder
}

TEST(AssetListing, PathsThatLeaveTheFolderAreRefused) {
    wktest::TempAssets assets;
    assets.Write("Json/a.json", std::string("{}"));
    assets.Write("Json/..a.json", std::string("{}"));
    struct Case {
        const char* path;
        bool found;
    };
    // Only a whole segment ".." is refused, so "..a" is an ordinary name. "Json/../Json/a" is
    // refused although it would lead back to an existing file: the path is judged as written. An
    // empty segment is harmless, a leading slash or a backslash is not accepted.
    for (const Case& c : {Case{"Json/a", true}, Case{"Json/..a", true}, Case{"Json//a", true},
                          Case{"../Json/a", false}, Case{"Json/../Json/a", false}, Case{"/Json/a", false},
                          Case{"Json\\a", false}, Case{"Json/..", false}})
        EXPECT_EQ(platform::Assets::FindFile(c.path, {".json"}).has_value(), c.found) << c.path;
}

}  // namespace
