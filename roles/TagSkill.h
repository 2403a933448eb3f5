#pragma once
// A skill that remembers which tag brought it (the believer tag's skill): a
// hero tells it the tag when the tag's record creates or replaces it.
#include <string>

namespace game {

class ITagSkill {
public:
    virtual ~ITagSkill() = default;
    virtual void SetTag(const std::string& tag) = 0;
};

}  // namespace game
