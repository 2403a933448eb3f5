#pragma once
// How the game's saved records are named in save files.
//
// Save files use the .NET binary object format. Every record class is written with its full .NET
// name ("Game.Data.GameData") and the library below; collections use the .NET generic types.
#include <string_view>

#include "platform/nrbf/Nrbf.h"

namespace game::data {

// The code library our record classes belong to in save files.
inline constexpr std::string_view kSaveLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Full .NET names of the saved records.
inline constexpr std::string_view kGameDataClass = "Game.Data.GameData";
inline constexpr std::string_view kCardDataClass = "Game.Data.CardData";
inline constexpr std::string_view kSceneLevelItemDataClass = "Game.Data.SceneLevelItemData";
inline constexpr std::string_view kMallItemDataClass = "Game.Data.MallItemData";
inline constexpr std::string_view kSceneGuideDataClass = "Game.Data.SceneGuideData";
inline constexpr std::string_view kSettingDataClass = "Game.Data.SettingData";
inline constexpr std::string_view kPvpDataClass = "Game.Data.PvpData";
inline constexpr std::string_view kPvpLevelDataClass = "Game.Data.PvpLevelData";
inline constexpr std::string_view kPvpRoleClass = "Game.Data.PvpRole";
inline constexpr std::string_view kCampEnum = "Game.Camp";  // what we write
// What other writers call it, read as well: the records' namespace, and none at all.
inline constexpr std::string_view kCampEnumInData = "Game.Data.Camp";
inline constexpr std::string_view kCampEnumBare = "Camp";

// The .NET type of one of our record classes (or of an enum, `valueType`).
inline platform::nrbf::Type SaveType(std::string_view fullName, bool valueType = false) {
    return platform::nrbf::Type::Class(std::string(fullName), std::string(kSaveLibrary), valueType);
}

// Most entries a saved map or list may hold; a file with more is refused as damaged.
inline constexpr size_t kMaxSavedEntries = 4096;

}  // namespace game::data
