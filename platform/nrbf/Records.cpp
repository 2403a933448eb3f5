/*
 * Parses the byte stream in one forward pass into flat lists: libraries, class layouts, objects,
 * and a pool of member and element values. Parser::Run checks the header, reads records until the
 * message end, then links references, which can point forward and so wait until the whole stream
 * is read. ReadClass and ReadArray call Slot for values that are records, and Slot calls back for
 * nested objects, so values gather on a shared stack and move to the pool when their object is
 * complete. Counts are held to limits before memory is reserved for them.
 */
#include "platform/nrbf/Records.h"

#include <limits>
#include <new>
#include <string>

namespace platform::nrbf {
namespace records_detail {

// Object ids to places in the object list.
using IdTable = FlatIds<int32_t>;

const char* RecordName(uint8_t r) {
    switch (static_cast<RecordType>(r)) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    return nullptr;
}

std::string DescribeRecord(uint8_t r) {
    const char* name = RecordName(r);
    return name != nullptr ? std::string(name) : "unknown record type " + std::to_string(r);
}

// Smallest number of bytes one raw primitive of this type takes.
size_t MinPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Boolean, Byte and SByte take one byte, Char takes one to three, and Decimal has at least
        // its length prefix, so one is a lower bound for them.
        default: return 1;
    }
}

}  // namespace records_detail

// Fills the lists of the Records it is given through references, and keeps for itself what parsing
// alone needs: the read position, the id table, the stack of pending values and the library ids to
// check. Library names are views into the input, so the bytes must outlive the Records.
class Records::Parser {
public:
    Parser(Records& out, std::string_view bytes)
        : _bytes(bytes),
          _limits(out._limits),
          _libraries(out._libraries),
          _layouts(out._layouts),
          _objects(out._objects),
          _pool(out._pool),
          _root(out._root) {}

