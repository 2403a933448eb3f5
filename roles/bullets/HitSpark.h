#pragma once
// The hit spark over a struck role: a star that swells from a third of its size in a quarter second
// (its object is gone after a second).
#include "platform/Object.h"

namespace game {

class HitSpark : public platform::Component {
public:
    [[nodiscard]] std::string ClassName() const override { return "HitSpark"; }

    // From its first size, the swell starts again (the template starts it when it builds the spark).
    void Swell();
    // A spark used again from the battle's pool swells as a new one does.
    void OnReuse() override { Swell(); }
};

}  // namespace game
