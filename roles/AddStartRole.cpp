/*
 * Schedules at Start a delayed callback that adds one card per non-empty id.
 */
#include "roles/AddStartRole.h"

#include "data/DataMgr.h"

namespace game {

void AddStartRole::Start() {
    Invoke("AddRoles", 1.0f, [this] {
        for (const std::string& id : roles)
            if (!id.empty()) data::DataMgr::AddCard(id);
    });
}

}  // namespace game
