#pragma once
// Role views for tests: every tip a role queues goes to a function instead of the screen.
#include <functional>
#include <string>
#include <utility>

#include "platform/Handle.h"
#include "roles/RoleLinks.h"

namespace wktest {

class TipCatcher final : public platform::Living, public game::IRoleViews {
public:
    using Catch = std::function<void(const std::string& text, game::TipType type, int state)>;

    // Bound as the role views while it lives.
    explicit TipCatcher(Catch onTip) : _onTip(std::move(onTip)) { game::RoleLinks::views.Bind(*this); }

    void AddTextTip(game::Hero&, const std::string& msg, game::TipType type, int state) override {
        _onTip(msg, type, state);
    }
    void AddTip(game::Hero&, int value, game::TipType type, int state) override {
        _onTip(std::to_string(value), type, state);
    }
    // The tip is caught and what it pays is paid at once.
    void AddPayingTip(game::Hero& hero, int value, game::TipType type, int state, std::function<void()> onEnd) override {
        AddTip(hero, value, type, state);
        if (onEnd) onEnd();
    }

private:
    Catch _onTip;
};

}  // namespace wktest
