#include "platform/nrbf/Writer.h"

#include <cstring>
#include <limits>
#include <unordered_map>

#include "platform/nrbf/FlatIds.h"

namespace platform::nrbf {
namespace {

// Deepest nesting of inline value types the writer follows (our records nest a handful of levels).
constexpr int kMaxWriteDepth = 256;

// Names a member or an element for a message; spelled out only when there is one to write.
struct Where {
    const ClassLayout* layout = nullptr;  // a member of this class,
    size_t member = 0;
    const MemberType* element = nullptr;  // or an element of an array of these
    [[nodiscard]] std::string Text() const {
        return layout != nullptr ? layout->name + "." + layout->memberNames[member] : element->Describe() + " array";
    }
};

class StreamWriter {
public:
    std::string Run(const Value& root) {
        if (root.GetKind() != Value::Kind::Class && root.GetKind() != Value::Kind::Array &&
            root.GetKind() != Value::Kind::String)
            throw WriteError("the root must be an object, an array or a string, not " + root.Describe());
        const int32_t rootId = NewId();
        _out.reserve(16u << 10);
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);  // header id, as the .NET formatter writes it
        Int32(1);   // major version
        Int32(0);   // minor version

        if (root.GetKind() == Value::Kind::String) {
            _strings.Add(root.Text(), static_cast<uint32_t>(rootId));
            WriteStringRecord(rootId, root.Text());
        } else {
            if (root.GetKind() == Value::Kind::Class)
                _objects.Add(root.GetObject().get(), static_cast<uint32_t>(rootId));
            else
                _objects.Add(root.GetArray().get(), static_cast<uint32_t>(rootId));
            _pending.push_back(Pending{root.GetObject().get(), root.GetArray().get(), rootId});
        }
        // The tree outlives the run, so the queue holds plain pointers into it.
        for (size_t next = 0; next < _pending.size(); ++next) {
            const Pending p = _pending[next];
            if (p.object != nullptr)
                WriteClassRecord(*p.object, p.id, 0);
            else
                WriteArrayRecord(*p.array, p.id, 0);
        }
        Byte(RecordType::MessageEnd);
        return std::move(_out);
    }

private:
    struct WrittenLayout {
        std::shared_ptr<const ClassLayout> layout;
        int32_t id;
    };
    struct Pending {
        const ClassObject* object;  // or
        const ArrayObject* array;
        int32_t id;
    };

    std::string _out;
    int32_t _nextId = 1;
    std::vector<std::pair<std::string_view, int32_t>> _libraries;  // a handful
    FlatIds<std::string_view> _strings;  // views of the tree's texts (the tree outlives the run)
    FlatIds<const void*> _objects;
    std::unordered_map<std::string_view, std::vector<WrittenLayout>> _layouts;  // by name, for equal copies
    FlatIds<const ClassLayout*> _layoutIds;  // layouts already written, by identity
    std::vector<Pending> _pending;

    int32_t NewId() {
        if (_nextId == std::numeric_limits<int32_t>::max()) throw WriteError("too many objects");
        return _nextId++;
    }

    // --- Bytes ---

    void Byte(uint8_t b) { _out.push_back(static_cast<char>(b)); }
    void Byte(RecordType r) { Byte(static_cast<uint8_t>(r)); }
    void Little(uint64_t v, int bytes) {
        char little[8];
        for (int i = 0; i < bytes; ++i) little[i] = static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
        _out.append(little, static_cast<size_t>(bytes));
    }
    void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }

