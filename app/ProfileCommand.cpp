/*
 * Carries out one verb of the profile command, writing its messages to the given stream and
 * returning a status: 0 when done, 1 when something failed or nothing was found, 2 for an unknown
 * verb. A given data folder is set as the root before the verb is looked at, since each verb then
 * works with save paths. Showing and converting read the saves through SaveData, while a fresh
 * profile is built from the tables and stored through ProfileStore.
 */
#include "app/ProfileCommand.h"

#include <fstream>
#include <ostream>

#include "data/JsonDataMgr.h"
#include "data/TableError.h"
#include "data/profile/JsonTree.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/PvpData.h"
#include "data/profile/SaveData.h"
#include "frame/Utils.h"

namespace game::app {

namespace {

int Show(std::ostream& out) {
    using data::SaveData;
    const auto profile = SaveData::TryLoad<data::GameData>(data::ProfileStore::kProfileKey);
    const std::string path = SaveData::PathOf(data::ProfileStore::kProfileKey);
    switch (profile.status) {
        case SaveData::Status::Missing:
        case SaveData::Status::Empty: out << "No profile at " << path << "\n"; return 1;
        case SaveData::Status::Failed:
            out << "The profile at " << path << " failed to load. Error: " << profile.error << "\n";
            return 1;
        // Only a loaded profile leaves the switch, which is what lets the code below dereference
        // its object.
        case SaveData::Status::Loaded: break;
    }
    // The ordered JSON type keeps keys as they are inserted; the plain one would sort them.
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    report["profile"] = data::ToJsonTree(*profile.object);
    const auto settings = SaveData::TryLoad<data::SettingData>(data::ProfileStore::kSettingsKey);
    // Settings are optional: without an object they print as null, and even a failed load still
    // ends in 0.
    report["settings"] = settings.object ? data::ToJsonTree(*settings.object) : nlohmann::ordered_json(nullptr);
    if (settings.status == SaveData::Status::Failed) report["settingsError"] = settings.error;
    out << report.dump(2) << "\n";
    return 0;
}

int New(std::ostream& out) {
    try {
        // Loaded before the profile is set up from them. A table error ends the verb here, before
        // anything is written, so an old profile stays.
        data::JsonDataMgr::LoadResources();
    } catch (const data::TableError& e) {
        out << "The tables failed to load: " << e.what() << "\n";
        return 1;
    }
    data::GameData profile;
    profile.Init();
    if (!data::ProfileStore::Save(profile)) {
        out << "The new profile could not be written (see the log)\n";
        return 1;
    }
    out << "Wrote a new profile to " << data::SaveData::PathOf(data::ProfileStore::kProfileKey) << "\n";
    return 0;
}

// Every arena board the folder filed (pvp_data/<level>/<time>.save) written beside it as <time>.json in the
// layout of the shipped boards, ready to be copied into assets/pvp_data/<level>/.
int Boards(std::ostream& out) {
    using data::SaveData;
    int written = 0;
    for (int level = 1; level <= 9; ++level) {
        const std::string folder = data::ProfileStore::PvpFolder(level);
        const auto keys = SaveData::ListKeys(folder);
        if (!keys) continue;
        for (const std::string& key : *keys) {
            const auto board = SaveData::TryLoad<data::PvpData>(key);
            // A board that does not load is reported and passed over without counting; a failed
            // write below ends the whole verb, though files already written stay.
            if (!board.object) {
                out << "skipped " << SaveData::PathOf(key) << ": " << (board.error.empty() ? "empty" : board.error) << "\n";
                continue;
            }
            std::string path = SaveData::PathOf(key);
            // Cuts the last five characters without looking at them, so the path has to end in
            // ".save": "3/120.save" becomes "3/120.json".
            path = path.substr(0, path.size() - std::string(".save").size()) + ".json";
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << data::PvpDataToShippedJson(*board.object);
            // Flushing pushes the buffered text out, so a file that never opened and a failed
            // write both show up here.
            if (!file.flush()) {
                out << "cannot write " << path << "\n";
                return 1;
            }
            out << "arena level " << level << ": " << path << "\n";
            ++written;
        }
    }
    if (written == 0) out << "No filed arena boards under " << Utils::RootPath() << "/pvp_data/\n";
    return written > 0 ? 0 : 1;
}

}  // namespace

int RunProfileCommand(const std::string& verb, const std::string& dataDir, std::ostream& out) {
    if (!dataDir.empty()) Utils::SetRootPath(dataDir);
    if (verb == "show") return Show(out);
    if (verb == "new") return New(out);
    if (verb == "boards") return Boards(out);
    out << "usage: wallkeeper profile show|new|boards [--data-dir DIR]\n";
    return 2;
}

}  // namespace game::app
