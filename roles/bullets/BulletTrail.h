#pragma once
// The fading trail behind a projectile: the places the object passed during
// the last `time` seconds, drawn as dots that shrink and fade toward the tail.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/view/WorldRenderer.h"

namespace game {

class BulletTrail : public platform::WorldRenderer {
public:
    // Seconds a point of the trail lasts, times timeScale (the shot's trail factor).
    float time = 0.2f;
    float timeScale = 1;
    // Colour at the head; the tail fades to transparent.
    platform::Color startColor = platform::Color::White();
    // Width of the head in world units.
    float width = 0.12f;

    void LateUpdate(float dt) override;
    // Used again from the battle's pool: no points, the template's colour and length.
    void OnReuse() override;
    void Emit(platform::WorldDrawContext& context) override;
    [[nodiscard]] std::string ClassName() const override { return "BulletTrail"; }

    // Reads an HTML colour code ("#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"); none when it is not one.
    [[nodiscard]] static std::optional<platform::Color> ParseHtmlColor(const std::string& text);

private:
    struct Point {
        platform::Vec3 at;
        float age = 0;
    };
    std::vector<Point> _points;  // oldest first
};

}  // namespace game
