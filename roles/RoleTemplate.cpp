/*
 * Builds the object tree that heroes are made from and describes the small pictures its parts use.
 * RegisterRoleTemplate hands both builders to the platform, one under a path prefix and one under
 * the template's path. BuildRole assembles the components, wires them into the Hero's fields, runs
 * the parts other code has added, and fills and starts the state machine last. The list of parts
 * is shared, so a part must be added before a role is built to appear in it.
 */
#include "roles/RoleTemplate.h"

#include <string>
#include <utility>
#include <vector>

#include "data/records/TagWords.h"
#include "frame/ClassRegistry.h"
#include "platform/Animator.h"
#include "platform/Assets.h"
#include "platform/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/Translation.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "skills/framework/SkillController.h"

namespace game {
namespace {

using platform::GameObject;
using platform::PictureRecipe;

// A state slot whose role state class is not there: the hero stays as it is until switched on.
class HoldState : public BaseState {
    WK_CLASS_NAME(HoldState)

public:
    bool Loop(float) override { return true; }
    bool CanExit() override { return false; }
};

// Pieces other code adds to every role, in order of addition.
std::vector<std::pair<std::string, std::function<void(GameObject&, Hero&)>>>& Parts() {
    // A local static is built on first use, so a part can be added even while other files' globals
    // are still being initialised.
    static std::vector<std::pair<std::string, std::function<void(GameObject&, Hero&)>>> parts;
    return parts;
}

constexpr const char* PartsPrefix = "Images/RoleParts/";

// Cuts the prefix off and chooses the recipe by the rest, so "Images/RoleParts/Coin" is matched as
// "Coin". The path must be at least as long as the prefix, or substr throws. An unknown name
// yields no recipe.
std::optional<PictureRecipe> PartPicture(const std::string& path) {
    const std::string part = path.substr(std::string(PartsPrefix).size());
    PictureRecipe p;
    // Defaults shared by the branches below; each overrides only what differs, as the shadow does
    // with its flat size and missing border.
    p.size = {64, 64};
    p.borderWidth = 3;
    if (part == "Shadow") {
        p.shape = PictureRecipe::Shape::Circle;
        p.size = {96, 40};
        p.fill = platform::Color::Rgb(0x000000, 90);
        p.border = platform::Color::Clear();
        p.borderWidth = 0;
    } else if (part == "Attack") {
        p.shape = PictureRecipe::Shape::Diamond;
        p.fill = platform::Color::Rgb(0xD23C3C);
        p.border = platform::Color::Rgb(0x5A1010);
    } else if (part == "Coin") {
        p.shape = PictureRecipe::Shape::Circle;
        p.fill = platform::Color::Rgb(0xE8C040);
        p.border = platform::Color::Rgb(0x7A5A10);
    } else if (part == data::TagWords::Neutral || part == data::TagWords::Environment) {
        p.shape = PictureRecipe::Shape::Hexagon;
        p.size = {48, 48};
        p.fill = platform::Color::Rgb(part == data::TagWords::Neutral ? 0xB0B0B0 : 0x4E8A3A);
        p.border = platform::Color::Rgb(0x202020);
        p.label = part == data::TagWords::Neutral ? platform::Translation::Mark("中", "N") : platform::Translation::Mark("环", "E");
        p.labelSize = 24;
    } else if (part == data::TagWords::Vampire || part == data::TagWords::BloodSlave) {
        // The blood marks: a drop of dark red for a vampire, a pale one for its slave.
        p.shape = PictureRecipe::Shape::Circle;
        p.size = {48, 48};
        p.fill = platform::Color::Rgb(part == data::TagWords::Vampire ? 0x8E1B1B : 0xD98C8C);
        p.border = platform::Color::Rgb(0x300808);
        p.label = part == data::TagWords::Vampire ? platform::Translation::Mark("血", "V") : platform::Translation::Mark("奴", "S");
        p.labelSize = 24;
    } else {
        return std::nullopt;
    }
    return p;
}

platform::SpriteRenderer* AddSprite(GameObject& object, const std::string& sprite, platform::Vec2 size) {
    auto* r = object.AddComponent<platform::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    return r;
}

// A holder with a text on its child "text".
platform::WorldText* AddText(GameObject& parent, const char* name, platform::Vec3 at, float size, bool active) {
    auto* holder = GameObject::Create(name, &parent.transform());
    holder->transform().localPosition = at;
    auto* textObject = GameObject::Create("text", &holder->transform());
    auto* text = textObject->AddComponent<platform::WorldText>();
    text->size = size;
    text->outline = platform::Color::Black();
    holder->SetActive(active);
    return text;
}

GameObject* BuildRole(platform::Transform* parent) {
    auto* role = GameObject::Create("Role", parent);
    auto* hero = role->AddComponent<Hero>();
    auto* skills = role->AddComponent<skill::SkillController>();
    // The hero and its skill controller point at each other, so both links are set here before any
    // added part runs.
    skills->role = hero;
    hero->skill = skills;
    auto* own = role->AddComponent<platform::Animator>();
    own->SetEnabled(false);
    hero->animator = own;
    role->AddComponent<platform::BoxCollider2D>()->size = {0.9f, 0.9f};
    // A moving body, so a knocked-out hero meets the screen-edge boxes.
    role->AddComponent<platform::Rigidbody2D>()->bodyType = platform::Rigidbody2D::BodyType::Kinematic;

    auto* node = GameObject::Create("node", &role->transform());
    node->AddComponent<platform::Animator>();
    auto* picture = GameObject::Create("picture", &node->transform());
    hero->picture = picture;
    // The sprite path starts empty because the template belongs to no particular role; only the
    // size is fixed here.
    hero->image = AddSprite(*picture, "", {CardSide, CardSide});
    auto* tag = GameObject::Create("Tag", &node->transform());
    tag->transform().localPosition = {-0.32f, 0.32f, 0};
    hero->_tagNode = tag;
    for (const char* name : {data::TagWords::Environment, data::TagWords::Neutral, data::TagWords::Vampire,
                             data::TagWords::BloodSlave}) {
        // The tag word serves both as the object's name and as the end of its picture path, so a
        // word added to this list also needs a branch in PartPicture.
        auto* icon = GameObject::Create(name, &tag->transform());
        AddSprite(*icon, std::string(PartsPrefix) + name, {0.3f, 0.3f});
        icon->SetActive(false);
    }

    auto* shadow = GameObject::Create("shadow", &role->transform());
    shadow->transform().localPosition = {0, -0.4f, 0};
    AddSprite(*shadow, std::string(PartsPrefix) + "Shadow", {0.8f, 0.3f});
    hero->shadow = shadow;

    auto* add1 = GameObject::Create("add1Pos", &role->transform());
    add1->transform().localPosition = {0, 0.55f, 0};
    hero->add1Pos = add1;

    // The name under the badge: a badge that shows covers the end of a long name, not the other way.
    auto* name = GameObject::Create("name", &role->transform());
    // The band runs from -0.15 down to the card's foot at -0.45, so its centre is at -0.3 and the
    // box below is 0.45 - 0.15 = 0.3 high. Changing CardSide or NameBandTop moves both together.
    name->transform().localPosition = {0, NameBandCentre, 0};
    auto* label = name->AddComponent<platform::WorldText>();
    label->size = NameSize;
    label->boxSize = {NameWidth, CardSide / 2 + NameBandTop};
    label->ellipsis = true;
    // Three quarters of 0.34 is 0.255 world units, the smallest size the name shrinks to before
    // the ellipsis takes over.
    label->minSize = NameSize * 0.75f;
    label->minPixels = NameMinPixels;
    label->richText = false;
    label->outline = platform::Color::Black();
    hero->nameText = label;

    // Both icon paths are kept on the hero, so the one badge can show either value; it starts with
    // the attack icon.
    hero->attackSprite = std::string(PartsPrefix) + "Attack";
    hero->coinSprite = std::string(PartsPrefix) + "Coin";
    auto* badge = GameObject::Create("badge", &role->transform());
    badge->transform().localPosition = {0.32f, -0.3f, 0};
    hero->targetIcon = AddSprite(*badge, hero->attackSprite, {0.36f, 0.36f});
    auto* badgeText = GameObject::Create("text", &badge->transform());
    auto* number = badgeText->AddComponent<platform::WorldText>();
    number->size = 0.34f;  // 12 pixels or more on the smallest phone
    number->text = "0";
    number->outline = platform::Color::Black();
    hero->targetText = number;
    badge->SetActive(false);

    // AddText hides the holder and not the text inside it, so switching the holder on is enough to
    // show the text.
    hero->coinText = AddText(*role, "coin", {-0.3f, -0.3f, 0}, 0.34f, false);
    hero->timeText = AddText(*role, "time", {0, 0.5f, 0}, 0.34f, false);

    auto* machine = role->AddComponent<RoleStateController>();
    machine->role = hero;
    hero->controller = machine;
    // The timing of the role's walks (seconds per step, steps and waits of a move).
    machine->入场时间隔时间 = 0.12f;
    machine->离场时间隔时间 = 0.1f;
    machine->移动时间隔时间 = 0.15f;
    machine->移动时次数 = 8;
    machine->移动时等待概率 = 0.2f;
    machine->移动时等待次数 = 1;

    // Parts run while the hero's fields and controller are already set but the "States" child does
    // not exist yet, so a part must not look for states. An entry holding an empty function is
    // skipped.
    for (const auto& [key, part] : Parts())
        if (part) part(*role, *hero);

    auto* states = GameObject::Create("States", &role->transform());
    // Names is walked in machine order, so each state lands at the index that the RoleState
    // constants give it: "Idle" at 0, "Death" at 5. Skipping a slot would shift every later state,
    // which is why a missing class gets a HoldState instead.
    for (const char* name : RoleState::Names) {
        auto* object = GameObject::Create(name, &states->transform());
        BaseState* state = nullptr;
        // For "Move" the class looked up is "Game.RoleState.Move". The pointer stays null both
        // when nothing is registered under that name and when the added component is not a
        // BaseState.
        if (const ClassInfo* info = ClassRegistry::Find(std::string("Game.RoleState.") + name))
            state = dynamic_cast<BaseState*>(info->addTo(*object));
        if (!state) state = object->AddComponent<HoldState>();
        machine->AddState(state);
    }
    // Comes after the loop so that the machine starts with all its slots filled.
    machine->Init();
    return role;
}

}  // namespace

// A known key keeps its place in the order and only its function is swapped, so replacing a part
// does not change when it runs relative to the others. Passing an empty function under an existing
// key switches that part off for roles built later.
void AddRoleTemplatePart(const std::string& key, std::function<void(GameObject& role, Hero& hero)> part) {
    auto& parts = Parts();
    for (auto& entry : parts)
        if (entry.first == key) {
            entry.second = std::move(part);
            return;
        }
    parts.emplace_back(key, std::move(part));
}

void RegisterRoleTemplate() {
    platform::Assets::RegisterPictureMaker(PartsPrefix, PartPicture);
    platform::Prefabs::Register(Hero::TemplatePath, BuildRole);
}

}  // namespace game
