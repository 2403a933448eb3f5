#include "platform/nrbf/Reader.h"

#include <deque>
#include <limits>
#include <new>

#include "platform/nrbf/FlatIds.h"

namespace platform::nrbf {
namespace {

// The parse keeps texts as views of the stream (checked as UTF-8 when read) and every member and
// element in one pool; only the value tree handed out owns copies.

// A member or element as parsed, before references are resolved.
struct RawValue {
    enum class Kind : uint8_t { Null, Primitive, Ref };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    int32_t ref = 0;
    uint64_t raw = 0;
    std::string_view text;  // Decimal
};

// A member type as parsed: class types name their library by id until the end of the stream.
struct RawMemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
    int32_t libraryId = 0;
};

struct RawLayout {
    std::string_view name;
    bool system = true;
    int32_t libraryId = 0;
    bool typed = true;  // the record carried member types
    std::vector<std::string_view> memberNames;
    std::vector<RawMemberType> memberTypes;
    std::shared_ptr<const ClassLayout> resolved;
};

struct RawObject {
    enum class Kind : uint8_t { String, Class, Array };
    enum class State : uint8_t { Unresolved, InProgress, Done };
    int32_t id = 0;
    Kind kind = Kind::String;
    bool nested = false;  // written inline where it is used: a value type
    State state = State::Unresolved;
    std::string_view text;
    RawLayout* layout = nullptr;
    // Its members or elements: a range of the reader's pool.
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
    // Arrays.
    RawMemberType element;
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    // Resolution.
    Value result;
};

// Object ids to places in the reader's object list.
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
        default: return 1;
    }
}

class StreamReader {
public:
    StreamReader(std::string_view bytes, const ReadLimits& limits) : _bytes(bytes), _limits(limits) {}

    Value Run() {
        if (_bytes.size() > _limits.maxBytes)
            throw FormatError("stream of " + std::to_string(_bytes.size()) + " bytes is larger than the limit");
        if (_bytes.empty()) throw FormatError("empty stream");
        const uint8_t first = Byte();
        if (first != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("the stream does not start with a header but with " + DescribeRecord(first));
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
                _pos = at;
                Fail(DescribeRecord(record) + " where an object record or the message end was expected");
            }
            ReadObjectRecord(record, 0, false);
        }
        if (_pos != _bytes.size())
            Fail(std::to_string(_bytes.size() - _pos) + " bytes after the message end");

        CheckReferences();
        RawObject* root = FindObject(rootId);
        if (root == nullptr) throw FormatError("the root object " + std::to_string(rootId) + " is missing");
        return Resolve(*root, rootId, 0);
    }