    void Run() {
        if (_bytes.size() > _limits.maxBytes)
            throw FormatError("stream of " + std::to_string(_bytes.size()) + " bytes is larger than the limit");
        if (_bytes.empty()) throw FormatError("empty stream");
        const uint8_t first = Byte();
        if (first != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("the stream does not start with a header but with " + DescribeRecord(first));
        // The root is looked up by this id after the last record, since its own record can stand
        // anywhere in the stream.
        const int32_t rootId = Int32();
        Int32();  // header id
        const int32_t major = Int32();
        const int32_t minor = Int32();
        if (major != 1 || minor != 0)
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

        for (;;) {
            const size_t at = _pos;
            const uint8_t record = Byte();
            if (record == static_cast<uint8_t>(RecordType::MessageEnd)) break;
            if (record == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(record)) {
                // Fail reports the current position, so it is moved back to name the byte where
                // the unexpected record starts.
                _pos = at;
                Fail(DescribeRecord(record) + " where an object record or the message end was expected");
            }
            ReadObjectRecord(record, 0, false);
        }
        if (_pos != _bytes.size())
            Fail(std::to_string(_bytes.size() - _pos) + " bytes after the message end");

        LinkReferences();
        const uint32_t root = _ids.Find(rootId);
        if (root == IdTable::kAbsent) throw FormatError("the root object " + std::to_string(rootId) + " is missing");
        _root = root;
    }

private:
    using IdTable = records_detail::IdTable;
    static std::string DescribeRecord(uint8_t r) { return records_detail::DescribeRecord(r); }
    static size_t MinPrimitiveSize(PrimitiveType t) { return records_detail::MinPrimitiveSize(t); }

    std::string_view _bytes;
    const ReadLimits& _limits;
    std::vector<std::pair<int32_t, std::string_view>>& _libraries;
    std::deque<RawLayout>& _layouts;
    std::vector<RawObject>& _objects;
    std::vector<RawValue>& _pool;
    uint32_t& _root;
    size_t _pos = 0;
    uint64_t _values = 0;
    IdTable _ids;                    // object id -> place in _objects
    std::vector<RawValue> _pending;  // the values of the objects being read (nested records stack up here)
    // Checked by LinkReferences after the last record, so a library may be defined later than its
    // first use.
    std::vector<int32_t> _libraryUses;

    RawObject* FindObject(int32_t id) {
        const uint32_t place = _ids.Find(id);
        return place == IdTable::kAbsent ? nullptr : &_objects[place];
    }
    const std::string_view* FindLibrary(int32_t id) const {
        for (const auto& [libraryId, name] : _libraries)
            if (libraryId == id) return &name;
        return nullptr;
    }
    // Moves the values pending from `base` on into the pool as the members or elements of `object`.
    void Settle(int32_t id, size_t base) {
        // Nested objects settle first, so the values of one object lie side by side in the pool.
        // Say the pool is empty and an outer class has members a, an inner class with x and y, and
        // c. When the inner one settles, pending holds a, x, y with base 1, so the pool gets x, y
        // and pending shrinks to a. The outer one then settles a, the reference and c at
        // firstValue 2 with valueCount 3.
        RawObject& object = *FindObject(id);
        object.firstValue = static_cast<uint32_t>(_pool.size());
        object.valueCount = static_cast<uint32_t>(_pending.size() - base);
        _pool.insert(_pool.end(), _pending.begin() + static_cast<std::ptrdiff_t>(base), _pending.end());
        _pending.resize(base);
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw FormatError("at byte " + std::to_string(_pos) + ": " + message);
    }

    // --- Bytes ---

    void Need(size_t n) const {
        // _pos does not pass the end, so the subtraction cannot wrap, whereas _pos + n could for a
        // huge n.
        if (_bytes.size() - _pos < n) Fail("unexpected end of stream");
    }
    size_t Remaining() const { return _bytes.size() - _pos; }
    uint8_t Byte() {
        Need(1);
        return static_cast<uint8_t>(_bytes[_pos++]);
    }
    uint64_t Little(int n) {
        Need(static_cast<size_t>(n));
        uint64_t v = 0;
        // Lowest byte first: 2C 01 gives 0x012C, or 300. The inner cast to uint8_t stops a byte of
        // 0x80 or more from being sign-extended into the higher bits.
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_pos + i])) << (8 * i);
        _pos += static_cast<size_t>(n);
        return v;
    }
    int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }

    int32_t Count(const char* what, uint32_t limit) {
        const int32_t n = Int32();
        // The sign is tested before the cast below, which would turn -1 into 4294967295 and report
        // it as too large instead of negative.
        if (n < 0) Fail(std::string("negative ") + what);
        if (static_cast<uint32_t>(n) > limit) Fail(std::string(what) + " " + std::to_string(n) + " exceeds the limit");
        return n;
    }

    void Spend(uint64_t n) {
        // Callers charge a whole count before reading its values, so a short stream that announces
        // huge null runs stops here before memory is filled.
        _values += n;
        if (_values > _limits.maxValues) Fail("more values than the limit");
    }

    std::string_view Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = Byte();
            // Four bytes give 28 bits, so the fifth may add three more, up to 2147483647. The mask
            // also covers its high bit, so a sixth byte is refused. As a short case, AC 02 gives
            // 0x2C + (2 << 7) = 300.
            if (shift == 28 && (b & 0xF8) != 0) Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        Need(length);
        const std::string_view text = _bytes.substr(_pos, length);
        if (!IsValidUtf8(text)) Fail("text is not valid UTF-8");
        _pos += length;
        return text;
    }

    RawValue Primitive(PrimitiveType type) {
        RawValue v;
        v.kind = RawValue::Kind::Primitive;
        v.primitive = type;
        switch (type) {
            case PrimitiveType::Boolean: v.raw = Byte() != 0 ? 1 : 0; break;
            case PrimitiveType::Byte: v.raw = Byte(); break;
            // Signed types are widened with their sign, so the byte FE gives raw bits
            // FFFFFFFFFFFFFFFE, while unsigned types and Single leave the upper bits zero.
            // RecordWriter::Primitive writes the low bytes, which restores the ones read here.
            case PrimitiveType::SByte: v.raw = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(Byte()))); break;
            case PrimitiveType::Int16:
                v.raw = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(Little(2))));
                break;
            case PrimitiveType::UInt16: v.raw = Little(2); break;
            case PrimitiveType::Int32:
                v.raw = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(Little(4))));
                break;
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: v.raw = Little(4); break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: v.raw = Little(8); break;
            case PrimitiveType::Char: v.raw = Char(); break;
            case PrimitiveType::Decimal: {
                const std::string_view text = Text();
                if (!IsDecimalText(text)) Fail("'" + std::string(text) + "' is not a decimal number");
                v.text = text;
                break;
            }
            case PrimitiveType::Null:
            case PrimitiveType::String: Fail("primitive type " + std::to_string(static_cast<int>(type)) + " holds no value");
        }
        return v;
    }

    // One UTF-16 unit, written as UTF-8 (one to three bytes).
    char32_t Char() {
        const uint8_t c = Byte();
        if (c < 0x80) return c;
        size_t length = 0;
        // The first byte fixes the length. 80 to C1 cannot start a valid sequence, and F0 upwards
        // would at best start a four-byte one, which is more than one UTF-16 unit.
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3;
        else Fail("invalid Char");
        Need(length - 1);
        const std::string_view bytes = _bytes.substr(_pos - 1, length);
        if (!IsValidUtf8(bytes)) Fail("invalid Char");
        // The first byte gives its low five or four bits and each further byte adds six: E2 82 AC
        // goes 0x2, 0x82, 0x20AC.
        char32_t code = length == 2 ? (c & 0x1F) : (c & 0x0F);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<uint8_t>(bytes[k]) & 0x3F);
        _pos += length - 1;
        return code;
    }

    PrimitiveType PrimitiveTypeByte() {
        const uint8_t b = Byte();
        const auto type = static_cast<PrimitiveType>(b);
        if (b == 4 || b < 1 || b > 18 || !IsValuePrimitive(type)) Fail("invalid primitive type " + std::to_string(b));
        return type;
    }

    // --- Records ---

    static bool IsObjectRecord(uint8_t r) {
        // These are the records that add an entry to the object list. References, nulls and typed
        // primitives are left out: they can fill a slot but have no id of their own.
        switch (static_cast<RecordType>(r)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    void ReadLibrary() {
        const int32_t id = Int32();
        const std::string_view name = Text();
        if (FindLibrary(id) != nullptr) Fail("library id " + std::to_string(id) + " defined twice");
        _libraries.emplace_back(id, name);
    }

    // The reference stays good until the next object is made.
    RawObject& NewObject(int32_t id, RawObject::Kind kind, bool nested) {
        if (id == 0) Fail("object id 0");
        if (_ids.Find(id) != IdTable::kAbsent) Fail("object id " + std::to_string(id) + " defined twice");
        if (_objects.empty()) {
            // Room for the objects of a typical stream (some 30 bytes each); more grow the lists.
            const size_t guess = std::min<size_t>(Remaining() / 32 + 4, 1u << 14);
            // With 32,000 bytes left this reserves 1,004 objects and 2,008 pool values. The cap of
            // 16,384 objects keeps a large input from claiming memory by its size alone.
            _objects.reserve(guess);
            _ids.Reserve(guess);
            _pool.reserve(guess * 2);
        }
        // The id is registered before the object's contents are read, so a nested record that
        // reuses it is refused as a duplicate.
        _ids.Add(id, static_cast<uint32_t>(_objects.size()));
        RawObject& object = _objects.emplace_back();
        object.id = id;
        object.kind = kind;
        object.nested = nested;
        return object;
    }

    // Reads an object record whose type byte was just read; returns its id.
    int32_t ReadObjectRecord(uint8_t record, uint32_t depth, bool nested) {
        // Nesting here is recursion through Slot and ReadClass or ReadArray, so this limit also
        // bounds the call stack. Top-level records are at depth 0, and a depth equal to maxDepth
        // is still accepted.
        if (depth > _limits.maxDepth) Fail("records nested too deeply");
        switch (static_cast<RecordType>(record)) {
            case RecordType::BinaryObjectString: {
                const int32_t id = Int32();
                RawObject& o = NewObject(id, RawObject::Kind::String, nested);
                o.text = Text();
                return id;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ReadClass(static_cast<RecordType>(record), depth, nested);
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ReadArray(static_cast<RecordType>(record), depth, nested);
            default: Fail(DescribeRecord(record) + " is not an object record");
        }
    }

    RawMemberType TypeInfo(BinaryType binary) {
        RawMemberType t;
        t.binary = binary;
        switch (binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: t.primitive = PrimitiveTypeByte(); break;
            case BinaryType::SystemClass: t.className = Text(); break;
            case BinaryType::Class:
                t.className = Text();
                t.libraryId = Int32();
                _libraryUses.push_back(t.libraryId);
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: break;
        }
        return t;
    }

    BinaryType BinaryTypeByte() {
        const uint8_t b = Byte();
        if (b > 7) Fail("invalid binary type " + std::to_string(b));
        return static_cast<BinaryType>(b);
    }

    int32_t ReadClass(RecordType record, uint32_t depth, bool nested) {
        const int32_t id = Int32();
        const RawLayout* layout = nullptr;
        if (record == RecordType::ClassWithId) {
            // This id names an earlier object whose layout is reused. That object can itself come
            // from a ClassWithId record, since it carries the same layout pointer.
            const int32_t metadataId = Int32();
            const RawObject* found = FindObject(metadataId);
            if (found == nullptr || found->kind != RawObject::Kind::Class)
                Fail("ClassWithId refers to unknown class " + std::to_string(metadataId));
            layout = found->layout;
        } else {
            // A deque does not move its elements when it grows at the end, so objects can keep
            // pointers to their layouts.
            RawLayout& made = _layouts.emplace_back();
            layout = &made;
            made.name = Text();
            const int32_t count = Count("member count", _limits.maxMembers);
            // A name takes at least its one length byte, so a count above the bytes left cannot be
            // met; this stops it before memory is reserved.
            if (static_cast<size_t>(count) > Remaining()) Fail("member count larger than the stream");
            made.memberNames.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) made.memberNames.push_back(Text());
            made.typed = record == RecordType::SystemClassWithMembersAndTypes ||
                            record == RecordType::ClassWithMembersAndTypes;
            if (made.typed) {
                std::vector<BinaryType> binaries;
                binaries.reserve(static_cast<size_t>(count));
                // The stream holds the type bytes of all members first and their details after, so
                // the first pass has to keep the types for the second.
                for (int32_t i = 0; i < count; ++i) binaries.push_back(BinaryTypeByte());
                made.memberTypes.reserve(static_cast<size_t>(count));
                for (BinaryType b : binaries) made.memberTypes.push_back(TypeInfo(b));
            }
            made.system = record == RecordType::SystemClassWithMembers ||
                             record == RecordType::SystemClassWithMembersAndTypes;
            if (!made.system) {
                made.libraryId = Int32();
                _libraryUses.push_back(made.libraryId);
            }
        }
        RawObject& object = NewObject(id, RawObject::Kind::Class, nested);
        // Set before the members are read, because a nested ClassWithId record may name this very
        // object. The local layout pointer is used from here on, as nested objects can move the
        // object list.
        object.layout = layout;

        const size_t count = layout->memberNames.size();
        Spend(count);
        const size_t base = _pending.size();
        std::vector<RawValue>& values = _pending;
        uint32_t nulls = 0;
        for (size_t i = 0; i < count; ++i) {
            const RawMemberType* type = layout->typed ? &layout->memberTypes[i] : nullptr;
            // A null run covers several members. With 5 members and a run of 3 at i = 1, Slot
            // returns the first null and sets nulls to 2; members 2 and 3 are filled here without
            // reading, and member 4 reads a record again.
            if (nulls > 0) {
                if (type != nullptr && type->binary == BinaryType::Primitive)
                    Fail("null for primitive member " + std::string(layout->memberNames[i]) + " of " +
                         std::string(layout->name));
                --nulls;
                values.emplace_back();
                continue;
            }
            // A member declared primitive is stored as bare bytes with no record type in front, so
            // it must not go through Slot.
            if (type != nullptr && type->binary == BinaryType::Primitive) {
                values.push_back(Primitive(type->primitive));
                continue;
            }
            // Slot may read nested records, which add to the pending values: take its result first.
            const RawValue v = Slot(type, depth, &nulls, static_cast<uint32_t>(count - i));
            values.push_back(v);
        }
        if (nulls > 0) Fail("null run longer than the members of " + std::string(layout->name));
        // The object list may have grown while members were read: Settle looks the object up again.
        Settle(id, base);
        return id;
    }

    // One record in a member or element position (libraries before it are taken in passing). A run of
    // nulls sets *nulls to the count of further nulls; `room` is how many positions are left.
    RawValue Slot(const RawMemberType* type, uint32_t depth, uint32_t* nulls, uint32_t room) {
        // The loop repeats after a library record only; the other cases return or throw.
        for (;;) {
            const uint8_t record = Byte();
            RawValue v;
            switch (static_cast<RecordType>(record)) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return v;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // The two null records differ in the width of their count, one byte or a
                    // 32-bit number. Both are held to `room`, so a run cannot spill past the
                    // object it starts in.
                    const uint32_t count = record == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                                               ? Byte()
                                               : static_cast<uint32_t>(Count("null count", room));
                    if (count == 0 || count > room) Fail("null run of " + std::to_string(count) + " does not fit");
                    *nulls = count - 1;
                    return v;
                }
                case RecordType::MemberReference:
                    v.kind = RawValue::Kind::Ref;
                    v.ref = Int32();
                    return v;
                case RecordType::MemberPrimitiveTyped: {
                    // A value with its own type byte belongs where the declaration leaves the type
                    // open: an Object or an untyped member.
                    if (type != nullptr && type->binary != BinaryType::Object)
                        Fail("a primitive value where " + Records::Describe(*type) + " is declared");
                    return Primitive(PrimitiveTypeByte());
                }
                default:
                    if (!IsObjectRecord(record)) Fail(DescribeRecord(record) + " in a member or element position");
                    v.kind = RawValue::Kind::Ref;
                    // A nested object is stored like a reference to it, so LinkReferences treats
                    // both alike. Whether its kind fits the declaration is not tested here;
                    // TreeBuilder does that with Fits.
                    v.ref = ReadObjectRecord(record, depth + 1, true);
                    return v;
            }
        }
    }

    int32_t ReadArray(RecordType record, uint32_t depth, bool nested) {
        const int32_t id = Int32();
        RawObject& created = NewObject(id, RawObject::Kind::Array, nested);
        RawMemberType element;
        BinaryArrayType shape = BinaryArrayType::Single;
        std::vector<int32_t> lengths;
        std::vector<int32_t> lowerBounds;
        uint64_t count = 0;
        switch (record) {
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                count = static_cast<uint64_t>(Count("array length", _limits.maxArrayLength));
                lengths.push_back(static_cast<int32_t>(count));
                if (record == RecordType::ArraySinglePrimitive) {
                    element.binary = BinaryType::Primitive;
                    element.primitive = PrimitiveTypeByte();
                } else {
                    element.binary = record == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                }
                break;
            }
            default: {
                const uint8_t s = Byte();
                if (s > 5) Fail("invalid array shape " + std::to_string(s));
                shape = static_cast<BinaryArrayType>(s);
                const int32_t rank = Count("array rank", 32);
                if (rank == 0) Fail("array of rank 0");
                const bool single = shape == BinaryArrayType::Single || shape == BinaryArrayType::SingleOffset ||
                                    shape == BinaryArrayType::Jagged || shape == BinaryArrayType::JaggedOffset;
                if (single && rank != 1) Fail("a single or jagged array of rank " + std::to_string(rank));
                count = 1;
                for (int32_t i = 0; i < rank; ++i) {
                    const int32_t length = Count("array length", _limits.maxArrayLength);
                    lengths.push_back(length);
                    // The limit is tested after each factor, so the 64-bit product stays clear of
                    // overflow. Lengths 3 and 4 give 12 elements, read as one flat run; a zero
                    // length makes the array empty.
                    count *= static_cast<uint64_t>(length);
                    if (count > _limits.maxArrayLength) Fail("array larger than the limit");
                }
                if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
                    shape == BinaryArrayType::RectangularOffset)
                    for (int32_t i = 0; i < rank; ++i) lowerBounds.push_back(Int32());
                element = TypeInfo(BinaryTypeByte());
                break;
            }
        }
        // The reference from NewObject is used up before the elements are read, since a nested
        // object among them can move the object list.
        created.element = element;
        created.shape = shape;
        created.lengths = std::move(lengths);
        created.lowerBounds = std::move(lowerBounds);

        Spend(count);
        const size_t base = _pending.size();
        std::vector<RawValue>& items = _pending;
        if (element.binary == BinaryType::Primitive) {
            // Primitive elements cannot be covered by null runs, so the bytes left bound their
            // number: 1000 Int32 elements need 4000 bytes. Testing first keeps a false length from
            // reserving memory.
            if (count * MinPrimitiveSize(element.primitive) > Remaining()) Fail("array longer than the stream");
            items.reserve(base + static_cast<size_t>(count));
            for (uint64_t i = 0; i < count; ++i) items.push_back(Primitive(element.primitive));
        } else {
            // A null run can stand for a million elements in five bytes, so the count is not
            // compared with the stream here. The reserve is capped by the bytes left, and the
            // vector grows if nulls need more.
            items.reserve(base + static_cast<size_t>(std::min<uint64_t>(count, Remaining())));
            uint32_t nulls = 0;
            for (uint64_t i = 0; i < count; ++i) {
                if (nulls > 0) {
                    --nulls;
                    items.emplace_back();
                    continue;
                }
                const RawValue v = Slot(&element, depth, &nulls, static_cast<uint32_t>(count - i));
                items.push_back(v);
            }
        }
        Settle(id, base);
        return id;
    }

    // Every reference gets the place of the object it names; every library named must exist.
    void LinkReferences() {
        for (RawValue& v : _pool) {
            if (v.kind != RawValue::Kind::Ref) continue;
            // References are held by id until now; the place found is an index into the object
            // list, which TreeBuilder uses directly.
            const uint32_t place = _ids.Find(v.ref);
            if (place == IdTable::kAbsent) throw FormatError("reference to missing object " + std::to_string(v.ref));
            v.target = place;
        }
        // This covers the libraries of member and element types as well, so LibraryName finds an
        // entry for the ids that layouts and types carry.
        for (int32_t id : _libraryUses)
            if (FindLibrary(id) == nullptr) throw FormatError("reference to missing library " + std::to_string(id));
    }
};

