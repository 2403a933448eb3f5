/*
 * Maps full class names to makers that add the class to an object.
 */
#include "frame/ClassRegistry.h"

namespace game {

std::map<std::string, ClassInfo>& ClassRegistry::Classes() {
    // Built on first use, so registrars running during static initialisation of other .cpp files
    // find the map ready.
    static std::map<std::string, ClassInfo> classes;
    return classes;
}

void ClassRegistry::Register(const std::string& fullName,
                             std::function<platform::Component*(platform::GameObject&)> addTo) {
    // A name registered twice keeps the later maker.
    Classes()[fullName] = ClassInfo{fullName, std::move(addTo)};
}

const ClassInfo* ClassRegistry::Find(const std::string& fullName) {
    auto it = Classes().find(fullName);
    return it == Classes().end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::Names(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& [name, info] : Classes())
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    return out;
}

}  // namespace game
