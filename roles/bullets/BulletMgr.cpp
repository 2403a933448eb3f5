/*
 * Builds the projectile and hit spark objects and describes the pictures they show, and tells the
 * battle when no projectile is left. RegisterBulletTemplates() ties the template paths to the
 * builder functions and the picture paths to the recipe functions. A built projectile has no
 * picture of its own; that comes later from the sprite path of its shot, and the recipe is chosen
 * from that path. Whether all have landed is read from the manager's children alone, so there is
 * no counter to keep in step.
 */
#include "roles/bullets/BulletMgr.h"

#include <optional>
#include <string>

#include "data/DataMgr.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/TransformTweens.h"
#include "platform/view/SpriteRenderer.h"
#include "roles/bullets/BulletTrail.h"
#include "roles/bullets/HitSpark.h"

namespace game {

using platform::GameObject;
using platform::PictureRecipe;

// Any child counts, so a projectile that has landed but still waits for its delayed destruction
// keeps this false.
bool BulletMgr::IsAllDead() const { return transform().childCount() == 0; }

bool BulletMgr::AllLanded() {
    const BulletMgr* mgr = GetMe();
    return !mgr || mgr->IsDestroying() || mgr->IsAllDead();
}

namespace {

constexpr const char* CoinFolder = "Images/切图/货币/";
constexpr const char* SparkPicture = "Images/Effect/Hit";

// A projectile: its picture, and a trail unless it is a thrown stone.
GameObject* BuildBullet(platform::Transform* parent, const char* name, bool trail) {
    auto* object = GameObject::Create(name, parent);
    auto* sprite = object->AddComponent<platform::SpriteRenderer>();
    sprite->size = {0.3f, 0.3f};
    sprite->sortingOrder = 300;
    if (trail) {
        auto* tail = GameObject::Create("Trail", &object->transform());
        auto* t = tail->AddComponent<BulletTrail>();
        t->time = 0.25f;
        // One order below the projectile's 300, so that the trail is drawn behind it.
        t->sortingOrder = 299;
    }
    return object;
}

// The hit spark: a star that swells and is gone with its object after a second.
GameObject* BuildSpark(platform::Transform* parent) {
    auto* object = GameObject::Create("Hit", parent);
    auto* sprite = object->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = SparkPicture;
    sprite->size = {0.6f, 0.6f};
    sprite->sortingOrder = 310;
    object->AddComponent<HitSpark>()->Swell();
    return object;
}

// "bullet_N" in the colour of its row; stones grey, arrows brown.
std::optional<PictureRecipe> BulletPicture(const std::string& path) {
    PictureRecipe p;
    p.size = {48, 48};
    p.borderWidth = 3;
    // The registered projectile paths all begin with CoinFolder, so the cut stays in range:
    // "Images/切图/货币/bullet_1" leaves "bullet_1", the form that path_image is compared with below.
    const std::string rest = path.substr(std::string(CoinFolder).size());
    if (rest.rfind("石头/", 0) == 0) {
        p.shape = PictureRecipe::Shape::Hexagon;
        p.fill = platform::Color::Rgb(0x8A8A8A);
        p.border = platform::Color::Rgb(0x3A3A3A);
        return p;
    }
    if (rest.rfind("弓箭/", 0) == 0) {
        p.shape = PictureRecipe::Shape::Diamond;
        p.size = {24, 64};
        p.fill = platform::Color::Rgb(0xA0703A);
        p.border = platform::Color::Rgb(0x4A3010);
        return p;
    }
    p.shape = PictureRecipe::Shape::Circle;
    p.fill = platform::Color::Rgb(0xFFFFFF);
    // Empty rows are skipped and the first match decides; without a match the circle stays white.
    for (const auto& row : data::DataMgr::bullets)
        if (row && row->path_image == rest) {
            uint32_t rgb = 0xFFFFFF;
            try {
                // The text is read as hexadecimal and cut to 24 bits, so "FFA07030" gives
                // 0xA07030. Text that stoul rejects, such as an empty one or one starting with
                // "#", throws and leaves white.
                rgb = static_cast<uint32_t>(std::stoul(row->string_color, nullptr, 16)) & 0xFFFFFF;
            } catch (...) {
            }
            p.fill = platform::Color::Rgb(rgb);
            break;
        }
    p.border = platform::Color::Rgb(0x202020);
    return p;
}

std::optional<PictureRecipe> SparkRecipe(const std::string&) {
    PictureRecipe p;
    p.shape = PictureRecipe::Shape::Diamond;
    p.size = {64, 64};
    p.fill = platform::Color::Rgb(0xFFF2A0, 220);
    p.border = platform::Color::Rgb(0xFF9A20);
    p.borderWidth = 4;
    return p;
}

}  // namespace

void RegisterBulletTemplates() {
    using platform::Prefabs;
    Prefabs::Register("Prefabs/Game/Bullet", [](platform::Transform* parent) { return BuildBullet(parent, "Bullet", true); });
    Prefabs::Register("Prefabs/Game/Arrow", [](platform::Transform* parent) { return BuildBullet(parent, "Arrow", true); });
    Prefabs::Register("Prefabs/Game/Stone", [](platform::Transform* parent) { return BuildBullet(parent, "Stone", false); });
    // A spark template registered earlier under this path is kept.
    if (!Prefabs::Has("Effect/Hit")) Prefabs::Register("Effect/Hit", BuildSpark);
    platform::Assets::RegisterPictureMaker(std::string(CoinFolder) + "bullet_", BulletPicture);
    platform::Assets::RegisterPictureMaker(std::string(CoinFolder) + "石头/", BulletPicture);
    platform::Assets::RegisterPictureMaker(std::string(CoinFolder) + "弓箭/", BulletPicture);
    platform::Assets::RegisterPictureMaker(SparkPicture, SparkRecipe);
}

}  // namespace game