    void Text(std::string_view text, std::string_view what) {
        if (!IsValidUtf8(text)) throw WriteError(std::string(what) + ": text is not valid UTF-8");
        if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
            throw WriteError(std::string(what) + ": text too long");
        auto length = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            if (length != 0) b |= 0x80;
            Byte(b);
        } while (length != 0);
        _out.append(text);
    }

    void Char(char32_t code, const Where& where) {
        if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw WriteError(where.Text() + ": a Char must be a single UTF-16 unit outside the surrogates");
        if (code < 0x80) {
            Byte(static_cast<uint8_t>(code));
        } else if (code < 0x800) {
            Byte(static_cast<uint8_t>(0xC0 | (code >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (code & 0x3F)));
        } else {
            Byte(static_cast<uint8_t>(0xE0 | (code >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (code & 0x3F)));
        }
    }

    void RawPrimitive(const Value& v, const Where& where) {
        switch (v.GetPrimitiveType()) {
            case PrimitiveType::Boolean: Byte(v.Raw() != 0 ? 1 : 0); return;
            case PrimitiveType::Byte:
            case PrimitiveType::SByte: Little(v.Raw(), 1); return;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16: Little(v.Raw(), 2); return;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single: Little(v.Raw(), 4); return;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: Little(v.Raw(), 8); return;
            case PrimitiveType::Char: Char(static_cast<char32_t>(v.Raw()), where); return;
            case PrimitiveType::Decimal:
                if (!IsDecimalText(v.Text()))
                    throw WriteError(where.Text() + ": '" + v.Text() + "' is not a decimal number");
                Text(v.Text(), "decimal");
                return;
            case PrimitiveType::Null:
            case PrimitiveType::String: break;
        }
        throw WriteError(where.Text() + ": not a primitive value");
    }

    // --- Records ---

    const int32_t* FindLibrary(std::string_view library) const {
        for (const auto& [name, id] : _libraries)
            if (name == library) return &id;
        return nullptr;
    }

    void EnsureLibrary(const std::string& library) {
        if (library.empty() || FindLibrary(library) != nullptr) return;
        const int32_t id = NewId();
        _libraries.emplace_back(library, id);
        Byte(RecordType::BinaryLibrary);
        Int32(id);
        Text(library, "library name");
    }

    int32_t LibraryId(const std::string& library) const { return *FindLibrary(library); }

    void EnsureLibraries(const MemberType& type) {
        if (type.binary == BinaryType::Class) {
            // A Class declaration always names a library record, even one for the core library.
            if (type.library.empty()) throw WriteError("class type " + type.className + " needs a library");
            EnsureLibrary(type.library);
        }
    }

    void TypeInfo(const MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsValuePrimitive(type.primitive))
                    throw WriteError("declared primitive type " + type.Describe() + " cannot hold values");
                Byte(static_cast<uint8_t>(type.primitive));
                return;
            case BinaryType::SystemClass: Text(type.className, "class name"); return;
            case BinaryType::Class:
                Text(type.className, "class name");
                Int32(LibraryId(type.library));
                return;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return;
        }
        throw WriteError("unknown binary type");
    }

    void WriteStringRecord(int32_t id, const std::string& text) {
        Byte(RecordType::BinaryObjectString);
        Int32(id);
        Text(text, "string");
    }

    static bool IsDeclaredAsClass(BinaryType b) {
        return b == BinaryType::Object || b == BinaryType::SystemClass || b == BinaryType::Class;
    }

    void WriteClassRecord(const ClassObject& object, int32_t id, int depth) {
        if (depth > kMaxWriteDepth) throw WriteError("objects nested too deeply at " + object.Name());
        const ClassLayout& layout = object.Layout();
        if (layout.memberNames.size() != layout.memberTypes.size() ||
            layout.memberNames.size() != object.Values().size())
            throw WriteError(layout.name + ": member names, types and values differ in number");

        int32_t sameId = 0;
        if (const uint32_t known = _layoutIds.Find(&layout); known != FlatIds<const ClassLayout*>::kAbsent) {
            sameId = static_cast<int32_t>(known);
        } else {
            for (const WrittenLayout& w : _layouts[layout.name])
                if (*w.layout == layout) {
                    sameId = w.id;
                    break;
                }
        }

        if (sameId != 0) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(sameId);
        } else {
            if (!layout.IsSystem()) EnsureLibrary(layout.library);
            for (const MemberType& type : layout.memberTypes) EnsureLibraries(type);
            Byte(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            Text(layout.name, "class name");
            Int32(static_cast<int32_t>(layout.memberNames.size()));
            for (const std::string& member : layout.memberNames) Text(member, layout.name + " member name");
            for (const MemberType& type : layout.memberTypes) Byte(static_cast<uint8_t>(type.binary));
            for (const MemberType& type : layout.memberTypes) TypeInfo(type);
            if (!layout.IsSystem()) Int32(LibraryId(layout.library));
            _layouts[layout.name].push_back({object.SharedLayout(), id});
            _layoutIds.Add(&layout, static_cast<uint32_t>(id));
        }

        for (size_t i = 0; i < layout.memberNames.size(); ++i)
            WriteSlot(layout.memberTypes[i], object.Values()[i], depth, Where{&layout, i, nullptr});
    }

    // One member or element: raw bytes for a declared primitive, a record otherwise.
    void WriteSlot(const MemberType& type, const Value& value, int depth, const Where& where) {
        if (type.binary == BinaryType::Primitive) {
            if (!value.IsPrimitive(type.primitive))
                throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
            RawPrimitive(value, where);
            return;
        }
        switch (value.GetKind()) {
            case Value::Kind::Null: Byte(RecordType::ObjectNull); return;
            case Value::Kind::Primitive:
                if (type.binary != BinaryType::Object)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                Byte(RecordType::MemberPrimitiveTyped);
                Byte(static_cast<uint8_t>(value.GetPrimitiveType()));
                RawPrimitive(value, where);
                return;
            case Value::Kind::String: {
                if (type.binary != BinaryType::String && type.binary != BinaryType::Object)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds a string");
                if (const uint32_t found = _strings.Find(value.Text()); found != FlatIds<std::string_view>::kAbsent) {
                    Byte(RecordType::MemberReference);
                    Int32(static_cast<int32_t>(found));
                    return;
                }
                const int32_t id = NewId();
                _strings.Add(value.Text(), static_cast<uint32_t>(id));
                WriteStringRecord(id, value.Text());
                return;
            }
            case Value::Kind::Class: {
                if (!IsDeclaredAsClass(type.binary))
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                const ClassObject& object = *value.GetObject();
                if (object.IsValueType()) {
                    WriteClassRecord(object, NewId(), depth + 1);
                    return;
                }
                WriteReference(value, value.GetObject().get());
                return;
            }
            case Value::Kind::Array: {
                const ArrayObject& array = *value.GetArray();
                bool fits = IsDeclaredAsClass(type.binary);
                if (type.binary == BinaryType::ObjectArray) fits = array.Element().binary == BinaryType::Object;
                if (type.binary == BinaryType::StringArray) fits = array.Element().binary == BinaryType::String;
                if (type.binary == BinaryType::PrimitiveArray)
                    fits = array.Element().binary == BinaryType::Primitive &&
                           array.Element().primitive == type.primitive;
                if (!fits)
                    throw WriteError(where.Text() + ": declared " + type.Describe() + " but holds " + value.Describe());
                WriteReference(value, value.GetArray().get());
                return;
            }
        }
    }

    void WriteReference(const Value& value, const void* key) {
        const uint32_t found = _objects.Find(key);
        int32_t id = 0;
        if (found != FlatIds<const void*>::kAbsent) {
            id = static_cast<int32_t>(found);
        } else {
            id = NewId();
            _objects.Add(key, static_cast<uint32_t>(id));
            _pending.push_back(Pending{value.GetObject().get(), value.GetArray().get(), id});
        }
        Byte(RecordType::MemberReference);
        Int32(id);
    }

    void WriteArrayRecord(const ArrayObject& array, int32_t id, int depth) {
        const MemberType& element = array.Element();
        uint64_t count = 1;
        for (int32_t length : array.Lengths()) {
            if (length < 0) throw WriteError("array with a negative length");
            count *= static_cast<uint64_t>(length);
            if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw WriteError("array too large");
        }
        if (array.Lengths().empty() || count != array.Items().size())
            throw WriteError("array lengths do not match its " + std::to_string(array.Items().size()) + " items");
        const Where where{nullptr, 0, &element};
        EnsureLibraries(element);

        if (array.IsSimple() && element.binary == BinaryType::Primitive) {
            if (!IsValuePrimitive(element.primitive)) throw WriteError(where.Text() + ": not a value primitive");
            Byte(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array.Lengths()[0]);
            Byte(static_cast<uint8_t>(element.primitive));
            for (const Value& item : array.Items()) WriteSlot(element, item, depth, where);
            return;
        }
        if (array.IsSimple() && (element.binary == BinaryType::String || element.binary == BinaryType::Object)) {
            Byte(element.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
            Int32(id);
            Int32(array.Lengths()[0]);
        } else {
            const BinaryArrayType shape = array.Shape();
            const bool offsets = shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
                                 shape == BinaryArrayType::RectangularOffset;
            if (offsets && array.LowerBounds().size() != array.Lengths().size())
                throw WriteError(where.Text() + ": lower bounds do not match the rank");
            Byte(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<uint8_t>(shape));
            Int32(static_cast<int32_t>(array.Lengths().size()));
            for (int32_t length : array.Lengths()) Int32(length);
            if (offsets)
                for (int32_t bound : array.LowerBounds()) Int32(bound);
            Byte(static_cast<uint8_t>(element.binary));
            TypeInfo(element);
            if (element.binary == BinaryType::Primitive) {
                for (const Value& item : array.Items()) WriteSlot(element, item, depth, where);
                return;
            }
        }

        const auto& items = array.Items();
        for (size_t i = 0; i < items.size();) {
            if (!items[i].IsNull()) {
                WriteSlot(element, items[i], depth, where);
                ++i;
                continue;
            }
            size_t run = 0;
            while (i + run < items.size() && items[i + run].IsNull()) ++run;
            if (run == 1) {
                Byte(RecordType::ObjectNull);
            } else if (run < 256) {
                Byte(RecordType::ObjectNullMultiple256);
                Byte(static_cast<uint8_t>(run));
            } else {
                Byte(RecordType::ObjectNullMultiple);
                Int32(static_cast<int32_t>(run));
            }
            i += run;
        }
    }
};

}  // namespace

std::string Write(const Value& root) { return StreamWriter().Run(root); }

}  // namespace platform::nrbf
