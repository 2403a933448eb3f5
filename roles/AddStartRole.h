#pragma once
// A battle scene's extra starting cards: one second after the scene starts,
// every non-empty role id of `roles` joins the run's deck (and, between waves,
// the board).
#include <string>
#include <vector>

#include "frame/ClassName.h"
#include "platform/Object.h"

namespace game {

class AddStartRole : public platform::Component {
    WK_CLASS_NAME(AddStartRole)

public:
    std::vector<std::string> roles;

    void Start() override;
};

}  // namespace game
