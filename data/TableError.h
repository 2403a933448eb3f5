#pragma once
// The error raised when a table file cannot be read into records.
//
// Table files ship with the game and are trusted, so a faulty one stops the
// load. The message names the file, the table, the row and the field, so the
// person who edited the file can find the fault at once.
#include <stdexcept>
#include <string>

namespace game::data {

class TableError : public std::runtime_error {
public:
    explicit TableError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game::data
