#pragma once
// What the role detail panel says about lessons: for a teacher, each of its
// school skills with the pupils it teaches now (and whether its once-only
// first lesson has been given, whether its last lesson is ready); for a
// pupil, the upgrade steps it still needs and the teachers whose lessons
// reach it. Reading it draws nothing and changes nothing.
#include <string>
#include <vector>

namespace game {

class Hero;

namespace LessonText {

// The panel's lesson lines for a role on the board, in the order above; empty when it has nothing to do
// with lessons.
[[nodiscard]] std::vector<std::string> Lines(const Hero& hero);

}  // namespace LessonText
}  // namespace game
