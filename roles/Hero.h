#pragma once
// A role on a cell of the board: a sprite with its record, skills, views and
// state machine, belonging to a camp.
//
// Contents
//   1. Fields (the parts of the role template)
//   2. Creation and initialisation
//   3. Cells and ranges
//   4. Death and removal
//   5. Tags
//   6. Placement, the value badge and the small texts
//   7. Tapping
#include <string>
#include <vector>

#include "platform/view/Pointer.h"
#include "roles/BaseRole.h"
#include "kit/framework/TipType.h"

namespace platform {
class WorldText;
}

namespace game {

class HpBar;
class DpBar;

class Hero : public BaseRole, public platform::IPointerHandler {
    WK_CLASS_NAME(Hero)

public:
    // 1. Fields ---------------------------------------------------------------------

    // The shadow under the role (hidden for roles that cannot move).
    platform::Ref<platform::GameObject> shadow;
    platform::Ref<HpBar> hpBar;
    platform::Ref<DpBar> dpBar;
    // Anchor of pop-up effects over the role.
    platform::Ref<platform::GameObject> add1Pos;
    // The child "Tag" under the child "node": the tag icons.
    platform::Ref<platform::GameObject> _tagNode;
    // Drawing order: lower heroes are drawn in front.
    int order = 0;
    // The value badge: its icon and its text.
    platform::Ref<platform::SpriteRenderer> targetIcon;
    platform::Ref<platform::WorldText> targetText;
    // The role's name on its card's foot (roles/RoleTemplate.h).
    platform::Ref<platform::WorldText> nameText;
    // Two small texts over the role that skills fill.
    platform::Ref<platform::WorldText> coinText;
    platform::Ref<platform::WorldText> timeText;
    // The two badge icons (picture asset paths).
    std::string attackSprite;
    std::string coinSprite;

    // The asset path of the role template.
    static constexpr const char* TemplatePath = "Prefabs/Game/Role";
    // The world position a new hero starts from, off the board; its entry walks it in.
    static constexpr platform::Vec3 OffBoard{-5, -10, 0};
    // "No cell".
    static constexpr Vector2Int NoCell{-1, -1};

    // 2. Creation -------------------------------------------------------------------

    // A new hero of `d` for camp `c` on `cell` (a random free cell of the camp's map when the cell's x is
    // negative), made from the role template under the role manager; null when no cell is free.
    static Hero* Create(const data::RoleRecord& d, Camp c, Vector2Int cell);
    // Initialises a created hero: joins the role manager's lists, loads its picture, creates its built-in,
    // table and tag skills, and resets its damage.
    void Init(const data::RoleRecord& d, Camp c, Vector2Int cell);
    // False for "building" and "environment" roles (and for roles without tags).
    [[nodiscard]] bool CanMove() const;

    // 3. Cells and ranges ------------------------------------------------------------

    // A random cell of camp `cc`'s current map on which no player role stands; NoCell when none.
    static Vector2Int GetRandomCell(Camp cc);
    // A random cell of the player's current map not taken by a hero of `moved`; NoCell when none.
    static Vector2Int GetRandomCell(const std::vector<platform::Ref<Hero>>& moved);
    // A random cell of the whole board not taken by a hero of `moved`; a hero moving across the edge of
    // the player's area changes sides. The hero's own cell is not changed.
    Vector2Int GetNeutralCell(const std::vector<platform::Ref<Hero>>& moved);
    // Whether `target` is one of this hero's own camp standing within `range` of this hero.
    [[nodiscard]] bool IsTargetInRange(const Hero* target, int range) const;
    // Whether `hero` (any camp) stands within `range`; always true for a negative range.
    [[nodiscard]] bool IsRoleInRange(const Hero* hero, int range) const;

    // 4. Death and removal -------------------------------------------------------------

    // Kills the hero (a wall: the game is over). With isRemove a player's card also leaves the deck.
    virtual void OnDead(bool isRemove);
    // Removes the hero from the board at once.
    void Delete();

    // 5. Tags --------------------------------------------------------------------------

    // Adds tag `t` under key `k`, unless the key or the value is there already, with what the tag brings.
    void AddTag(const std::string& k, const std::string& t);
    // Removes the tag with key `k` (skills it brought stay).
    void RemoveTag(const std::string& k);
    // Removes the first tag whose value is `v`.
    void RemoveTag2(const std::string& v);
    // Whether the role carries a tag with this value.
    [[nodiscard]] bool HasTag(const std::string& value) const;

    // 6. Placement, badge and texts --------------------------------------------------------

    // Moves the hero to a world position and sets its drawing order from the height.
    void SetPosition(platform::Vec3 p);
    // order = 100 - trunc(y * 10); the picture is drawn at that order.
    void SetOrder(float y);
    // Draws the picture, its shadow, badge, texts and tag icons at `drawn` (order keeps its value).
    void SetDrawOrder(int drawn);
    // Restores full attack and no shield, and clears the badge.
    void InitShow();
    // Shows the current attack (type Attack) or coin (any other type) on the badge, when above 0.
    void Show(int value, TipType type);
    // Hides the badge.
    void Hide();
    // Shows the holder of coinText (timeText) when flag is set and the text is neither empty nor "0".
    void ShowOrHide(bool flag);
    void ShowOrHide2(bool flag);
    // Shows or hides the tag icons.
    void ShowOrHideTag(bool flag);

    // 7. Tapping -----------------------------------------------------------------------------

    // Opens the role's details, unless a wall, not idle, or the bottom bar or guide forbids it.
    void OnPointerClick(const platform::PointerEvent& e) override;

    // The picture holder (child of "node") the picture scale applies to.
    platform::Ref<platform::GameObject> picture;

    void OnDestroy() override;

protected:
    // Creates the skills a tag brings (the tag record's skill, believer tags replacing the believer skill).
    void ApplyTagRecord(const std::string& tag);
    // Shows or hides the tag node's child of that name.
    void ShowTagIcon(const std::string& name, bool flag);
};

}  // namespace game
