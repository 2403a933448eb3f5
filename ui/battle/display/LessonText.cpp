/*
 * Builds the lesson lines of the role detail panel. Lines is the entry: it first writes one line
 * for each school skill the role teaches with, then looks from the other side for teachers whose
 * pupils include the role, and adds the upgrade and teacher lines only if it finds some. Both
 * directions rest on LessonsOf, which picks the lessons out of a role's skill controller, and on
 * each lesson's own Pupils list, so the text follows the board at the moment of the call.
 */
#include "ui/battle/display/LessonText.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "skills/income/Upgrade.h"
#include "skills/school/Course.h"

namespace game::LessonText {

namespace lesson_text_detail {

std::string NameOf(const skill::BaseSkill& s) { return s.data ? s.data->string_name : std::string(); }

// Every live school skill of a role, in creation order.
std::vector<skill::LessonSkill*> LessonsOf(const Hero& hero) {
    std::vector<skill::LessonSkill*> out;
    // A role without a controller gives an empty list. dynamic_cast turns a null pointer into
    // null, so the single test drops both a null result of Live and skills that are not lessons.
    // The pointers are borrowed, so use them before the skills can change.
    if (const skill::SkillController* skills = hero.skill.Get())
        for (const auto& ref : skills->skills)
            if (auto* lesson = dynamic_cast<skill::LessonSkill*>(skill::SkillController::Live(ref))) out.push_back(lesson);
    return out;
}

std::string PupilNames(skill::LessonSkill& lesson) {
    std::string out;
    // Pupils that are gone or have no record are skipped; if none remains the text is "无", and two
    // pupils A and B give "A、B".
    for (const auto& ref : lesson.Pupils())
        if (const Hero* pupil = ref.Get(); pupil && pupil->data)
            out += (out.empty() ? "" : "、") + pupil->data->string_name;
    return out.empty() ? "无" : out;
}

// How far a course lesson has come: the first lesson is given once, the last one waits for it.
std::string CourseState(skill::LessonSkill& lesson) {
    if (const auto* first = dynamic_cast<const skill::第一课*>(&lesson))
        return first->Given() ? "已讲过（每张卡牌只讲一次）" : "第一次登场后讲一次";
    if (const auto* last = dynamic_cast<const skill::最后一课*>(&lesson))
        return last->Readied() ? "离场时讲" : "讲过第一课后，离场时讲一次";
    // Other lessons have no course state; TeacherLine then leaves out the state and its comma.
    return {};
}

std::string TeacherLine(skill::LessonSkill& lesson) {
    std::string state = CourseState(lesson);
    return NameOf(lesson) + "：" + (state.empty() ? "" : state + "，") + "学生：" + PupilNames(lesson);
}

// The teachers of the player's side (roles and the wall's artifacts) whose lessons reach `pupil` now.
std::vector<std::string> TeachersOf(const Hero& pupil) {
    std::vector<std::string> out;
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return out;
    std::vector<const Hero*> sides;
    // The wall goes first, so its artifacts lead the teacher list. The role itself is left out
    // below, so it is not named as its own teacher.
    if (const Wall* wall = mgr->wall.Get()) sides.push_back(wall);
    for (const auto& ref : mgr->blues)
        if (const Hero* h = ref.Get(); h && h != &pupil) sides.push_back(h);
    for (const Hero* teacher : sides)
        for (skill::LessonSkill* lesson : LessonsOf(*teacher)) {
            const auto pupils = lesson->Pupils();
            // Pupils are matched by object identity, so two roles with equal names stay apart. A
            // teacher with two lessons that reach the pupil is listed twice, once with each lesson
            // name.
            if (std::none_of(pupils.begin(), pupils.end(), [&](const auto& ref) { return ref.Get() == &pupil; })) continue;
            const std::string who = teacher->data ? teacher->data->string_name : std::string();
            out.push_back(who + "（" + NameOf(*lesson) + "）");
        }
    return out;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "、") + p;
    return out;
}

}  // namespace lesson_text_detail

namespace detail = lesson_text_detail;

std::vector<std::string> Lines(const Hero& hero) {
    std::vector<std::string> lines;
    for (skill::LessonSkill* lesson : detail::LessonsOf(hero)) lines.push_back(detail::TeacherLine(*lesson));
    // A pupil: a role that some teacher's lessons reach now.
    const std::vector<std::string> teachers = detail::TeachersOf(hero);
    if (teachers.empty()) return lines;
    const skill::SkillController* skills = hero.skill.Get();
    const bool upgrades = skills && skills->Has<skill::升级>() && hero.data && hero.data->map_upgrade;
    // num stays null unless the role has the 升级 skill, an upgrade table and a "num" entry in it.
    // Null drops the 课业 line and adds the no-gain remark to the teacher line; with "3" the line
    // starts "课业：还差3回合".
    const std::string* num = upgrades ? hero.data->map_upgrade->Get("num") : nullptr;
    if (num) lines.push_back("课业：还差" + *num + "回合" + skill::升级::UpgradeText);
    lines.push_back("老师：" + detail::Joined(teachers) + (num ? "" : "（不会升级，听课没有收获）"));
    return lines;
}

}  // namespace game::LessonText
