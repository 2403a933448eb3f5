#pragma once
// Typed reading of views: a class object's members by name, and the serialized forms of the .NET
// generic collections (see Collections.h), with messages that name the class and the member. What is
// read counts against the live DecodeBudget (Collections.h).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/View.h"

namespace platform::nrbf {

using EntryViews = std::vector<std::pair<ValueView, ValueView>>;

// The entries of a serialized Dictionary in stored order. Throws FormatError when `value` is not a
// dictionary or an entry is malformed (null keys included).
[[nodiscard]] EntryViews ReadEntries(const ValueView& value, std::string_view where);

// The first _size items of a serialized List.
class ItemViews {
public:
    ItemViews() = default;
    ItemViews(ObjectView array, size_t count) : _array(array), _count(count) {}
    [[nodiscard]] size_t size() const { return _count; }
    [[nodiscard]] ValueView operator[](size_t i) const { return _array->At(i); }

private:
    std::optional<ObjectView> _array;
    size_t _count = 0;
};
// Throws FormatError when `value` is not a list.
[[nodiscard]] ItemViews ReadItems(const ValueView& value, std::string_view where);

// Typed reading of a class object's members.
class MemberReader {
public:
    // Checks that `value` is an object of class `className`.
    MemberReader(const ValueView& value, std::string_view className);

    // The member's value, or nothing when the class has no such member. Members asked for in stream order
    // are found at once.
    [[nodiscard]] std::optional<ValueView> Find(std::string_view member) const;
    // A missing member leaves `out` unchanged; a member of another type is a FormatError.
    void Int32(std::string_view member, int32_t& out) const;
    void Bool(std::string_view member, bool& out) const;
    void Single(std::string_view member, float& out) const;
    // A null string reads as nothing.
    void OptionalString(std::string_view member, std::optional<std::string>& out) const;
    // A null string reads as the empty text.
    void String(std::string_view member, std::string& out) const;
    // The value__ of an enum stored in a member, which writers may name in more than one way (the first
    // name is the one in messages).
    void Enum(std::string_view member, std::initializer_list<std::string_view> enumNames, int32_t& out) const;
    // "Game.Data.GameData.cards" for messages.
    [[nodiscard]] std::string Where(std::string_view member) const;

private:
    // The member, checked to be a primitive of `type`; nothing when the class has no such member.
    [[nodiscard]] std::optional<ValueView> Primitive(std::string_view member, PrimitiveType type) const;
    // A string member's text, or nothing for null.
    [[nodiscard]] std::optional<std::string_view> TextOf(std::string_view member, const ValueView& v) const;
    static ObjectView Checked(const ValueView& value, std::string_view className);
    ObjectView _object;
    mutable size_t _next = 0;  // the member after the one found last
};

}  // namespace platform::nrbf
