/*
 * Appends binary records to one output string while handing out the object ids that link them. A
 * stream is made by calling Begin, writing the root record under the id it returns, and calling
 * Finish, which drains the queue of deferred writes and closes the stream. Head methods write a
 * record up to its values, and the caller must then supply exactly as many values as the head
 * announced. Objects, strings and libraries draw ids from one counter, and tables of written
 * texts, layouts and libraries let later uses refer back to the first.
 */
#include "platform/nrbf/RecordWriter.h"

#include <bit>
#include <limits>

namespace platform::nrbf {

RecordWriter::RecordWriter() { _out.reserve(16u << 10); }

int32_t RecordWriter::NewId() {
    // Ids start at 1, which leaves 0 free to mean "not found" in ClassHead. The check before the
    // increment keeps the counter from overflowing.
    if (_nextId == std::numeric_limits<int32_t>::max()) throw WriteError("too many objects");
    return _nextId++;
}

int32_t RecordWriter::Begin() {
    const int32_t rootId = NewId();
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id, as the .NET formatter writes it
    Int32(1);   // major version
    Int32(0);   // minor version
    return rootId;
}

std::string RecordWriter::Finish() {
    // A deferred write can defer more, which appends to the queue being walked. The loop therefore
    // reads the size afresh on each turn, and copies the entry because growth of the vector could
    // move it during the call.
    for (size_t next = 0; next < _pending.size(); ++next) {
        const Pending p = _pending[next];
        p.write(*this, p.what, p.how, p.id);
    }
    Byte(RecordType::MessageEnd);
    return std::move(_out);
}

// --- Bytes ----------------------------------------------------------------------------------------

void RecordWriter::Text(std::string_view text, std::string_view what) {
    if (!IsValidUtf8(text)) throw WriteError(std::string(what) + ": text is not valid UTF-8");
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw WriteError(std::string(what) + ": text too long");
    auto length = static_cast<uint32_t>(text.size());
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // bytes follow: 300 becomes AC 02. The body runs at least once, so an empty text still gets
    // its zero length byte.
    do {
        uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) b |= 0x80;
        Byte(b);
    } while (length != 0);
    _out.append(text);
}

// --- Values ---------------------------------------------------------------------------------------

void RecordWriter::Single(float v) { Little(std::bit_cast<uint32_t>(v), 4); }

bool RecordWriter::Char(char32_t code) {
    // The refusal comes before the first byte is written, so the caller can still write something
    // else in that position. Otherwise the code takes one to three UTF-8 bytes: 0x20AC becomes E2
    // 82 AC.
    if (code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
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
    return true;
}

bool RecordWriter::Primitive(PrimitiveType type, uint64_t raw, std::string_view text) {
    switch (type) {
        case PrimitiveType::Boolean: Byte(raw != 0 ? 1 : 0); return true;
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: Little(raw, 1); return true;
        // Little keeps the low bytes of the raw bits, so a sign-extended value comes out in two's
        // complement: -2 as an Int16 is FE FF.
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: Little(raw, 2); return true;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: Little(raw, 4); return true;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: Little(raw, 8); return true;
        case PrimitiveType::Char: return Char(static_cast<char32_t>(raw));
        case PrimitiveType::Decimal:
            if (!IsDecimalText(text)) return false;
            Text(text, "decimal");
            return true;
        case PrimitiveType::Null:
        case PrimitiveType::String: break;
    }
    return false;
}

void RecordWriter::Nulls(size_t run) {
    // Takes the shortest form for the run: one byte for a single null, two for 2 to 255, five from
    // 256 on. A count of zero would be refused by Slot in Records.cpp.
    if (run == 1) {
        Byte(RecordType::ObjectNull);
    } else if (run < 256) {
        Byte(RecordType::ObjectNullMultiple256);
        Byte(static_cast<uint8_t>(run));
    } else {
        Byte(RecordType::ObjectNullMultiple);
        Int32(static_cast<int32_t>(run));
    }
}

void RecordWriter::Reference(int32_t id) {
    Byte(RecordType::MemberReference);
    Int32(id);
}

void RecordWriter::String(std::string_view text) {
    if (const uint32_t found = _strings.Find(text); found != FlatIds<std::string_view>::kAbsent) {
        Reference(static_cast<int32_t>(found));
        return;
    }
    const int32_t id = NewId();
    _strings.Add(text, static_cast<uint32_t>(id));
    StringRecord(id, text);
}

int32_t RecordWriter::Defer(Deferred write, const void* what, const void* how) {
    // Each call queues a new record, even for a `what` deferred before; a caller that wants two
    // members to share one object passes the returned id to Reference for the second.
    const int32_t id = NewId();
    _pending.push_back(Pending{write, what, how, id});
    Reference(id);
    return id;
}

// --- Records --------------------------------------------------------------------------------------

const int32_t* RecordWriter::FindLibrary(std::string_view library) const {
    for (const auto& [name, id] : _libraries)
        if (name == library) return &id;
    return nullptr;
}

void RecordWriter::EnsureLibrary(const std::string& library) {
    // A library record can land between a class head and its values, when a nested class brings a
    // new library; Slot in Records.cpp takes such records in passing.
    if (library.empty() || FindLibrary(library) != nullptr) return;
    const int32_t id = NewId();
    _libraries.emplace_back(library, id);
    Byte(RecordType::BinaryLibrary);
    Int32(id);
    Text(library, "library name");
}

void RecordWriter::EnsureLibraries(const MemberType& type) {
    if (type.binary == BinaryType::Class) {
        // A Class declaration always names a library record, even one for the core library.
        if (type.library.empty()) throw WriteError("class type " + type.className + " needs a library");
        EnsureLibrary(type.library);
    }
}

void RecordWriter::TypeInfo(const MemberType& type) {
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
            // The pointer is dereferenced unchecked: the callers run EnsureLibraries on the type
            // first, so the library is in the list by now.
            Int32(*FindLibrary(type.library));
            return;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: return;
    }
    throw WriteError("unknown binary type");
}