private:
    std::string_view _bytes;
    const ReadLimits& _limits;
    size_t _pos = 0;
    uint64_t _values = 0;
    std::vector<std::pair<int32_t, std::string_view>> _libraries;
    std::deque<RawLayout> _layouts;
    std::vector<RawObject> _objects;  // in stream order
    IdTable _ids;                     // object id -> place in _objects
    std::vector<RawValue> _pool;      // the members and elements of every object, object by object
    std::vector<RawValue> _pending;   // those of the objects being read (nested records stack up here)
    std::vector<int32_t> _references;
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
    std::string_view LibraryName(int32_t id) const { return *FindLibrary(id); }
    // Moves the values pending from `base` on into the pool as the members or elements of `object`.
    void Settle(int32_t id, size_t base) {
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
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(_bytes[_pos + i])) << (8 * i);
        _pos += static_cast<size_t>(n);
        return v;
    }
    int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }

    int32_t Count(const char* what, uint32_t limit) {
        const int32_t n = Int32();
        if (n < 0) Fail(std::string("negative ") + what);
        if (static_cast<uint32_t>(n) > limit) Fail(std::string(what) + " " + std::to_string(n) + " exceeds the limit");
        return n;
    }

    void Spend(uint64_t n) {
        _values += n;
        if (_values > _limits.maxValues) Fail("more values than the limit");
    }

    std::string_view Text() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = Byte();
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
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c >= 0xE0 && c <= 0xEF) length = 3;
        else Fail("invalid Char");
        Need(length - 1);
        const std::string_view bytes = _bytes.substr(_pos - 1, length);
        if (!IsValidUtf8(bytes)) Fail("invalid Char");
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
            _objects.reserve(guess);
            _ids.Reserve(guess);
            _pool.reserve(guess * 2);
        }
        _ids.Add(id, static_cast<uint32_t>(_objects.size()));
        RawObject& object = _objects.emplace_back();
        object.id = id;
        object.kind = kind;
        object.nested = nested;
        return object;
    }

    // Reads an object record whose type byte was just read; returns its id.
    int32_t ReadObjectRecord(uint8_t record, uint32_t depth, bool nested) {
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
        RawLayout* layout = nullptr;
        if (record == RecordType::ClassWithId) {
            const int32_t metadataId = Int32();
            const RawObject* found = FindObject(metadataId);
            if (found == nullptr || found->kind != RawObject::Kind::Class)
                Fail("ClassWithId refers to unknown class " + std::to_string(metadataId));
            layout = found->layout;
        } else {
            layout = &_layouts.emplace_back();
            layout->name = Text();
            const int32_t count = Count("member count", _limits.maxMembers);
            if (static_cast<size_t>(count) > Remaining()) Fail("member count larger than the stream");
            layout->memberNames.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) layout->memberNames.push_back(Text());
            layout->typed = record == RecordType::SystemClassWithMembersAndTypes ||
                            record == RecordType::ClassWithMembersAndTypes;
            if (layout->typed) {
                std::vector<BinaryType> binaries;
                binaries.reserve(static_cast<size_t>(count));
                for (int32_t i = 0; i < count; ++i) binaries.push_back(BinaryTypeByte());
                layout->memberTypes.reserve(static_cast<size_t>(count));
                for (BinaryType b : binaries) layout->memberTypes.push_back(TypeInfo(b));
            }
            layout->system = record == RecordType::SystemClassWithMembers ||
                             record == RecordType::SystemClassWithMembersAndTypes;
            if (!layout->system) {
                layout->libraryId = Int32();
                _libraryUses.push_back(layout->libraryId);
            }
        }
        RawObject& object = NewObject(id, RawObject::Kind::Class, nested);
        object.layout = layout;

        const size_t count = layout->memberNames.size();
        Spend(count);
        const size_t base = _pending.size();
        std::vector<RawValue>& values = _pending;
        uint32_t nulls = 0;
        for (size_t i = 0; i < count; ++i) {
            const RawMemberType* type = layout->typed ? &layout->memberTypes[i] : nullptr;
            if (nulls > 0) {
                if (type != nullptr && type->binary == BinaryType::Primitive)
                    Fail("null for primitive member " + std::string(layout->memberNames[i]) + " of " +
                         std::string(layout->name));
                --nulls;
                values.emplace_back();
                continue;
            }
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
        for (;;) {
            const uint8_t record = Byte();
            RawValue v;
            switch (static_cast<RecordType>(record)) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return v;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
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
                    _references.push_back(v.ref);
                    return v;
                case RecordType::MemberPrimitiveTyped: {
                    if (type != nullptr && type->binary != BinaryType::Object)
                        Fail("a primitive value where " + DescribeDeclared(*type) + " is declared");
                    return Primitive(PrimitiveTypeByte());
                }
                default:
                    if (!IsObjectRecord(record)) Fail(DescribeRecord(record) + " in a member or element position");
                    v.kind = RawValue::Kind::Ref;
                    v.ref = ReadObjectRecord(record, depth + 1, true);
                    return v;
            }
        }
    }

    static std::string DescribeDeclared(const RawMemberType& t) {
        MemberType m{t.binary, t.primitive, std::string(t.className), {}};
        return m.Describe();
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
        created.element = element;
        created.shape = shape;
        created.lengths = std::move(lengths);
        created.lowerBounds = std::move(lowerBounds);

        Spend(count);
        const size_t base = _pending.size();
        std::vector<RawValue>& items = _pending;
        if (element.binary == BinaryType::Primitive) {
            if (count * MinPrimitiveSize(element.primitive) > Remaining()) Fail("array longer than the stream");
            items.reserve(base + static_cast<size_t>(count));
            for (uint64_t i = 0; i < count; ++i) items.push_back(Primitive(element.primitive));
        } else {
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

    void CheckReferences() const {
        for (int32_t id : _references)
            if (_ids.Find(id) == IdTable::kAbsent)
                throw FormatError("reference to missing object " + std::to_string(id));
        for (int32_t id : _libraryUses)
            if (FindLibrary(id) == nullptr) throw FormatError("reference to missing library " + std::to_string(id));
    }

    // --- Resolution ---

    MemberType Convert(const RawMemberType& t) const {
        MemberType m{t.binary, t.primitive, std::string(t.className), {}};
        if (t.binary == BinaryType::Class) m.library = LibraryName(t.libraryId);
        return m;
    }

    const std::shared_ptr<const ClassLayout>& LayoutOf(RawLayout& raw) const {
        if (!raw.resolved) {
            ClassLayout layout;
            layout.name = raw.name;
            if (!raw.system) layout.library = LibraryName(raw.libraryId);
            if (layout.library == kSystemLibrary) layout.library.clear();
            layout.memberNames.assign(raw.memberNames.begin(), raw.memberNames.end());
            if (raw.typed) {
                for (const RawMemberType& t : raw.memberTypes) layout.memberTypes.push_back(Convert(t));
            } else {
                layout.memberTypes.assign(raw.memberNames.size(), MemberType::Object());
            }
            raw.resolved = std::make_shared<const ClassLayout>(std::move(layout));
        }
        return raw.resolved;
    }

    Value Resolve(RawObject& object, int32_t id, uint32_t depth) {
        if (object.state == RawObject::State::Done) return object.result;
        if (object.state == RawObject::State::InProgress)
            throw FormatError("object " + std::to_string(id) + " refers back to itself");
        if (depth > _limits.maxDepth) throw FormatError("object graph nested too deeply");
        object.state = RawObject::State::InProgress;
        Value result;
        switch (object.kind) {
            case RawObject::Kind::String: result = Value::String(std::string(object.text)); break;
            case RawObject::Kind::Class: {
                RawLayout& raw = *object.layout;
                std::vector<Value> values;
                values.reserve(object.valueCount);
                for (size_t i = 0; i < object.valueCount; ++i) {
                    const RawMemberType* type = raw.typed ? &raw.memberTypes[i] : nullptr;
                    values.push_back(ResolveSlot(_pool[object.firstValue + i], type, depth, raw.name,
                                                 raw.memberNames[i]));
                }
                result = Value::Object(std::make_shared<const ClassObject>(LayoutOf(raw), std::move(values), object.nested));
                break;
            }
            case RawObject::Kind::Array: {
                std::vector<Value> items;
                items.reserve(object.valueCount);
                for (size_t i = 0; i < object.valueCount; ++i)
                    items.push_back(ResolveSlot(_pool[object.firstValue + i], &object.element, depth, "array", "element"));
                result = Value::Array(std::make_shared<const ArrayObject>(Convert(object.element), std::move(items),
                                                                          object.shape, object.lengths,
                                                                          object.lowerBounds));
                break;
            }
        }
        object.state = RawObject::State::Done;
        object.result = result;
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
        RawObject* found = FindObject(raw.ref);
        if (found == nullptr) throw FormatError("reference to missing object " + std::to_string(raw.ref));
        RawObject& target = *found;
        if (type != nullptr && !Fits(*type, target))
            throw FormatError(std::string(owner) + "." + std::string(member) + ": declared " +
                              DescribeDeclared(*type) + " but refers to " + DescribeObject(target));
        return Resolve(target, raw.ref, depth + 1);
    }

    static std::string DescribeObject(const RawObject& o) {
        switch (o.kind) {
            case RawObject::Kind::String: return "a string";
            case RawObject::Kind::Class: return std::string(o.layout->name);
            case RawObject::Kind::Array: return "an array";
        }
        return "?";
    }

    static bool Fits(const RawMemberType& type, const RawObject& o) {
        switch (type.binary) {
            case BinaryType::Object: return true;
            case BinaryType::String: return o.kind == RawObject::Kind::String;
            case BinaryType::SystemClass:
            case BinaryType::Class: return o.kind != RawObject::Kind::String;
            case BinaryType::ObjectArray:
                return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::Object;
            case BinaryType::StringArray:
                return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::String;
            case BinaryType::PrimitiveArray:
                return o.kind == RawObject::Kind::Array && o.element.binary == BinaryType::Primitive &&
                       o.element.primitive == type.primitive;
            case BinaryType::Primitive: return false;
        }
        return false;
    }
};

}  // namespace

Value Read(std::string_view bytes, const ReadLimits& limits) {
    try {
        return StreamReader(bytes, limits).Run();
    } catch (const std::bad_alloc&) {
        throw FormatError("out of memory while reading");
    } catch (const std::length_error&) {
        throw FormatError("out of memory while reading");
    }
}

}  // namespace platform::nrbf