// _limits is set before the parser runs, as Parser reads the limits through this object. A parse
// that throws leaves no Records behind.
Records::Records(std::string_view bytes, const ReadLimits& limits) : _limits(limits) {
    try {
        Parser(*this, bytes).Run();
    } catch (const std::bad_alloc&) {
        throw FormatError("out of memory while reading");
    } catch (const std::length_error&) {
        throw FormatError("out of memory while reading");
    }
}

std::string_view Records::LibraryName(int32_t id) const {
    for (const auto& [libraryId, name] : _libraries)
        if (libraryId == id) return name;
    return {};
}

bool Records::Fits(const RawMemberType& type, const RawObject& o) {
    switch (type.binary) {
        case BinaryType::Object: return true;
        case BinaryType::String: return o.kind == RawObject::Kind::String;
        case BinaryType::SystemClass:
        // A class name can stand for an array type too, so arrays are accepted, and the name is
        // not compared.
        case BinaryType::Class: return o.kind != RawObject::Kind::String;
        case BinaryType::ObjectArray:
            // The element declaration must match exactly: a String array does not fit ObjectArray.
            return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::Object;
        case BinaryType::StringArray:
            return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::String;
        case BinaryType::PrimitiveArray:
            return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::Primitive &&
                   o.element.primitive == type.primitive;
        // Primitive members hold their value in place and do not refer to objects.
        case BinaryType::Primitive: return false;
    }
    return false;
}

std::string Records::Describe(const RawMemberType& t) {
    // The library is left empty because a static function has no library list to look the id up
    // in.
    const MemberType m{t.binary, t.primitive, std::string(t.className), {}};
    return m.Describe();
}

std::string Records::Describe(const RawObject& o) {
    switch (o.kind) {
        case RawObject::Kind::String: return "a string";
        case RawObject::Kind::Class: return std::string(o.layout->name);
        case RawObject::Kind::Array: return "an array";
    }
    return "?";
}

}  // namespace platform::nrbf
