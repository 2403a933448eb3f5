/*
 * Records where the object is after each frame and draws those places as squares that shrink and
 * fade with age. LateUpdate() ages the points, drops the expired ones and adds the current place;
 * Emit() only reads the list. Both measure age against time * timeScale, so a point reaches zero
 * size as it becomes due for removal.
 */
#include "roles/bullets/BulletTrail.h"

#include <algorithm>
#include <cstddef>

namespace game {

void BulletTrail::LateUpdate(float dt) {
    const float length = time * timeScale;
    for (Point& p : _points) p.age += dt;
    // The points that outlived the trail leave from the front (the list keeps its room).
    size_t expired = 0;
    while (expired < _points.size() && _points[expired].age > length) ++expired;
    // Points are added at age 0 and all age by the same dt, so the list stays sorted by age and
    // the expired ones form one run at the front.
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
    _points.push_back({transform().position(), 0});
    // A long stay in one place adds nothing new to draw.
    constexpr size_t MaxPoints = 256;
    if (_points.size() > MaxPoints)
        _points.erase(_points.begin(), _points.end() - static_cast<std::ptrdiff_t>(MaxPoints));
}

void BulletTrail::OnReuse() {
    // Points left from the last flight would otherwise be drawn at their old places.
    _points.clear();
    startColor = platform::Color::White();
    timeScale = 1;
}

void BulletTrail::Emit(platform::WorldDrawContext& context) {
    const float length = time * timeScale;
    // A zero length must not reach the division below.
    if (length <= 0 || startColor.a == 0) return;
    for (const Point& p : _points) {
        // The share of life left: at age 0.125 of a 0.25 second trail it is 0.5, which halves the
        // width and turns alpha 255 into 127.
        const float life = std::clamp(1.0f - p.age / length, 0.0f, 1.0f);
        if (life <= 0) continue;
        const float size = std::max(1.0f, width * life * context.pixelsPerUnit);
        const platform::Vec2 px = context.ToPixel(p.at);
        platform::DrawRect rect;
        rect.rect = {px.x - size * 0.5f, px.y - size * 0.5f, size, size};
        rect.color = startColor;
        rect.color.a = static_cast<uint8_t>(static_cast<float>(startColor.a) * life);
        context.list.commands.emplace_back(rect);
    }
}

std::optional<platform::Color> BulletTrail::ParseHtmlColor(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    const std::string hex = text.substr(1);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // With each character checked here, the helpers below never see the -1 of digit().
    for (char c : hex)
        if (digit(c) < 0) return std::nullopt;
    auto byteAt = [&](size_t i) { return static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])); };
    // Times 17 doubles the digit, as the short form means: 8 becomes 0x88, F becomes 0xFF.
    auto nibbleAt = [&](size_t i) { return static_cast<uint8_t>(digit(hex[i]) * 17); };
    platform::Color c;
    switch (hex.size()) {
        case 3:
        case 4:
            c = {nibbleAt(0), nibbleAt(1), nibbleAt(2), hex.size() == 4 ? nibbleAt(3) : uint8_t{255}};
            return c;
        case 6:
        case 8:
            c = {byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : uint8_t{255}};
            return c;
        default:
            return std::nullopt;
    }
}

}  // namespace game
