/*
 * Decodes serialized .NET dictionaries, lists, class objects and enums from views, throwing
 * FormatError with the place of the mismatch when the shape is not the expected one. The
 * collection readers check the wrapper class, then its backing array, and charge the entry count
 * to DecodeBudget before handing out views. MemberReader checks the class once on construction,
 * after which its typed getters share one lookup. A getter leaves its output as it was when the
 * member is absent, so callers set defaults beforehand.
 */
#include "platform/nrbf/ViewReading.h"

#include <algorithm>

#include "platform/nrbf/Collections.h"

namespace platform::nrbf {
namespace view_reading_detail {

// The bracket opens the type arguments, so "List`1[[..." matches "List`1" but "List`10[[..." does
// not. The strict size test keeps the index in range and refuses a bare definition.
bool IsGeneric(std::string_view name, std::string_view definition) {
    return name.size() > definition.size() && name.starts_with(definition) && name[definition.size()] == '[';
}

bool IsClass(const ValueView& v, std::string_view definition) {
    return v.GetKind() == ValueView::Kind::Class && IsGeneric(v.Object().Name(), definition);
}

}  // namespace view_reading_detail

EntryViews ReadEntries(const ValueView& value, std::string_view where) {
    using view_reading_detail::IsClass;
    const std::string at(where);
    if (!IsClass(value, "System.Collections.Generic.Dictionary`2"))
        throw FormatError(at + ": expected a Dictionary, found " + value.Describe());
    EntryViews entries;
    const std::optional<ValueView> pairs = value.Object().Find("KeyValuePairs");
    // An absent or null pair array counts as an empty dictionary and not as an error.
    if (!pairs || pairs->IsNull()) return entries;
    if (pairs->GetKind() != ValueView::Kind::Array)
        throw FormatError(at + ": KeyValuePairs is " + pairs->Describe() + ", not an array");
    const ObjectView items = pairs->Object();
    // Charged before reserve, so the count taken from the stream is accounted for before memory is
    // set aside for it.
    DecodeBudget::SpendEntries(items.Size(), where);
    entries.reserve(items.Size());
    for (size_t i = 0; i < items.Size(); ++i) {
        const ValueView item = items.At(i);
        if (!IsClass(item, "System.Collections.Generic.KeyValuePair`2"))
            throw FormatError(at + ": a dictionary entry is " + item.Describe() + ", not a KeyValuePair");
        const std::optional<ValueView> k = item.Object().Find("key");
        const std::optional<ValueView> v = item.Object().Find("value");
        if (!k || !v) throw FormatError(at + ": a dictionary entry lacks its key or value");
        if (k->IsNull()) throw FormatError(at + ": a dictionary entry has a null key");
        // Entries keep array order and repeated keys are kept too; a caller that needs unique keys
        // must check for them.
        entries.emplace_back(*k, *v);
    }
    return entries;
}

ItemViews ReadItems(const ValueView& value, std::string_view where) {
    const std::string at(where);
    if (!view_reading_detail::IsClass(value, "System.Collections.Generic.List`1"))
        throw FormatError(at + ": expected a List, found " + value.Describe());
    const ObjectView list = value.Object();
    const std::optional<ValueView> items = list.Find("_items");
    const std::optional<ValueView> size = list.Find("_size");
    if (!items || !size || !size->IsPrimitive(PrimitiveType::Int32))
        throw FormatError(at + ": a List without _items and _size");
    const int32_t count = size->AsInt32();
    // Without a backing array just a count of zero makes sense, and it yields an empty result.
    if (items->IsNull()) {
        if (count != 0) throw FormatError(at + ": a List of " + std::to_string(count) + " items without _items");
        return {};
    }
    if (items->GetKind() != ValueView::Kind::Array) throw FormatError(at + ": List._items is not an array");
    const ObjectView all = items->Object();
    // The array may be longer than the list, as List keeps spare capacity: _size 3 over 4 slots
    // gives the first 3, while 5 or -1 throws. The casts below rely on the count not being
    // negative.
    if (count < 0 || static_cast<size_t>(count) > all.Size())
        throw FormatError(at + ": List._size " + std::to_string(count) + " does not fit its " +
                          std::to_string(all.Size()) + " slots");
    DecodeBudget::SpendEntries(static_cast<uint64_t>(count), where);
    return {all, static_cast<size_t>(count)};
}

// --- MemberReader -------------------------------------------------------------------------------

ObjectView MemberReader::Checked(const ValueView& value, std::string_view className) {
    // The name must match exactly, unlike the generic collections above. Testing the kind first
    // also keeps Object() off null and primitive values.
    if (value.GetKind() != ValueView::Kind::Class || value.Object().Name() != className)
        throw FormatError("expected " + std::string(className) + ", found " + value.Describe());
    DecodeBudget::SpendEntries(1, className);
    return value.Object();
}

MemberReader::MemberReader(const ValueView& value, std::string_view className)
    : _object(Checked(value, className)) {}

// Tries the slot after the last hit before searching by name, so reading members in layout order
// costs one comparison each. With members a, b, c, reading c and then a puts _next at 3, past the
// end, and falls back to IndexOf. A miss leaves _next alone. The cursor changes in a const method,
// so one reader must not be shared between threads.
std::optional<ValueView> MemberReader::Find(std::string_view member) const {
    size_t i = _next;
    if (i >= _object.Size() || _object.MemberName(i) != member) i = _object.IndexOf(member);
    if (i == _object.Size()) return std::nullopt;
    _next = i + 1;
    return _object.At(i);
}

std::string MemberReader::Where(std::string_view member) const {
    return std::string(_object.Name()) + "." + std::string(member);
}

// An absent member comes back empty, but one that is present with another type, null included,
// throws. Callers can therefore convert the result without checking again.
std::optional<ValueView> MemberReader::Primitive(std::string_view member, PrimitiveType type) const {
    const std::optional<ValueView> v = Find(member);
    // The substr drops the type name's seven-character prefix, so the message has the same form as
    // Describe.
    if (v && !v->IsPrimitive(type))
        throw FormatError(Where(member) + ": expected " + std::string(PrimitiveTypeName(type).substr(7)) + ", found " +
                          v->Describe());
    return v;
}

void MemberReader::Int32(std::string_view member, int32_t& out) const {
    if (const auto v = Primitive(member, PrimitiveType::Int32)) out = v->AsInt32();
}

void MemberReader::Bool(std::string_view member, bool& out) const {
    if (const auto v = Primitive(member, PrimitiveType::Boolean)) out = v->AsBool();
}

void MemberReader::Single(std::string_view member, float& out) const {
    if (const auto v = Primitive(member, PrimitiveType::Single)) out = v->AsSingle();
}

// Nothing means the member is null; absence is handled by the callers. The length is charged here,
// before they copy the text. The view points into the stream's bytes.
std::optional<std::string_view> MemberReader::TextOf(std::string_view member, const ValueView& v) const {
    if (v.IsNull()) return std::nullopt;
    if (v.GetKind() != ValueView::Kind::String)
        throw FormatError(Where(member) + ": expected String, found " + v.Describe());
    DecodeBudget::SpendText(v.Text().size(), member);
    return v.Text();
}

// Three outcomes: absent keeps the old value, null clears it, and text replaces it.
void MemberReader::OptionalString(std::string_view member, std::optional<std::string>& out) const {
    const std::optional<ValueView> v = Find(member);
    if (!v) return;
    if (const std::optional<std::string_view> text = TextOf(member, *v))
        out.emplace(*text);
    else
        out.reset();
}

void MemberReader::String(std::string_view member, std::string& out) const {
    const std::optional<ValueView> v = Find(member);
    if (!v) return;
    // A plain string cannot hold null, so null becomes empty text here.
    out = TextOf(member, *v).value_or(std::string_view());
}

// An enum arrives as a class object wrapping its number in value__. Any of the given names is
// accepted, but the error quotes the first, so the list must not be empty. The number is not
// checked against the enum's defined values; that is left to the caller.
void MemberReader::Enum(std::string_view member, std::initializer_list<std::string_view> enumNames,
                        int32_t& out) const {
    const std::optional<ValueView> v = Find(member);
    if (!v) return;
    const bool named = v->GetKind() == ValueView::Kind::Class &&
                       std::find(enumNames.begin(), enumNames.end(), v->Object().Name()) != enumNames.end();
    if (!named)
        throw FormatError(Where(member) + ": expected " + std::string(*enumNames.begin()) + ", found " +
                          v->Describe());
    const std::optional<ValueView> inner = v->Object().Find("value__");
    if (!inner || !inner->IsPrimitive(PrimitiveType::Int32))
        throw FormatError(Where(member) + ": the enum has no Int32 value__");
    out = inner->AsInt32();
}

}  // namespace platform::nrbf
