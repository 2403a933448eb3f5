#pragma once
// The stage dialogue ("Prefabs/Ui/Guide") and the six tutorial pages ("Prefabs/Guide/Guide1" to "6").
//
// A dialogue shows the lines of the ChatData rows from a key, one more line per tap, until the key
// "end". A line of a "friend" has the speaker's name on the left before the text, any other speaker's
// name stands on the right after it; a row's tip follows in yellow brackets. At the end the cards of
// the last row are granted through the reward panel (the dialogue closes when that panel closes);
// without cards the dialogue closes at once and, when the player has not been offered the tutorial
// yet, opens its first page.
#include <functional>
#include <memory>
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "kit/framework/OpenPanels.h"
#include "platform/Object.h"
#include "platform/view/Pointer.h"

namespace game::data {
struct ChatData;
}

namespace game {

class GuideView : public Panel<platform::Component> {
    WK_CLASS_NAME(GuideView)

public:
    platform::Ref<platform::GameObject> speak1;   // name label of the left speaker (template)
    platform::Ref<platform::GameObject> speak2;   // name label of the right speaker (template)
    platform::Ref<platform::GameObject> content;  // line template
    std::string id;                               // key of the next line
    std::shared_ptr<const data::ChatData> data;   // the row shown last

    // Run when the dialogue closes (the result panel shows its content again).
    std::function<void()> onEnd;

    // Grants the cards of the last row through the reward panel, calling `closed` when that panel
    // closes. Set by the reward panel's owner; without it the cards go straight into the profile.
    static inline std::function<void(const data::ChatData& row, std::function<void()> closed)> rewardCards;

    void Awake() override;
    // Shows the line of `key`, or ends the dialogue for "end".
    void Init(const std::string& key);
    // The next line (a tap on the dialogue).
    void Show();
    // The lines shown so far.
    [[nodiscard]] int LineCount() const { return _lines; }

    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    void End();
    void Close();
    int _lines = 0;
    bool _ending = false;
};

// Tutorial page `index` (1 to 6): a tap closes it and opens the next one; "跳过" closes the tutorial. Each
// page points at the button of the battle screen it talks about. Opening the first page marks the profile's
// tutorial as offered (it is offered once per profile).
class Guide1View : public Panel<platform::Component>, public platform::IPointerHandler {
    WK_CLASS_NAME(Guide1View)

public:
    static constexpr int kPages = 6;
    // A page is shown (taps on the board are ignored meanwhile).
    static inline bool isGuide = false;
    int index = 0;

    // Opens page k in front of the interface; nothing (null) for k outside 1 to 6.
    static Guide1View* Open(int k);
    void OnPointerClick(const platform::PointerEvent& e) override;
    // Closes the tutorial: every page goes, no further page opens.
    static void Skip();
    // The name of the battle screen's element page k points at ("" for none).
    [[nodiscard]] static const char* PageTarget(int page);
    // The frame and arrow drawn over that element (absent when it is not on screen).
    platform::Ref<platform::GameObject> pointer;

    static platform::GameObject* BuildPage(platform::Transform* parent, int page);
    // The texts of the pages, 1 to 6.
    [[nodiscard]] static const char* PageText(int page);

private:
    void PointAt(const std::string& name);
};

}  // namespace game
