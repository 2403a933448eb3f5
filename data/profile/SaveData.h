#pragma once
// Save files: records written as .NET binary object streams in the persistent data folder.
//
// A file with key K is `Utils::RootPath()` + "/" + K + ".save". Writing goes through a temporary file in
// the same folder ("<K>.part") that is flushed to disk and then renamed over the old file, so a failed
// or interrupted save leaves the previous file as it was. Reading treats the file as untrusted: a damaged
// or foreign file is logged ("Load failed. Error: ...") and gives nothing.
//
// A record type T is saved through the overloads `EncodeSave(const T&)` and
// `DecodeSave(const ValueView&, T&)` declared beside it (GameData, SettingData, PvpData).
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {
class ValueView;
}

namespace game::data {

class SaveData {
public:
    enum class Status {
        Missing,  // no folder or no file
        Empty,    // the stream holds no object
        Failed,   // the file could not be read or decoded, or holds another class
        Loaded,
    };

    template <class T>
    struct Result {
        Status status = Status::Missing;
        std::shared_ptr<T> object;
        std::string error;  // why it failed
        // Failed because the file or its folder could not be read (permissions, a read error), not for
        // what it holds: whatever it holds may still be good, so nothing may be written over it.
        bool unreadable = false;
    };

    // Same as SaveToFile(object, key).
    template <class T>
    static bool Save(const T& object, const std::string& key) {
        return SaveToFile(object, key);
    }

    // Writes the object to the file `fileName` (sub-folders of the name must exist). Returns whether the
    // file was replaced; a failure is logged as "Save failed. Error: " + the reason.
    template <class T>
    static bool SaveToFile(const T& object, const std::string& fileName) {
        std::string bytes;
        try {
            bytes = EncodeSave(object);
        } catch (const std::exception& e) {
            LogSaveFailure(e.what());
            return false;
        }
        return SaveBytes(bytes, fileName);
    }

    // The object of the file `key`, or null when there is none, it is empty or it fails to load
    // (failures are logged as "Load failed. Error: " + the reason).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& key) {
        Result<T> result = TryLoad<T>(key);
        if (result.status == Status::Failed) LogLoadFailure(result.error);
        return result.object;
    }

    // As Load, without logging: the outcome and the reason of a failure.
    template <class T>
    static Result<T> TryLoad(const std::string& key) {
        Result<T> result;
        LoadedFile loaded = LoadFile(key);
        result.status = loaded.status;
        result.error = std::move(loaded.error);
        result.unreadable = loaded.unreadable;
        if (result.status != Status::Loaded) return result;
        auto object = std::make_shared<T>();
        if (std::optional<std::string> error = DecodeBytes(loaded.bytes, *object)) {
            result.status = Status::Failed;
            result.error = std::move(*error);
            return result;
        }
        result.object = std::move(object);
        return result;
    }

    // Every object of the folder `key` (a key ending in "/"): the files whose name contains ".save", in
    // name order, each loaded with the key `key` + the name up to its first ".save". Files that fail to
    // load are skipped. Nothing when the folder does not exist.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> LoadFiles(const std::string& key) {
        auto keys = ListKeys(key);
        if (!keys) return std::nullopt;
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& fileKey : *keys)
            if (auto object = Load<T>(fileKey)) out.push_back(std::move(object));
        return out;
    }

    // Reads the bytes of a save file into `out`, as Load does; the reason when they are damaged or hold
    // something else. Never throws.
    template <class T>
    static std::optional<std::string> DecodeBytes(const std::string& bytes, T& out) {
        const RootDecoder decode = [](const platform::nrbf::ValueView& root, void* record) {
            DecodeSave(root, *static_cast<T*>(record));
        };
        return Decode(bytes, decode, &out);
    }

    // --- The untyped layer ---

    struct LoadedFile {
        Status status = Status::Missing;  // Loaded: `bytes` holds the file
        std::string bytes;
        std::string error;
        bool unreadable = false;  // as in Result
    };
    // Reads a file's root object into `out`.
    using RootDecoder = void (*)(const platform::nrbf::ValueView& root, void* out);

    // Writes a stream through a temporary file and renames it over `fileName`; logs failures. A key that
    // DamagedSaves protects (it could not be read nor kept aside) is not written.
    static bool SaveBytes(const std::string& bytes, const std::string& fileName);
    // Reads the file `key`; never throws. Whatever stands at the path is looked at before it is opened:
    // a FIFO, a device or a folder is refused, never waited on.
    static LoadedFile LoadFile(const std::string& key);
    // Parses a file's bytes (within the bounds of a save) and decodes its root object into `out`; the
    // reason when the bytes are damaged or hold something else. Never throws.
    static std::optional<std::string> Decode(const std::string& bytes, RootDecoder decode, void* out);
    // The file of a key: root + "/" + key + ".save".
    [[nodiscard]] static std::string PathOf(const std::string& key);
    // The keys LoadFiles would load from the folder `key`, or nothing when the folder does not exist.
    // A folder that cannot be listed is logged as a failed load.
    [[nodiscard]] static std::optional<std::vector<std::string>> ListKeys(const std::string& key);
    // Largest file Load reads.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    static void LogSaveFailure(const std::string& reason);
    static void LogLoadFailure(const std::string& reason);
};

}  // namespace game::data
