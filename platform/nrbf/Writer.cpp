/*
 * Walks a Value tree and emits it as NRBF records through the RecordWriter base, checking values
 * against their declared types on the way. Run writes the root; class and array records hand their
 * members and elements to WriteSlot, which writes nulls, primitives, strings and value types in
 * place. Other objects and arrays go through WriteReference, which queues their records with
 * Defer, so a long chain of references does not deepen the call stack. The table _objects ties
 * addresses to stream ids for the whole run, and Write makes a fresh writer for each call.
 */
#include "platform/nrbf/Writer.h"

#include <limits>

#include "platform/nrbf/FlatIds.h"
#include "platform/nrbf/RecordWriter.h"

namespace platform::nrbf {
namespace writer_detail {

// Deepest nesting of inline value types the writer follows (our records nest a handful of levels).
constexpr int kMaxWriteDepth = 256;

// Names a member or an element for a message; spelled out only when there is one to write.
struct Where {
    const ClassLayout* layout = nullptr;  // a member of this class,
    size_t member = 0;
    const MemberType* element = nullptr;  // or an element of an array of these
    // One of the two pointers must be set: with no layout, `element` is followed unchecked. When
    // both are there, the layout wins.
    [[nodiscard]] std::string Text() const {
        return layout != nullptr ? layout->name + "." + layout->memberNames[member] : element->Describe() + " array";
    }
};

// Object counts because a slot declared as plain object can hold a class instance too. WriteSlot
// also starts from this answer for arrays.
bool IsDeclaredAsClass(BinaryType b) {
    return b == BinaryType::Object || b == BinaryType::SystemClass || b == BinaryType::Class;
}

// The tree's objects and arrays, each written once (the tree outlives the run, so the writer keeps plain
// pointers into it).
class TreeWriter : public RecordWriter {
public:
    // Null and primitive roots are refused before Begin, so nothing has been written when that
    // error is thrown.
    std::string Run(const Value& root) {
        if (root.GetKind() != Value::Kind::Class && root.GetKind() != Value::Kind::Array &&
            root.GetKind() != Value::Kind::String)
            throw WriteError("the root must be an object, an array or a string, not " + root.Describe());
        const int32_t rootId = _out.Begin();
        switch (root.GetKind()) {
            case Value::Kind::String: _out.StringRecord(rootId, root.Text()); break;
            case Value::Kind::Class:
                // Registered before its members are written: a member that points back at the root
                // then finds this id and becomes a reference, not a second record.
                _objects.Add(root.GetObject().get(), static_cast<uint32_t>(rootId));
                WriteClassRecord(*root.GetObject(), rootId, 0);
                break;
            default:
                _objects.Add(root.GetArray().get(), static_cast<uint32_t>(rootId));
                WriteArrayRecord(*root.GetArray(), rootId);
                break;
        }
        return _out.Finish();
    }

private:
    RecordWriter& _out = *this;
    // Keyed by address, so equal but separate objects get separate records. Inline value types and
    // strings are not entered here.
    FlatIds<const void*> _objects;

    // The signature is the one Defer expects. `what` is the key WriteReference was given, so the
    // cast holds only while WriteSlot pairs class keys with this function and array keys with the
    // next. Depth restarts at 0 because a deferred record is not nested in the one that refers to
    // it.
    static void WriteDeferredClass(RecordWriter& writer, const void* what, const void*, int32_t id) {
        static_cast<TreeWriter&>(writer).WriteClassRecord(*static_cast<const ClassObject*>(what), id, 0);
    }
    static void WriteDeferredArray(RecordWriter& writer, const void* what, const void*, int32_t id) {
        static_cast<TreeWriter&>(writer).WriteArrayRecord(*static_cast<const ArrayObject*>(what), id);
    }

    void WriteClassRecord(const ClassObject& object, int32_t id, int depth) {
        // Depth grows only for a value type inside another record: 256 is still written, 257
        // throws.
        if (depth > kMaxWriteDepth) throw WriteError("objects nested too deeply at " + object.Name());
        const ClassLayout& layout = object.Layout();
        // The loop indexes Values() by position in memberNames, so the counts must agree before
        // the head goes out.
        if (layout.memberNames.size() != object.Values().size())
            throw WriteError(layout.name + ": member names, types and values differ in number");
        _out.ClassHead(layout, id);
        for (size_t i = 0; i < layout.memberNames.size(); ++i)
            WriteSlot(layout.memberTypes[i], object.Values()[i], depth, Where{&layout, i, nullptr});
    }

    void WritePrimitive(const Value& v, const Where& where) {
        // A false result means the value could not be encoded; here it becomes an error that names
        // the slot.
        if (!_out.Primitive(v.GetPrimitiveType(), v.Raw(), v.Text()))
            throw WriteError(where.Text() + ": " + v.Describe() + " value that cannot be written");
    }

