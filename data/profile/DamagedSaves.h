#pragma once
// What becomes of a save file that is there but does not load, so that no progress is lost unseen.
//
// A damaged file (it holds something the reader refuses, or something that is not a file) is moved aside
// beside itself, under its name followed by ".damaged-" and the local time ("Save.damaged-2026-12-24_
// 23-50-01"; no ".save" in it, so it is never loaded again), and the player is told once. Only then does
// the loader start afresh. A file that cannot be read at all (the folder or the file is not readable) or
// cannot be moved aside is left where it is and protected: SaveData writes nothing over it this session.
//
// The messages for the player wait here until the main menu takes them (it shows them in a message box).
#include <chrono>
#include <string>
#include <vector>

namespace game::data {

class DamagedSaves {
public:
    // After a failed load of the file `key`: `what` names it for the player ("进度", "设置", "竞技场阵容"),
    // `unreadable` and `error` as SaveData::Result gave them. Moves the file aside or protects it, logs
    // it and leaves a message for the player.
    static void Handle(const std::string& key, const std::string& what, bool unreadable, const std::string& error);
    static void Handle(const std::string& key, const std::string& what, bool unreadable, const std::string& error,
                       std::chrono::system_clock::time_point now);

    // Moves the file of `key` to "<key>.damaged-<yyyy-MM-dd_HH-mm-ss>" (with "-2", "-3" ... when that name
    // is taken). Returns the new path, or "" when it could not be moved.
    [[nodiscard]] static std::string KeepAside(const std::string& key, std::chrono::system_clock::time_point now);

    // Whether nothing may be written to `key` this session.
    [[nodiscard]] static bool IsProtected(const std::string& key);

    // The messages for the player since the last call, oldest first; each is given once.
    [[nodiscard]] static std::vector<std::string> TakeNotices();

    // Removes the temporary files (".part") an interrupted save left in the save folder and its
    // sub-folders. Returns how many were removed. Run at start-up, before anything is saved.
    static int RemoveStaleParts();

    // Forgets the protected keys and the messages (a new session; tests).
    static void Reset();
};

}  // namespace game::data
