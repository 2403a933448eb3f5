#pragma once
// The role detail panel of the battle screen.
//
// Opened by a tap on a role of the board (with that role), on a shop offer or
// on a card entry (without one), it shows the role's picture on its rarity
// background, its name, its tag chips, its skills (locked slots in grey), its
// attack and coin values (and, for a role on the board, what it holds beyond its card: granted skills,
// first-strike uses, unique skills acting or waiting), the card groups it belongs to and the artifacts of
// the player's wall that concern it. When the shown record is a role standing
// on the player's side of the board, the panel offers its removal, at the
// card list's price. The panel (`node`, the first child) closes with its
// close control; the object itself stays in the scene as its singleton.
//
// Contents
//   RoleShower            - the panel
//   ArtifactConcernsRole  - which artifacts the panel lists for a role
//   RoleShower::Build     - the panel's template, and the tag chip "Prefabs/UiPart/Tag"
#include <string>

#include "data/DataMgr.h"
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "roles/RoleLinks.h"
#include "ui/battle/BottomView.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class Hero;

class RoleShower : public MonoSingletonInPrefab<RoleShower>, public IRoleDetail, public IRoleTaps {
    WK_CLASS_NAME(RoleShower)

public:
    platform::Ref<platform::Image> rareImage;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> attText;
    platform::Ref<platform::Text> coinText;
    // The removal price label.
    platform::Ref<platform::Text> text;
    // The remove button.
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> skillText;
    platform::Ref<platform::Text> classText;
    platform::Ref<platform::Text> artifactText;
    // The panel: the object's first child.
    platform::Ref<platform::GameObject> node;
    // Parent of the tag chips.
    platform::Ref<platform::GameObject> tagContent;
    // The grey look the menu's variant of the panel gives locked things.
    std::string material;
    // The shown record.
    data::RoleRecord roleData;

    // The asset path of a tag chip.
    static constexpr const char* TagPrefab = "Prefabs/UiPart/Tag";
    // The grey material's asset path.
    static constexpr const char* GrayMaterial = "Shader/UIGray";

    // Registers the singleton, finds the panel, wires the buttons and opens the panel to the battle's taps.
    void Awake() override;

    // Removes the shown card (a free removal, or its sell price once the player confirmed it) and closes the
    // panel; nothing while the shop is open.
    virtual void OnButton();
    // Fills and shows the panel for a record; `hero` is the role it was opened from (may be null). The
    // remove button shows when a role of the player's side carries this very record; that role's values
    // are then shown, coloured against the record's base values.
    virtual void Init(const data::RoleRecord& data, Hero* hero);
    // Closes the panel with its close control.
    void Close();
    // Whether the panel is open.
    [[nodiscard]] bool IsOpen() const override;
    // The bar's panels open the panel for a card.
    void OpenCard(const data::RoleRecord& record) override { Init(record, nullptr); }
    // A tap on a board role opens the panel for it, unless the bottom bar is selecting.
    [[nodiscard]] bool TapBlocked() const override;
    void OpenRoleDetail(Hero& hero) override;

    // The text of the skill list of a record: unlocked skills with their descriptions, locked ones in grey.
    [[nodiscard]] static std::string SkillText(const data::RoleData& data);
    // What a role on the board holds beyond its card (granted skills, first-strike uses, unique skills acting
    // or waiting), one coloured line each, each line led by a line break; empty without a role.
    [[nodiscard]] static std::string StateText(const Hero* hero);
    // The card groups a role id belongs to, each followed by a tab.
    [[nodiscard]] static std::string ClassText(const std::string& roleId);
    // ClassText as the panels' labels show it: their font has no tab, so each tab is a wide gap.
    [[nodiscard]] static std::string ClassLabel(const std::string& roleId);
    // The descriptions of the player's wall's artifacts that concern a record.
    [[nodiscard]] static std::string ArtifactText(const data::RoleData& data);
    // What the description of a tag row reads for a record (believer tags show the faith still missing).
    [[nodiscard]] static std::string TagDescription(const data::TagData& tag, const data::RoleData& data);

    // Builds the panel under `parent` (the interface root) and registers the tag chip template.
    static RoleShower* Build(platform::Transform* parent);
    // The panel's objects without a behaviour component (the menu's variant adds its own).
    static platform::GameObject* BuildLayout(platform::Transform* parent);
    static void RegisterTemplates();

protected:
    // Shows the panel and starts its appearing animation.
    void OpenNode();
    // The tag chips of a record.
    void ShowTags(const data::RoleData& data);
    // The card groups of a role id in `classText`.
    void ShowClassText(const std::string& roleId);
    // Rebuilds the panel's layout one frame later, after the texts changed.
    void RebuildLater();

private:
    static platform::Coroutine RebuildNextFrame(platform::Ref<RoleShower> self);
};

// Whether an artifact concerns a role: one without `link_num` never does; otherwise when `link_num` names
// "all" or the role, or one of the role's skills or tags, or when the artifact mixes with the role
// (`mix_num` names the role and, where the role has skills or tags, one of each).
[[nodiscard]] bool ArtifactConcernsRole(const data::SkillData& artifact, const data::RoleData& role);

}  // namespace game
