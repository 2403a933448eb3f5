/*
 * Fills, shows and closes the role detail panel of the battle, and builds its object tree.
 * BuildLayout creates the named objects, Awake then finds them by those names and wires the
 * buttons, and after that Init can run as often as a record is to be shown. Init stores the
 * record, opens the node, settles which role on the board it belongs to, and lets the static text
 * methods turn record, role and wall into label text. The remove button later acts on the stored
 * record, so it must match what the labels show.
 */
#include "ui/battle/display/RoleShower.h"

#include <algorithm>

#include "battle/Scene.h"
#include "data/records/TableText.h"
#include "data/records/TagWords.h"
#include "frame/Utils.h"
#include "platform/Animator.h"
#include "platform/Coroutine.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillController.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/ShopView.h"
#include "ui/battle/cards/CardRemoval.h"
#include "ui/battle/display/RoleSkillState.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/DurabilityLine.h"
#include "ui/battle/display/HuntLine.h"
#include "ui/battle/display/FaithLine.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Ref;

namespace {

// TagDescription searches for these three characters as plain text and replaces them all; the
// string is not used as a printf format.
constexpr const char* FaithMark = "%d%";
// An entry with exactly this word in link_num makes an artifact concern every role.
constexpr const char* LinkAll = "all";

constexpr Color Up() { return Color::Rgb(0x00FF00); }
constexpr Color Down() { return Color::Rgb(0xFF0000); }

template <class K>
bool Names(const data::TableMap<K, std::string>& list, const std::string& word) {
    // A missing table names nothing. The values are compared, not the keys, and only a full,
    // case-sensitive match counts.
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [&](const auto& e) { return e.second == word; });
}

// Some skill of the role names a SkillData row whose name is in `list`.
bool SkillNamedIn(const data::RoleData& role, const data::TableMap<int, std::string>& list) {
    // The slot number is not compared with the role's unlocked level, so a skill that is still
    // locked links an artifact too.
    if (!role.map_skill) return false;
    for (const auto& [slot, id] : *role.map_skill) {
        if (id.empty()) continue;
        if (auto skill = data::DataMgr::GetSkillData(id); skill && Names(list, skill->string_name)) return true;
    }
    return false;
}

// Some non-empty tag word of the role is in `list`.
bool TagNamedIn(const data::RoleData& role, const data::TableMap<int, std::string>& list) {
    if (!role.map_tag) return false;
    // Empty words are passed over, so a blank tag cannot match a blank entry of the list.
    return std::any_of(role.map_tag->begin(), role.map_tag->end(),
                       [&](const auto& e) { return !e.second.empty() && Names(list, e.second); });
}

// Drops the trailing line break of a list of lines.
std::string Trimmed(std::string text) {
    // pop_back takes the last character whatever it is, so callers must end every entry with a
    // line break. The size test keeps it from running on an empty string, which would be
    // undefined.
    if (text.size() > 1) text.pop_back();
    return text;
}

// Green above the base, red below, white when equal: shown 5 against base 3 is green, 2 against 3
// is red.
Color Compare(int shown, int base) {
    if (shown > base) return Up();
    if (shown < base) return Down();
    return Color::White();
}

bool ShopOpen() {
    // A missing bar or shop counts as closed, and so does a shop hidden through one of its
    // parents.
    const BottomView* bar = BottomView::GetMe();
    const ShopView* shop = bar ? bar->shop.Get() : nullptr;
    return shop && shop->gameObject().activeInHierarchy();
}

}  // namespace

// The mix test is the strict one: mix_num must hold the role's name and also one of its skills and
// one of its tags, where a null table on the role waives that part. With mix_num {A, fire}, role A
// with the tag fire and no skill table passes; with a skill table it must have a listed skill as
// well. The link test needs just one match. An artifact without link_num is refused even if its
// mix would fit.
bool ArtifactConcernsRole(const data::SkillData& artifact, const data::RoleData& role) {
    const auto& mixList = artifact.mix_num;
    const bool mix = mixList && !mixList->empty() && Names(mixList, role.string_name) &&
                     (!role.map_skill || SkillNamedIn(role, mixList)) && (!role.map_tag || TagNamedIn(role, mixList));
    const auto& link = artifact.link_num;
    if (!link) return false;
    return Names(link, LinkAll) || Names(link, role.string_name) || mix || SkillNamedIn(role, link) ||
           TagNamedIn(role, link);
}

