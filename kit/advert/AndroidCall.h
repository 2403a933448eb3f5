#pragma once
// The rewarded-advert bridge to the host application.
//
// A screen asks for an advert of a kind (0 the mall's chest, 1 the battle's continue, 2 a doubled
// reward); while one request is outstanding further requests are ignored. The host shows the advert
// and answers with a text through Callback: "-1" or a text containing "error" is a failure (a short
// tip says so), otherwise the text starts with the kind (optionally followed by "_" and more) and the
// result goes to the screen of that kind that is open: the mall for 0, the battle scene for 1, the
// reward panel and then the result panel for 2. Screens register their AdCallback with SetReceiver
// for as long as they live.
//
// On the desktop the host is a stand-in: a short advert panel with a countdown that answers as
// `desktopAnswer` says, so the failure paths can be played too.
#include <functional>
#include <string>
#include <string_view>

#include "frame/ClassName.h"
#include "frame/MonoSingleton.h"
#include "platform/Handle.h"

namespace game {

// The screens that take advert results.
enum class AdReceiver { Mall, BattleScene, RewardPanel, ResultPanel };

class AndroidCall : public MonoSingleton<AndroidCall> {
    WK_CLASS_NAME(AndroidCall)

public:
    // An advert request is outstanding.
    static inline bool isOpen = false;

    // How the desktop stand-in answers: the kind ("<kind>_reward"), "-1", or an error text.
    enum class DesktopAnswer { Ok, Fail, Error };
    static inline DesktopAnswer desktopAnswer = DesktopAnswer::Ok;
    // Seconds the stand-in's advert lasts.
    static inline float desktopSeconds = 3;
    // "ok", "fail" or "error" (the command line's --advert); false for any other text.
    static bool ParseDesktopAnswer(std::string_view text, DesktopAnswer& out);
    // The text the stand-in answers for a kind.
    [[nodiscard]] static std::string DesktopAnswerText(int kind);

    // The host application: its activity method by name with the advert kind. Empty: the desktop stand-in.
    static inline std::function<void(const std::string& method, int kind)> host;

    // Asks the host for an advert of `kind` unless one is outstanding; returns whether it was asked.
    static bool Request(int kind);
    // The host's answer (addressed to the object named "AndroidCall").
    void Callback(const std::string& msg);

    // Registers the AdCallback of an open screen; it is dropped once `owner` is destroyed. A later
    // registration of the same receiver replaces the earlier one.
    static void SetReceiver(AdReceiver which, const platform::WeakLife& owner, std::function<void()> adCallback);
    static void ClearReceivers();

    void Awake() override;

private:
    static void ShowDesktopAdvert(int kind);
};

}  // namespace game
