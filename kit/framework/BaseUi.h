#pragma once
// The interface parts that take part in the game's tick lists, and the registries that tick them.
//
// Contents
//   IViews             - owner of a list of open parts
//   BaseUi             - a part: registers with its owner's list while enabled, ticked through it
//   UiMgr              - the scene's registry of open parts (on the interface root "Canvas"), ticked by GameMgr
//   TipData            - one queued tip of a role
//   BaseViewController - a registry of parts on one object (a role's tips), with a tip queue
//   BaseView           - a part that registers with the BaseViewController of its parent object
//
// The lists are walked over a copy: a part may close, disable or destroy itself (or another part)
// during its tick; a part that left the list is not ticked again, one that joined is ticked from
// the next tick on.
#include <functional>
#include <string>
#include <vector>

#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "kit/framework/TipType.h"

namespace game {

class BaseUi;

class IViews {
public:
    virtual ~IViews() = default;
    // The open parts of this owner, in registration order.
    virtual std::vector<platform::Ref<BaseUi>>& Views() = 0;
};

class BaseUi : public platform::Component {
    WK_CLASS_NAME(BaseUi)

public:
    // Set when the part has finished; its Loop then answers false.
    bool isDead = false;
    // The list it registers with (UiMgr's, or a view controller's); absent once that owner is gone.
    [[nodiscard]] IViews* views() const;
    void SetViews(IViews* owner, const platform::Component* ownerComponent);

    // Takes the scene's UiMgr as its list.
    void Awake() override;
    // Joins its list unless already there.
    void OnEnable() override;
    // Leaves its list.
    void OnDisable() override;
    // Not finished (a part used again from a pool).
    void OnReuse() override;

    virtual bool Loop(float t);
    virtual bool Loop_01() { return true; }
    virtual bool Loop_1() { return true; }

private:
    IViews* _views = nullptr;
    platform::WeakLife _viewsLife;
};

// Calls `tick` for each part of `parts` present when the walk starts and still registered and alive
// when its turn comes, until one answers false; returns whether every call answered true.
bool TickViews(std::vector<platform::Ref<BaseUi>>& parts, const std::function<bool(BaseUi&)>& tick);

class UiMgr : public MonoSingletonInPrefab<UiMgr>, public IViews {
    WK_CLASS_NAME(UiMgr)

public:
    std::vector<platform::Ref<BaseUi>> views;

    std::vector<platform::Ref<BaseUi>>& Views() override { return views; }
    bool Loop(float t) override;
    bool Loop_01() override;
    bool Loop_1() override;

    // The scene's interface root: a root canvas named "Canvas" (720 x 1280, matching the screen's
    // height on screens wider than 9:16 and its width otherwise) carrying the UiMgr.
    static UiMgr* CreateRoot(platform::Transform* parent = nullptr);
    // The object panels are created under: the UiMgr's object, else the object named "Canvas"; may be null.
    static platform::Transform* Root();

    // Instantiates "Prefabs/Ui/" + T's name under the UiMgr, names it after T and returns its T; on any
    // failure the half-built object is destroyed, the error logged and null returned.
    template <class T>
    static T* BuildView() {
        platform::GameObject* object = BuildObject(T::TypeName());
        if (!object) return nullptr;
        if (T* view = object->GetComponent<T>()) return view;
        return Discard(object, T::TypeName());
    }

private:
    static platform::GameObject* BuildObject(const std::string& typeName);
    static std::nullptr_t Discard(platform::GameObject* object, const std::string& typeName);
};

// A tip waiting to be shown over a role.
struct TipData {
    std::string msg;
    TipType type = TipType::None;
    int state = 0;
    std::function<void()> callback;
};

class BaseViewController : public platform::Component, public IViews {
    WK_CLASS_NAME(BaseViewController)

public:
    std::vector<platform::Ref<BaseUi>> views;
    std::vector<TipData> tips;

    std::vector<platform::Ref<BaseUi>>& Views() override { return views; }
    // OnTipRepeat(t), then Loop(t) of every registered part.
    virtual bool Loop(float t);
    // Whether a tip may be shown now: the game is not paused and tips are queued. Subclasses show them.
    virtual bool OnTipRepeat(float t);
};

// A part that registers with the BaseViewController of its parent object.
class BaseView : public BaseUi {
    WK_CLASS_NAME(BaseView)

public:
    void Awake() override;
};

}  // namespace game
