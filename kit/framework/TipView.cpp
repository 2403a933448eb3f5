/*
 * Runs floating tips and opens the shared panels. A tip is started by Init and from then on
 * depends on Loop receiving the elapsed time, which releases the animation after the delay and
 * later destroys the object. The message, description, settings and dialogue openers instead go
 * through CreateUnderRoot, then fill in or return what they find on the new object, and give null
 * when it could not be built.
 */
#include "kit/framework/TipView.h"

#include "data/DataMgr.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/UiKit.h"
#include "kit/loading/GuideView.h"
#include "kit/sound/SettingsView.h"

namespace game {

using platform::GameObject;

// ---- The floating tip -------------------------------------------------------------------------

void TipView::Init(const TipData& data, float start) {
    _timer = 0;
    if (text) text->text = data.msg;
    _startTime = start;
    if (animator) {
        animator->SetEnabled(false);
        // Loop adds this length to the delay to know when the tip is over. Without an animator the
        // tip ends as soon as the delay has passed.
        _endTime = animator->CurrentStateLength();
    } else {
        _endTime = 0;
    }
    if (image && data.type == TipType::None) image->gameObject().SetActive(false);
}

void TipView::OnReuse() {
    BaseUi::OnReuse();
    _timer = 0;
    _startTime = 0;
    _endTime = 0;
}

bool TipView::Loop(float t) {
    if (!BaseUi::Loop(t)) return true;
    _timer += t;
    if (_timer > _startTime && animator && !animator->enabled()) animator->SetEnabled(true);
    // With a start of 0.5 and an animation of 1.0, the animator is switched on at the first tick
    // past 0.5 and the tip ends at the first tick where _timer reaches 1.5. isDead is set at once,
    // while the object is destroyed 0.05 later.
    if (_timer >= _startTime + _endTime) {
        isDead = true;
        GameObject::Destroy(&gameObject(), 0.05f);
    }
    return true;
}

// ---- Class operations -------------------------------------------------------------------------

GameObject* TipView::CreateUnderRoot(const std::string& path) {
    GameObject* object = platform::Prefabs::Instantiate(path, UiMgr::Root());
    if (object) object->transform().SetAsLastSibling();
    return object;
}

GameObject* TipView::CreateTipNoClass(const std::string& msg) {
    GameObject* tip = CreateUnderRoot("Prefabs/Ui/TipView");
    if (!tip) return nullptr;
    if (platform::Text* label = FirstText(*tip)) label->text = msg;
    // Equal to the clip length in TipRiseController. Change the two together, or the rise is cut
    // short or the tip stands still at its end.
    GameObject::Destroy(tip, 1.0f);
    return tip;
}

void TipView::DescribeOnClick(platform::Text* label, const platform::WeakLife& life, const char* id) {
    if (!label) return;
    platform::Transform* parent = label->transform().parent();
    // The parent's button comes first, then one already on the label, so a new button is added
    // only when both are absent. Each call adds another listener: calling this twice for one label
    // would open two descriptions per click.
    platform::Button* holder = parent ? parent->gameObject().GetComponent<platform::Button>() : nullptr;
    if (!holder) holder = label->gameObject().GetComponent<platform::Button>();
    if (!holder) {
        // A button of the label's own: the label is what takes the tap.
        holder = label->gameObject().AddComponent<platform::Button>();
        label->raycastTarget = true;
    }
    // The lambda keeps the pointer, not a copy of the characters, so `id` must stay valid as long
    // as the listener does, as a string literal does.
    holder->onClick.AddListener(life, [id] { CreateTagDes(id); });
}

TagDes* TipView::CreateTagDes(const std::string& id) {
    auto row = data::DataMgr::GetDesData(id);
    if (!row) {
        platform::Log::Error("no DesData:" + id);
        return nullptr;
    }
    return CreateTagDes(row->string_name, data::DataMgr::GetTransText(row->string_des));
}

TagDes* TipView::CreateTagDes(const std::string& title, const std::string& des) {
    GameObject* object = CreateUnderRoot("Prefabs/Ui/TagDes");
    TagDes* panel = object ? object->GetComponent<TagDes>() : nullptr;
    if (!panel) return nullptr;
    // TagDes::Awake fills these two references. A part it did not find is skipped, and the panel
    // is still returned.
    if (panel->text) panel->text->text = title;
    if (panel->text2) panel->text2->text = des;
    return panel;
}

SettingsView* TipView::CreateSettingView() {
    GameObject* object = CreateUnderRoot("Prefabs/Ui/SettingsView");
    return object ? object->GetComponent<SettingsView>() : nullptr;
}

GuideView* TipView::CreateGuideView(const std::string& key) {
    GameObject* object = CreateUnderRoot("Prefabs/Ui/Guide");
    GuideView* guide = object ? object->GetComponent<GuideView>() : nullptr;
    if (guide) guide->Init(key);
    return guide;
}

Guide1View* TipView::CreateGuide1View(int k) { return Guide1View::Open(k); }

namespace {
// The short message rises a little while it stays.
std::shared_ptr<const platform::AnimatorController> TipRiseController() {
    // Built on the first call and then shared by every tip made from the template, so it must hold
    // nothing that belongs to a single tip.
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto clip = std::make_shared<platform::AnimationClip>();
        clip->name = "tip";
        clip->length = 1.0f;
        // The rise of 90 takes the whole clip, while the growth from 0.8 to full size is over at
        // 0.15.
        clip->position = {{0, {0, 0, 0}, platform::Ease::OutCubic}, {1.0f, {0, 90, 0}, platform::Ease::Linear}};
        clip->scale = {{0, {0.8f, 0.8f, 1}, platform::Ease::OutBack}, {0.15f, {1, 1, 1}, platform::Ease::Linear}};
        clip->Normalize();
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "TipRise";
        // The name "tip" is repeated in the clip order, the default state and the Play call of
        // BuildTipTemplate; rename them together.
        c->states.push_back({"tip", "tip", clip, 1, ""});
        c->clipOrder = {"tip"};
        c->clips = {clip};
        c->defaultState = "tip";
        return std::shared_ptr<const platform::AnimatorController>(std::move(c));
    }();
    return controller;
}
}  // namespace

GameObject* TipView::BuildTipTemplate(platform::Transform* parent) {
    GameObject* root = MakeRect(parent, "TipView", {520, 76}, {0, 120});
    auto* back = root->AddComponent<platform::Image>();
    back->color = platform::Color::Rgb(0x101418, 200);
    // The message can lie over other controls, so its background must not catch their taps.
    back->raycastTarget = false;
    MakeText(&root->transform(), "Text", "", {500, 70}, {0, 0}, 32, platform::Color::Rgb(0xFFF1C2));
    auto* animator = root->AddComponent<platform::Animator>();
    animator->SetController(TipRiseController());
    animator->Play("tip", 0);
    return root;
}

}  // namespace game