// ---- creation ----------------------------------------------------------------------------------------------

// The component named `name` on the first object of that name below `root`.
template <class T>
Ref<T> Part(GameObject& root, const char* name) {
    // A missing object or component gives a null Ref, not a failure, so each user tests the Ref
    // before use.
    GameObject* object = FindDeep(root, name);
    return Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

void RoleShower::Awake() {
    MonoSingletonInPrefab<RoleShower>::Awake();
    // Init, Close and IsOpen work on this child and not on the whole object, so the panel must
    // stay the first child of the root.
    if (gameObject().transform().childCount() > 0) node = &gameObject().transform().GetChild(0)->gameObject();
    material = GrayMaterial;
    GameObject& self = gameObject();
    // References that are already set are kept; just the empty ones are looked up. The names must
    // equal those given in BuildLayout, otherwise the part stays null and its texts or taps are
    // silently left out.
    if (!rareImage) rareImage = Part<platform::Image>(self, "rareImage");
    if (!image) image = Part<platform::Image>(self, "image");
    if (!nameText) nameText = Part<platform::Text>(self, "nameText");
    if (!attText) attText = Part<platform::Text>(self, "attText");
    if (!coinText) coinText = Part<platform::Text>(self, "coinText");
    if (!text) text = Part<platform::Text>(self, "text");
    if (!button) button = Part<platform::Button>(self, "Remove");
    if (!skillText) skillText = Part<platform::Text>(self, "skillText");
    if (!classText) classText = Part<platform::Text>(self, "classText");
    if (!artifactText) artifactText = Part<platform::Text>(self, "artifactText");
    if (!tagContent) tagContent = FindDeep(self, "tagContent");
    if (auto close = Part<platform::Button>(self, "Close"))
        close->onClick.AddListener(Life(), [this] { Close(); });
    if (platform::Button* remove = button.Get())
        remove->onClick.AddListener(Life(), [this] { OnButton(); });
    // The buttons holding the attack and coin values explain them.
    if (platform::Text* att = attText.Get())
        if (auto* holder = att->gameObject().GetComponentInParent<platform::Button>())
            holder->onClick.AddListener(Life(), [] { TipView::CreateTagDes("des_2"); });
    if (platform::Text* coin = coinText.Get())
        if (auto* holder = coin->gameObject().GetComponentInParent<platform::Button>())
            holder->onClick.AddListener(Life(), [] { TipView::CreateTagDes("des_1"); });

    // From here on the battle reaches the panel through these two links, for taps on roles and for
    // cards opened from the bar. They are bound last, when the parts have been found.
    RoleLinks::taps.Bind(*this, *this);
    BottomView::roleDetail.Bind(*this, *this);
}

bool RoleShower::TapBlocked() const {
    // Without a bar nothing is being selected, so taps go through.
    const BottomView* bar = BottomView::GetMe();
    return bar && bar->IsSelect();
}

void RoleShower::OpenRoleDetail(Hero& hero) { Init(hero.data, &hero); }

bool RoleShower::IsOpen() const {
    const GameObject* panel = node.Get();
    return panel && panel->activeInHierarchy();
}

void RoleShower::Close() {
    GameObject* panel = node.Get();
    if (!panel) return;
    // With a BackClick the closing is left to it; otherwise the panel is hidden at once.
    if (auto* close = panel->GetComponent<BackClick>()) close->OnClose();
    else panel->SetActive(false);
}

// ---- the texts ---------------------------------------------------------------------------------------------

std::string RoleShower::SkillText(const data::RoleData& data) {
    std::string out;
    if (data.map_skill)
        for (const auto& [slot, id] : *data.map_skill) {
            if (id.empty()) continue;
            auto skill = data::DataMgr::GetSkillData(id);
            if (!skill) continue;
            // data.skill is the highest unlocked slot: with 2, slots 1 and 2 show their
            // descriptions and slot 3 shows just its grey name. Empty ids and ids without a row
            // are skipped.
            if (data.skill < slot)
                out += "<color=#CCCCCC>" + skill->string_name + "</color>(未解锁)\n";
            else
                out += "<color=#FFFF00>" + skill->string_name + "</color>:" +
                       data::DataMgr::GetTransText(skill->string_des) + "\n";
        }
    return Trimmed(std::move(out));
}

std::string RoleShower::StateText(const Hero* hero) {
    if (!hero) return {};
    std::string out;
    std::string lines = RoleSkillState::DetailText(*hero);
    size_t start = 0;
    while (start < lines.size()) {
        // find gives npos on the last line, and min turns that into the text's end. For "a\nb" the
        // passes cut 0 to 1 and 2 to 3, then start is 4 and the loop ends. A line break at the
        // very end adds no empty line.
        const size_t end = std::min(lines.find('\n', start), lines.size());
        out += "\n<color=#7BED9F>" + lines.substr(start, end - start) + "</color>";
        start = end + 1;
    }
    return out;
}

std::string RoleShower::ClassText(const std::string& roleId) {
    std::string out;
    // The values of map_role are compared with the role's id, not its display name. A role in
    // several groups gets them in the order of cardGroup.
    for (const auto& group : data::DataMgr::cardGroup)
        if (group && Names(group->map_role, roleId)) out += group->string_name + "\t";
    return out;
}

std::string RoleShower::ArtifactText(const data::RoleData& data) {
    std::string out;
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    const skill::SkillController* skills = wall ? wall->skill.Get() : nullptr;
    // No manager, wall or controller means no artifacts, and the empty text makes Init hide the
    // whole block.
    if (!skills) return out;
    for (const auto& child : skills->gameObject().children()) {
        const auto* s = child->GetComponent<skill::BaseSkill>();
        // Children can be objects without a skill, or skills that are being destroyed but are
        // still attached; neither may be listed.
        if (!s || s->IsDestroying() || !s->data) continue;
        if (!ArtifactConcernsRole(*s->data, data)) continue;
        out += "<color=#FFFF00>" + s->data->string_name + "</color>:" +
               data::DataMgr::GetTransText(s->data->string_des2) + "\n";
    }
    return Trimmed(std::move(out));
}

std::string RoleShower::TagDescription(const data::TagData& tag, const data::RoleData& data) {
    std::string des = data::DataMgr::GetTransText(tag.string_des);
    if (tag.string_type != data::TagWords::BelieverKind) return des;
    const std::string missing = std::to_string(data::TableText::IntAt(tag.map_num, 2).value_or(0) - data.faith);
    const std::string mark = FaithMark;
    // The search resumes behind the inserted number, so it is not scanned again. If entry 2 of the
    // tag's map_num is 5 and the record's faith is 2, each mark becomes "3".
    for (size_t at = des.find(mark); at != std::string::npos; at = des.find(mark, at + missing.size()))
        des.replace(at, mark.size(), missing);
    return des;
}

// ---- opening and removal -----------------------------------------------------------------------------------

void RoleShower::ShowTags(const data::RoleData& data) {
    GameObject* content = tagContent.Get();
    if (!content) return;
    // The old chips go before the tag table is tested, so a record without tags does not keep
    // those of the record shown before.
    for (const auto& chip : content->children()) GameObject::Destroy(chip.get());
    if (!data.map_tag) return;
    for (const auto& [key, word] : *data.map_tag) {
        if (word.empty()) continue;
        auto tag = data::DataMgr::GetTagData(word);
        if (!tag) continue;
        GameObject* chip = platform::Prefabs::Instantiate(TagPrefab, &content->transform());
        if (!chip) continue;
        if (platform::Text* label = FirstText(*chip)) label->text = tag->string_name;
        // The chip keeps its own copy of roleData, so Init must store the record before it calls
        // ShowTags. The description is worked out at the tap and not here, so it uses the faith
        // the record holds by then.
        if (auto* tap = chip->GetComponent<platform::Button>())
            tap->onClick.AddListener(chip->Life(), [tag, record = roleData] {
                if (record) TipView::CreateTagDes(tag->string_name, TagDescription(*tag, *record));
            });
    }
}

void RoleShower::Init(const data::RoleRecord& data, Hero* hero) {
    if (!data) return;
    // 1. The record, the panel shown, no removal yet.
    roleData = data;
    OpenNode();
    // Hidden on every opening and shown again only by a match below, so the button of a removable
    // role does not linger on a shop offer.
    if (platform::Button* remove = button.Get()) remove->gameObject().SetActive(false);
    // 2. A role of the player's side carrying this very record can be removed from here.
    if (const RoleMgr* mgr = RoleMgr::GetMe())
        for (const auto& ref : mgr->blues)
            if (Hero* blue = ref.Get(); blue && blue->data == data) {
                if (platform::Button* remove = button.Get()) remove->gameObject().SetActive(true);
                // The role found replaces the one passed in, which gives a card opened without a
                // role its board values. The loop runs on after a match, so the last matching role
                // wins.
                hero = blue;
            }
    // 3. Tags, 4. skills.
    ShowTags(*data);
    // The order is fixed: skills, hunting lines, then the state. SkillText has its last line break
    // removed, and the two parts that follow bring their own leading breaks.
    SetLabel(skillText, SkillText(*data) + HuntLine::Of(hero && hero->data ? *hero->data : *data, hero) + StateText(hero), Color::White());
    // 5. Rarity background, picture, name.
    if (platform::Image* back = rareImage.Get())
        if (const Scene* scene = Scene::GetMe(); scene && data->int_rare >= 1 &&
                                                 data->int_rare <= static_cast<int>(scene->rareBacks.size()))
            back->sprite = scene->rareBacks[static_cast<size_t>(data->int_rare - 1)];
    if (platform::Image* picture = image.Get()) picture->sprite = "Images/Role/" + data->path_image;
    SetLabel(nameText, data->string_name, UiPalette::Title());
    // 6. Values: a role's own values against the record's base, else the base values.
    if (hero && hero->data) {
        // Buffs are left out on both sides, so the colour shows lasting changes against the
        // record's base values.
        const int att = hero->data->GetAttackNoBuff();
        const int coin = hero->data->GetCoinNoBuff();
        SetLabel(attText, std::to_string(att), Compare(att, data->int_att));
        SetLabel(coinText, std::to_string(coin), Compare(coin, data->int_coin));
        SetLabel(text, RemovalLabel(data), Color::White());
    } else {
        // The price label is not written here: without a role no match was found above, so the
        // remove button that holds it is hidden.
        SetLabel(attText, std::to_string(data->int_att), Color::White());
        SetLabel(coinText, std::to_string(data->int_coin), Color::White());
    }
    // 7. Card groups, 8. artifacts.
    ShowClassText(data->id);
    const std::string artifacts = ArtifactText(*data);
    // The label's parent also holds the 神器 title, so switching the parent off below removes title
    // and text together.
    SetLabel(artifactText, artifacts, Color::White());
    if (platform::Text* label = artifactText.Get())
        if (GameObject* parent = label->gameObject().parentObject()) parent->SetActive(!artifacts.empty());
    // A resource's durability left and a believer's faith lead its skills.
    if (platform::Text* skills = skillText.Get()) {
        const data::RoleData& shown = hero && hero->data ? *hero->data : *data;
        // Put in front of the text already set above, so it must come after that SetLabel call,
        // which would overwrite it. Durability stands before faith.
        skills->text = DurabilityLine::Of(shown) + FaithLine::Of(shown) + skills->text;
    }
    // 9. The layout follows the new texts next frame.
    RebuildLater();
}

void RoleShower::OpenNode() {
    GameObject* panel = node.Get();
    if (!panel) return;
    panel->SetActive(true);
    std::vector<platform::Animator*> animators;
    panel->GetComponentsInChildren<platform::Animator>(animators);
    for (platform::Animator* a : animators) {
        a->SetFloat("speed", 1);
        a->Play("open", 0);
    }
    // A CloseEnd still pending from an earlier close would otherwise hit the panel that has just
    // been opened again.
    if (auto* close = panel->GetComponent<BackClick>()) close->CancelInvoke("CloseEnd");
}

std::string RoleShower::ClassLabel(const std::string& roleId) {
    std::string groups = ClassText(roleId);
    // The four spaces contain no tab, so searching on from the same position always makes
    // progress. "A\tB\t" becomes both names, each followed by four spaces.
    for (size_t at = groups.find('\t'); at != std::string::npos; at = groups.find('\t', at))
        groups.replace(at, 1, "    ");
    return groups;
}

void RoleShower::ShowClassText(const std::string& roleId) {
    SetLabel(classText, ClassLabel(roleId), UiPalette::PanelEdge());
}

void RoleShower::RebuildLater() { StartCoroutine(RebuildNextFrame(Ref<RoleShower>(this))); }

// Takes a Ref by value because the panel may be destroyed before the next frame; it is resolved
// only after the wait.
platform::Coroutine RoleShower::RebuildNextFrame(Ref<RoleShower> self) {
    co_await platform::NextFrame{};
    RoleShower* shower = self.Get();
    if (!shower) co_return;
    if (GameObject* panel = shower->node.Get()) Utils::ReShow(&panel->transform());
}

void RoleShower::OnButton() {
    // The open shop blocks the removal, though the button stays visible.
    if (ShopOpen()) return;
    if (!roleData) return;
    // The callback may run after the player has answered, so it holds a Ref and not a raw pointer,
    // and closes the panel only if it still exists.
    AskRemoveCard(roleData, [self = Ref<RoleShower>(this)] {
        if (RoleShower* shower = self.Get()) shower->Close();
    });
}

// ---- the template ------------------------------------------------------------------------------------------

void RoleShower::RegisterTemplates() {
    // BuildLayout calls this each time, so a template already registered is left as it is.
    if (platform::Prefabs::Has(TagPrefab)) return;
    platform::Prefabs::Register(TagPrefab, [](platform::Transform* parent) {
        platform::Button* chip = MakeButton(parent, "Tag", "", {120, 44}, {0, 0}, UiPalette::ButtonAlt());
        if (platform::Text* label = FirstText(chip->gameObject())) {
            label->fontSize = 24;
            label->color = UiPalette::Body();
        }
        return &chip->gameObject();
    });
}

RoleShower* RoleShower::Build(platform::Transform* parent) {
    // The layout must be complete before the component is added, because Awake searches it for its
    // parts.
    return BuildLayout(parent)->AddComponent<RoleShower>();
}

GameObject* RoleShower::BuildLayout(platform::Transform* parent) {
    RegisterTemplates();
    using platform::HAlign;
    using platform::VAlign;
    GameObject* root = MakeFill(parent, "RoleShower");
    // The first child is the panel: a dimmed backdrop that closes on a tap, holding the box.
    platform::Image* backdrop = MakeBackdrop(&root->transform(), "node");
    backdrop->gameObject().AddComponent<BackClick>();
    platform::Transform* back = &backdrop->transform();
    platform::Image* box = MakeImage(back, "Box", {640, 900}, {0, 40}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(box->gameObject());
    platform::Transform* panel = &box->transform();
    // Purely decorative, so it takes no taps.
    MakeImage(panel, "Edge", {640, 6}, {0, 447}, UiPalette::PanelEdge())->raycastTarget = false;

    // Header: the card, the name, the tags and the two values.
    platform::Image* rare = MakeImage(panel, "rareImage", {170, 210}, {-205, 300}, Color::Rgb(0x8C8C8C));
    platform::Image* picture = MakeImage(&rare->transform(), "image", {150, 190}, {0, 0}, Color::White());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    MakeText(panel, "nameText", "", {380, 56}, {95, 370}, 40, UiPalette::Title(),
                                    HAlign::Left);
    // Starts empty; ShowTags fills it with chips and the layout group places them in a row.
    GameObject* tags = MakeRect(panel, "tagContent", {380, 44}, {95, 312});
    auto* row = tags->AddComponent<platform::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->childAlignment = platform::TextAnchor::MiddleLeft;
    platform::Button* att = MakeButton(panel, "Attack", "", {170, 60}, {0, 240}, Color::Rgb(0x4A2E2E));
    MakeImage(&att->transform(), "Icon", {40, 40}, {-55, 0}, Color::White(), "Images/RoleParts/Attack")
        ->raycastTarget = false;
    if (platform::Text* label = FirstText(att->gameObject())) {
        // The button's own label becomes the value text. The new name lets Awake find it, and
        // Awake then walks up from it to this button to attach the explanation.
        label->gameObject().name = "attText";
        label->fontSize = 34;
    }
    platform::Button* coin = MakeButton(panel, "Coin", "", {170, 60}, {190, 240}, Color::Rgb(0x4A432E));
    MakeImage(&coin->transform(), "Icon", {40, 40}, {-55, 0}, Color::White(), "Images/RoleParts/Coin")
        ->raycastTarget = false;
    if (platform::Text* label = FirstText(coin->gameObject())) {
        label->gameObject().name = "coinText";
        label->fontSize = 34;
    }
    MakeText(panel, "classText", "", {580, 36}, {0, 160}, 24, UiPalette::PanelEdge(),
                                      HAlign::Left);

    // Body: the skills, then the artifacts that concern the role.
    MakeText(panel, "SkillTitle", "技能", {580, 36}, {0, 115}, 28, UiPalette::Title(), HAlign::Left);
    platform::Text* skills = MakeText(panel, "skillText", "", {580, 250}, {0, -32}, 26, UiPalette::Body(),
                                      HAlign::Left);
    skills->vAlign = VAlign::Top;
    // Title and lines share this parent so that Init can hide both at once.
    GameObject* artifacts = MakeRect(panel, "Artifacts", {580, 190}, {0, -265});
    MakeText(&artifacts->transform(), "Title", "神器", {580, 36}, {0, 77}, 28, UiPalette::Title(), HAlign::Left);
    platform::Text* artifactLines = MakeText(&artifacts->transform(), "artifactText", "", {580, 150}, {0, -18},
                                             24, UiPalette::Body(), HAlign::Left);
    artifactLines->vAlign = VAlign::Top;

    // Footer: the removal with its price, and the close control.
    platform::Button* remove = MakeButton(panel, "Remove", "", {240, 76}, {0, -400}, UiPalette::Button());
    // The caption is fetched before the price label is added to the same button, so FirstText
    // cannot pick up the wrong one. It is narrowed and moved left to make room for the price.
    if (platform::Text* label = FirstText(remove->gameObject())) {
        label->text = "移除";
        label->rectTransform().SetAnchoredPosition({-40, 0});
        label->rectTransform().SetSizeDelta({120, 76});
    }
    // Awake looks this label up by the plain name "text", so no other object in the tree should
    // use that name.
    MakeText(&remove->transform(), "text", "", {100, 76}, {60, 0}, 30,
                                     Color::Rgb(0x1E1E1E));
    MakeButton(panel, "Close", "×", {64, 64}, {280, 410}, UiPalette::ButtonAlt());
    // Only the panel starts hidden; the root stays active as the owner of the component, and
    // OpenNode switches the panel on.
    backdrop->gameObject().SetActive(false);
    return root;
}

}  // namespace game
