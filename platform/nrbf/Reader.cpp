/*
 * Turns parsed records into a tree of Value nodes by a depth-first walk that starts at the root
 * object. Read parses the bytes into Records, then TreeBuilder resolves the root, which resolves
 * the objects its slots refer to, and so on down. Two tables indexed by an object's place in the
 * record list steer the walk: one says whether the object is untouched, being built or finished,
 * the other keeps the finished value for reuse. Class layouts are converted on first use and
 * shared by objects with the same raw layout.
 */
#include "platform/nrbf/Reader.h"

#include <new>

#include "platform/nrbf/Records.h"

namespace platform::nrbf {
namespace reader_detail {

// Builds the value tree of parsed records from the root: every reference must name an object of the
// kind its declaration asks for, and the graph must have no cycle. Objects referenced from several
// places become one shared node.
class TreeBuilder {
public:
    explicit TreeBuilder(const Records& records)
        : _records(records), _states(records.Objects().size()), _results(records.Objects().size()) {}

    Value Run() { return Resolve(_records.Root(), 0); }

private:
    // Resolve moves an object from Unresolved to InProgress before it descends and to Done after
    // its value is built. Meeting InProgress again therefore means that the walk has come back to
    // an object still open above it.
    enum class State : uint8_t { Unresolved, InProgress, Done };

    const Records& _records;
    std::vector<State> _states;
    std::vector<Value> _results;
    // The tree's layout of each layout record, made once.
    FlatIds<const RawLayout*> _madeIds;
    std::vector<std::shared_ptr<const ClassLayout>> _made;

    MemberType Convert(const RawMemberType& t) const {
        MemberType m{t.binary, t.primitive, std::string(t.className), {}};
        if (t.binary == BinaryType::Class) m.library = _records.LibraryName(t.libraryId);
        return m;
    }

    std::shared_ptr<const ClassLayout> LayoutOf(const RawLayout& raw) {
        // Raw layouts are compared by address: objects read from ClassWithId records point at the
        // layout of an earlier object, so they end up with one ClassLayout.
        if (const uint32_t known = _madeIds.Find(&raw); known != FlatIds<const RawLayout*>::kAbsent) return _made[known];
        ClassLayout layout;
        layout.name = raw.name;
        if (!raw.system) layout.library = _records.LibraryName(raw.libraryId);
        if (layout.library == kSystemLibrary) layout.library.clear();
        layout.memberNames.assign(raw.memberNames.begin(), raw.memberNames.end());
        if (raw.typed) {
            for (const RawMemberType& t : raw.memberTypes) layout.memberTypes.push_back(Convert(t));
        } else {
            // An untyped layout lists names alone, so its members count as Object, the declaration
            // that accepts a target of whatever kind.
            layout.memberTypes.assign(raw.memberNames.size(), MemberType::Object());
        }
        auto made = std::make_shared<const ClassLayout>(std::move(layout));
        // The index is taken before push_back, so it is the place the new layout is about to get.
        _madeIds.Add(&raw, static_cast<uint32_t>(_made.size()));
        _made.push_back(made);
        return made;
    }

    Value Resolve(uint32_t place, uint32_t depth) {
        const RawObject& object = _records.Objects()[place];
        // A finished object is returned before the depth check, so the limit applies where an
        // object is first reached and not to later references to it.
        if (_states[place] == State::Done) return _results[place];
        if (_states[place] == State::InProgress)
            throw FormatError("object " + std::to_string(object.id) + " refers back to itself");
        if (depth > _records.Limits().maxDepth) throw FormatError("object graph nested too deeply");
        _states[place] = State::InProgress;
        Value result;
        switch (object.kind) {
            case RawObject::Kind::String: result = Value::String(std::string(object.text)); break;
            case RawObject::Kind::Class: {
                const RawLayout& raw = *object.layout;
                std::vector<Value> values;
                values.reserve(object.valueCount);
                for (size_t i = 0; i < object.valueCount; ++i) {
                    const RawMemberType* type = raw.typed ? &raw.memberTypes[i] : nullptr;
                    values.push_back(ResolveSlot(_records.Slot(object, i), type, depth, raw.name, raw.memberNames[i]));
                }
                result = Value::Object(std::make_shared<const ClassObject>(LayoutOf(raw), std::move(values), object.nested));
                break;
            }
            case RawObject::Kind::Array: {
                std::vector<Value> items;
                items.reserve(object.valueCount);
                for (size_t i = 0; i < object.valueCount; ++i)
                    items.push_back(ResolveSlot(_records.Slot(object, i), &object.element, depth, "array", "element"));
                result = Value::Array(std::make_shared<const ArrayObject>(Convert(object.element), std::move(items),
                                                                          object.shape, object.lengths,
                                                                          object.lowerBounds));
                break;
            }
        }
        _states[place] = State::Done;
        _results[place] = result;
        return result;
    }

    Value ResolveSlot(const RawValue& raw, const RawMemberType* type, uint32_t depth, std::string_view owner,
                      std::string_view member) {
        switch (raw.kind) {
            case RawValue::Kind::Null: return {};
            case RawValue::Kind::Primitive: {
                if (raw.primitive == PrimitiveType::Decimal) return Value::Decimal(std::string(raw.text));
                return Value::Primitive(raw.primitive, raw.raw);
            }
            case RawValue::Kind::Ref: break;
        }
        const RawObject& target = _records.Objects()[raw.target];
        // The check comes before the descent, so a mismatch is reported with the owner and member
        // that declared it. A null type stands for an untyped member and skips the check.
        if (type != nullptr && !Records::Fits(*type, target))
            throw FormatError(std::string(owner) + "." + std::string(member) + ": declared " + Records::Describe(*type) +
                              " but refers to " + Records::Describe(target));
        return Resolve(raw.target, depth + 1);
    }
};

}  // namespace reader_detail

Value Read(std::string_view bytes, const ReadLimits& limits) {
    const Records records(bytes, limits);
    // Records turns its own allocation failures into FormatError; this block does the same for the
    // tree, so running out of memory looks alike in both stages.
    try {
        return reader_detail::TreeBuilder(records).Run();
    } catch (const std::bad_alloc&) {
        throw FormatError("out of memory while reading");
    } catch (const std::length_error&) {
        throw FormatError("out of memory while reading");
    }
}

}  // namespace platform::nrbf