    // One member or element: raw bytes for a declared primitive, a record otherwise.
    void WriteSlot(const MemberType& type, const Value& value, int depth, const Where& where) {
        if (type.binary == BinaryType::Primitive) {
            // A declared primitive is written without a type tag, since the reader knows the type
            // from the class or array head. The type must therefore match exactly: other widths
            // would shift everything read after it.
            if (!value.IsPrimitive(type.primitive))
                throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
            WritePrimitive(value, where);
            return;
        }
        switch (value.GetKind()) {
            // Null fits every declaration except a primitive one, which was dealt with above.
            case Value::Kind::Null: _out.Null(); return;
            case Value::Kind::Primitive:
                // Only a slot declared as plain object can hold a boxed primitive. The head does
                // not tell its type, so the value carries a record tag and a type byte of its own.
                if (type.binary != BinaryType::Object)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                _out.Byte(RecordType::MemberPrimitiveTyped);
                _out.Byte(static_cast<uint8_t>(value.GetPrimitiveType()));
                WritePrimitive(value, where);
                return;
            case Value::Kind::String:
                if (type.binary != BinaryType::String && type.binary != BinaryType::Object)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds a string");
                _out.String(value.Text());
                return;
            case Value::Kind::Class: {
                if (!IsDeclaredAsClass(type.binary))
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                const ClassObject& object = *value.GetObject();
                if (object.IsValueType()) {
                    // The record stands inside its parent's, under a fresh id that is not kept in
                    // _objects; the same value type held in two slots is written twice.
                    WriteClassRecord(object, _out.NewId(), depth + 1);
                    return;
                }
                WriteReference(&object, WriteDeferredClass);
                return;
            }
            case Value::Kind::Array: {
                const ArrayObject& array = *value.GetArray();
                // Slots declared as an object or a class take arrays of every element type here.
                // The array declarations then replace this answer with a check of the element, so
                // a slot for Int32 arrays refuses a Single array; a String slot keeps false.
                bool fits = IsDeclaredAsClass(type.binary);
                if (type.binary == BinaryType::ObjectArray) fits = array.Element().binary == BinaryType::Object;
                if (type.binary == BinaryType::StringArray) fits = array.Element().binary == BinaryType::String;
                if (type.binary == BinaryType::PrimitiveArray)
                    fits = array.Element().binary == BinaryType::Primitive &&
                           array.Element().primitive == type.primitive;
                if (!fits)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                WriteReference(&array, WriteDeferredArray);
                return;
            }
        }
    }

    void WriteReference(const void* key, RecordWriter::Deferred write) {
        if (const uint32_t found = _objects.Find(key); found != FlatIds<const void*>::kAbsent) {
            _out.Reference(static_cast<int32_t>(found));
            return;
        }
        // The id is stored at once, while the record itself is still to come, so later uses and
        // cycles resolve to it.
        _objects.Add(key, static_cast<uint32_t>(_out.Defer(write, key)));
    }

    void WriteArrayRecord(const ArrayObject& array, int32_t id) {
        const MemberType& element = array.Element();
        // The limit is checked after each factor, so the product stays below 2^31 before the next
        // multiplication and cannot overflow 64 bits. Lengths {3, 4} give 12; {70000, 70000} give
        // 4,900,000,000 and are refused.
        uint64_t count = 1;
        for (int32_t length : array.Lengths()) {
            if (length < 0) throw WriteError("array with a negative length");
            count *= static_cast<uint64_t>(length);
            if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw WriteError("array too large");
        }
        // Without lengths the count would stay 1 and match an array of one item, hence the
        // separate test.
        if (array.Lengths().empty() || count != array.Items().size())
            throw WriteError("array lengths do not match its " + std::to_string(array.Items().size()) + " items");
        const Where where{nullptr, 0, &element};
        _out.ArrayHead(element, id, array.Shape(), array.Lengths(), array.LowerBounds());
        const auto& items = array.Items();
        // Primitive elements are bare values with no record around them, so null runs cannot be
        // used here.
        if (element.binary == BinaryType::Primitive) {
            for (const Value& item : items) WriteSlot(element, item, 0, where);
            return;
        }
        for (size_t i = 0; i < items.size();) {
            if (!items[i].IsNull()) {
                WriteSlot(element, items[i], 0, where);
                ++i;
                continue;
            }
            // Neighbouring nulls go out as one run: for {null, null, null, x} this writes Nulls(3)
            // and goes on at index 3. The run is at least 1, so the loop moves on.
            size_t run = 0;
            while (i + run < items.size() && items[i + run].IsNull()) ++run;
            _out.Nulls(run);
            i += run;
        }
    }
};

}  // namespace writer_detail

std::string Write(const Value& root) { return writer_detail::TreeWriter().Run(root); }

}  // namespace platform::nrbf