void RecordWriter::StringRecord(int32_t id, std::string_view text) {
    Byte(RecordType::BinaryObjectString);
    Int32(id);
    Text(text, "string");
}

void RecordWriter::ClassHead(const ClassLayout& layout, int32_t id) {
    if (layout.memberNames.size() != layout.memberTypes.size())
        throw WriteError(layout.name + ": member names and types differ in number");
    int32_t sameId = 0;
    if (const uint32_t known = _layoutIds.Find(&layout); known != FlatIds<const ClassLayout*>::kAbsent) {
        sameId = static_cast<int32_t>(known);
    } else {
        // The search by content is limited to layouts of the same name. An id of 0 after it means
        // that no equal layout has been written.
        for (const WrittenLayout& w : _layouts[layout.name])
            if (*w.layout == layout) {
                sameId = w.id;
                break;
            }
        // An equal copy is found by identity from now on.
        if (sameId != 0) _layoutIds.Add(&layout, static_cast<uint32_t>(sameId));
    }
    if (sameId != 0) {
        Byte(RecordType::ClassWithId);
        Int32(id);
        Int32(sameId);
        return;
    }
    // Libraries go first because their records cannot interrupt the head once its type byte is
    // out.
    if (!layout.IsSystem()) EnsureLibrary(layout.library);
    for (const MemberType& type : layout.memberTypes) EnsureLibraries(type);
    Byte(layout.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    Int32(id);
    Text(layout.name, "class name");
    Int32(static_cast<int32_t>(layout.memberNames.size()));
    for (const std::string& member : layout.memberNames) Text(member, "member name");
    // The type bytes of all members come first and their details follow in a second pass, the
    // order in which ReadClass reads them.
    for (const MemberType& type : layout.memberTypes) Byte(static_cast<uint8_t>(type.binary));
    for (const MemberType& type : layout.memberTypes) TypeInfo(type);
    if (!layout.IsSystem()) Int32(*FindLibrary(layout.library));
    _layouts[layout.name].push_back({&layout, id});
    _layoutIds.Add(&layout, static_cast<uint32_t>(id));
}

void RecordWriter::ArrayHead(const MemberType& element, int32_t id, int32_t length) {
    EnsureLibraries(element);
    if (element.binary == BinaryType::Primitive) {
        if (!IsValuePrimitive(element.primitive))
            throw WriteError(element.Describe() + " array: not a value primitive");
        Byte(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(length);
        Byte(static_cast<uint8_t>(element.primitive));
        return;
    }
    if (element.binary == BinaryType::String || element.binary == BinaryType::Object) {
        Byte(element.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        Int32(id);
        Int32(length);
        return;
    }
    // Class elements and elements that are themselves arrays need type details the short records
    // have no room for, so they take a BinaryArray of rank 1.
    Byte(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    Int32(1);
    Int32(length);
    Byte(static_cast<uint8_t>(element.binary));
    TypeInfo(element);
}

void RecordWriter::ArrayHead(const MemberType& element, int32_t id, BinaryArrayType shape,
                             const std::vector<int32_t>& lengths, const std::vector<int32_t>& lowerBounds) {
    // A String array with length 5 and lower bound 0 is written as a short ArraySingleString; as a
    // SingleOffset with lower bound 1 it keeps its shape and bound in a BinaryArray. Jagged shapes
    // are not reduced, even at one dimension.
    bool simple = lengths.size() == 1 && (shape == BinaryArrayType::Single || shape == BinaryArrayType::SingleOffset);
    for (int32_t bound : lowerBounds)
        if (bound != 0) simple = false;
    if (simple && (element.binary == BinaryType::Primitive || element.binary == BinaryType::String ||
                   element.binary == BinaryType::Object)) {
        ArrayHead(element, id, lengths[0]);
        return;
    }
    EnsureLibraries(element);
    const bool offsets = shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
                         shape == BinaryArrayType::RectangularOffset;
    if (offsets && lowerBounds.size() != lengths.size())
        throw WriteError(element.Describe() + " array: lower bounds do not match the rank");
    Byte(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<uint8_t>(shape));
    Int32(static_cast<int32_t>(lengths.size()));
    for (int32_t length : lengths) Int32(length);
    if (offsets)
        for (int32_t bound : lowerBounds) Int32(bound);
    Byte(static_cast<uint8_t>(element.binary));
    TypeInfo(element);
}

}  // namespace platform::nrbf
