// The binary object format: exact round trips, the byte layout .NET expects, and a reader that
// refuses damaged and hostile streams with a FormatError instead of crashing.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "platform/nrbf/CollectionWriting.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Records.h"
#include "platform/nrbf/ViewReading.h"
#include "platform/nrbf/Writer.h"

namespace platform::nrbf {
namespace {

// Tests a reader and writer of the .NET binary object format from three sides: value trees written
// and read back, streams put together by hand with Bytes, and damaged streams that must end in a
// FormatError. SampleTree supplies one large value that the round trips, truncations and bit flips
// share. Write turns a Value into bytes and Read turns them back into a tree; Records with
// ValueView gives access to the same bytes through ReadItems, ReadEntries and MemberReader.
// RecordWriter writes straight from plain containers, and its output is compared byte for byte
// with that of the tree.
const std::string kLib = "Test.Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

MemberType Prim(PrimitiveType t) { return MemberType::Primitive(t); }

// Little helpers to hand-write streams.
struct Bytes {
    std::string s;
    Bytes& B(int v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    // Lowest byte first: 300 becomes 2C 01 00 00. The value is shifted as unsigned, so -1 gives
    // four FF bytes without depending on how a negative number is shifted.
    Bytes& I(int32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // Writes the length as one byte, which holds only for texts of up to 127 bytes: in this format
    // the top bit of a length byte says that another follows. Longer lengths have to be spelled
    // out with B, as the "huge string" case does.
    Bytes& Str(const std::string& t) {
        B(static_cast<int>(t.size()));
        s += t;
        return *this;
    }
    // Takes the id of the root object, which defaults to 1, so a stream must give its outermost
    // record the id 1 unless it passes another. The third number is the version that the "bad
    // version" case changes from 1 to 2.
    Bytes& Header(int32_t root = 1) { return B(0).I(root).I(-1).I(1).I(0); }
    Bytes& Library(int32_t id, const std::string& name) { return B(12).I(id).Str(name); }
    Bytes& End() { return B(11); }
};

// An empty result means that the bytes were accepted. Only FormatError is caught: any other
// exception leaves the function and fails the calling test, which is how a wrong kind of error
// shows up.
std::string ErrorOf(const std::string& bytes, const ReadLimits& limits = {}) {
    try {
        (void)Read(bytes, limits);
    } catch (const FormatError& e) {
        return e.what();
    }
    return "";
}

Value RoundTrip(const Value& v) { return Read(Write(v)); }

// A tree that uses every kind of record the writer produces.
Value SampleTree() {
    auto point = [](int x, int y) {
        return ClassBuilder("Test.Point", kLib, true)
            .Add("x", Prim(PrimitiveType::Int32), Value::Int32(x))
            .Add("y", Prim(PrimitiveType::Int32), Value::Int32(y))
            .BuildValue();
    };
    // This one object is placed in leaf, sameLeaf, objects and leaves, so the writer has to emit
    // it once and refer to it from the other places.
    auto leaf = ClassBuilder("Test.Leaf", kLib).Add("name", MemberType::String(), Value::String("叶子")).Build();
    const Type leafType = Type::Class("Test.Leaf", kLib);
    std::vector<Value> objects{Value::Int32(3), Value::String("s"), Value::Null(), Value::Null(), Value::Object(leaf)};
    // Default values are null, which gives a run of 300, more than a one-byte count can hold. The
    // text after it would land in the wrong place if the run were counted wrongly.
    std::vector<Value> manyNulls(300);
    manyNulls.push_back(Value::String("after"));

    // Several numbers lie beyond the signed type of the same width, such as 65000, 4,000,000,000
    // and 18,000,000,000,000,000,000, so a mix-up of signed and unsigned would change them. The
    // repeated, the empty and the null text must stay three different things.
    return ClassBuilder("Test.Root", kLib)
        .Add("b", Prim(PrimitiveType::Boolean), Value::Bool(true))
        .Add("u8", Prim(PrimitiveType::Byte), Value::Byte(250))
        .Add("i8", Prim(PrimitiveType::SByte), Value::SByte(-7))
        .Add("i16", Prim(PrimitiveType::Int16), Value::Int16(-300))
        .Add("u16", Prim(PrimitiveType::UInt16), Value::UInt16(65000))
        .Add("i32", Prim(PrimitiveType::Int32), Value::Int32(-2'000'000'000))
        .Add("u32", Prim(PrimitiveType::UInt32), Value::UInt32(4'000'000'000u))
        .Add("i64", Prim(PrimitiveType::Int64), Value::Int64(-9'000'000'000'000LL))
        .Add("u64", Prim(PrimitiveType::UInt64), Value::UInt64(18'000'000'000'000'000'000ull))
        .Add("f", Prim(PrimitiveType::Single), Value::Single(0.1f))
        .Add("d", Prim(PrimitiveType::Double), Value::Double(-1e300))
        .Add("c", Prim(PrimitiveType::Char), Value::Char(U'城'))
        .Add("ts", Prim(PrimitiveType::TimeSpan), Value::TimeSpan(123456789))
        .Add("dt", Prim(PrimitiveType::DateTime), Value::DateTime(0x4000000000000001LL))
        .Add("dec", Prim(PrimitiveType::Decimal), Value::Decimal("-12.50"))
        .Add("text", MemberType::String(), Value::String("墙守护者 wallkeeper"))
        .Add("empty", MemberType::String(), Value::String(""))
        .Add("again", MemberType::String(), Value::String("墙守护者 wallkeeper"))
        .Add("none", MemberType::String(), Value::Null())
        .Add("boxed", MemberType::Object(), Value::Double(2.5))
        .Add("at", Type::Class("Test.Point", kLib, true).Declaration(), point(1, -2))
        .Add("at2", Type::Class("Test.Point", kLib, true).Declaration(), point(3, 4))
        .Add("leaf", leafType.Declaration(), Value::Object(leaf))
        .Add("sameLeaf", leafType.Declaration(), Value::Object(leaf))
        .Add("ints", MemberType::PrimitiveArray(PrimitiveType::Int32),
             MakeArray(Type::Primitive(PrimitiveType::Int32), {Value::Int32(1), Value::Int32(-1)}))
        .Add("strings", MemberType::StringArray(),
             MakeArray(Type::String(), {Value::String("a"), Value::Null(), Value::String("a")}))
        .Add("objects", MemberType::ObjectArray(), MakeArray(Type::Object(), objects))
        .Add("nulls", MemberType::ObjectArray(), MakeArray(Type::Object(), manyNulls))
        .Add("leaves", Type::ArrayOf(leafType).Declaration(), MakeArray(leafType, {Value::Object(leaf), Value::Null()}))
        .Add("noArray", MemberType::StringArray(), Value::Null())
        .BuildValue();
}

TEST(Nrbf, SampleTreeRoundTripsExactly) {
    const Value tree = SampleTree();
    const Value back = RoundTrip(tree);
    EXPECT_TRUE(tree.Equals(back));
    // Writing what was read gives the same bytes.
    EXPECT_EQ(Write(tree), Write(back));
}

TEST(Nrbf, SharedObjectsAndStringsStayShared) {
    const Value back = RoundTrip(SampleTree());
    const ClassObject& root = *back.GetObject();
    // This line and the next compare pointers, not content: two equal copies would fail.
    EXPECT_EQ(root.Find("leaf")->GetObject(), root.Find("sameLeaf")->GetObject());
    EXPECT_EQ(root.Find("text")->SharedText(), root.Find("again")->SharedText());
    EXPECT_TRUE(root.Find("at")->GetObject()->IsValueType());
    EXPECT_FALSE(root.Find("leaf")->GetObject()->IsValueType());
}

TEST(Nrbf, SmallClassHasTheExactByteLayout) {
    const Value v = ClassBuilder("A", "L").Add("x", Prim(PrimitiveType::Int32), Value::Int32(5)).BuildValue();
    // Field by field: class record 5 with id 1, its name, one member, the member's name, kind and
    // primitive type, library id 2, then the value 5. With 17 bytes of header, 7 of library, 23 of
    // class and 1 of end the stream is 48 bytes long.
    const std::string expected = Bytes()
                                     .Header()
                                     .Library(2, "L")
                                     .B(5).I(1).Str("A").I(1).Str("x").B(0).B(8).I(2).I(5)
                                     .End()
                                     .s;
    EXPECT_EQ(Write(v), expected);
}

TEST(Nrbf, LayoutsAreReusedAndNullRunsCompressed) {
    const std::string bytes = Write(SampleTree());
    // The second Test.Point refers to the first one's layout (ClassWithId), so both read as one layout.
    const Value back = Read(bytes);
    EXPECT_EQ(back.GetObject()->Find("at")->GetObject()->SharedLayout(),
              back.GetObject()->Find("at2")->GetObject()->SharedLayout());
    // 300 nulls: one ObjectNullMultiple record (0x0E, count 300).
    EXPECT_NE(bytes.find(std::string("\x0E\x2C\x01\x00\x00", 5)), std::string::npos);
    // Two nulls: ObjectNullMultiple256 (0x0D, 2).
    EXPECT_NE(bytes.find(std::string("\x0D\x02", 2)), std::string::npos);
}

TEST(Nrbf, DictionaryFormKeepsOrderAndItsDotNetShape) {
    const Entries entries{{Value::String("b"), Value::Int32(2)}, {Value::String("a"), Value::Int32(1)}};
    const Value dict = MakeDictionary(Type::String(), Type::Primitive(PrimitiveType::Int32), entries);
    const Value back = RoundTrip(dict);
    const ClassObject& d = *back.GetObject();
    EXPECT_EQ(d.Name(),
              "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089],[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    EXPECT_EQ(d.Layout().memberNames, (std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}));
    EXPECT_TRUE(d.Find("Comparer")->GetObject()->Name().starts_with(
        "System.Collections.Generic.GenericEqualityComparer`1[[System.String"));
    EXPECT_GE(d.Find("HashSize")->AsInt32(), 2);
    const std::string bytes = Write(dict);
    const Records records(bytes);
    const EntryViews read = ReadEntries(ValueView(records, records.Root()), "d");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].first.Text(), "b");
    EXPECT_EQ(read[1].first.Text(), "a");
    EXPECT_EQ(read[1].second.AsInt32(), 1);

    // Never filled: no KeyValuePairs and a HashSize of 0, as .NET writes a new dictionary.
    const Value empty = RoundTrip(MakeDictionary(Type::String(), Type::String(), {}));
    // Without KeyValuePairs only Version, Comparer and HashSize are left; ReadEntries has to take
    // the absent member as no entries and not as an error.
    EXPECT_EQ(empty.GetObject()->Layout().memberNames.size(), 3u);
    EXPECT_EQ(empty.GetObject()->Find("HashSize")->AsInt32(), 0);
    const std::string emptyBytes = Write(empty);
    const Records emptyRecords(emptyBytes);
    EXPECT_TRUE(ReadEntries(ValueView(emptyRecords, emptyRecords.Root()), "d").empty());
}

TEST(Nrbf, ListFormReadsOnlyItsSize) {
    const std::string bytes = Write(MakeList(Type::String(), {Value::String("x"), Value::String("y")}));
    const Records records(bytes);
    EXPECT_EQ(ReadItems(ValueView(records, records.Root()), "l").size(), 2u);

    // A list whose array has spare capacity, as .NET writes one.
    const Type text = Type::String();
    // Builds the list by hand because the array must be longer than the content: four slots, of
    // which size says how many count.
    auto withSize = [&](int size) {
        return Write(ClassBuilder(ListType(text).FullName(), {})
                         .Add("_items", MemberType::StringArray(),
                              MakeArray(text, {Value::String("x"), Value::Null(), Value::Null(), Value::Null()}))
                         .Add("_size", Prim(PrimitiveType::Int32), Value::Int32(size))
                         .Add("_version", Prim(PrimitiveType::Int32), Value::Int32(1))
                         .BuildValue());
    };
    const std::string one = withSize(1);
    const Records oneRecords(one);
    const ItemViews items = ReadItems(ValueView(oneRecords, oneRecords.Root()), "l");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Text(), "x");
    // 5 is more than the four slots and -1 is below zero, so neither may be used as a count of
    // items.
    for (const int size : {5, -1}) {
        const std::string bad = withSize(size);
        const Records badRecords(bad);
        EXPECT_THROW((void)ReadItems(ValueView(badRecords, badRecords.Root()), "l"), FormatError) << size;
    }
}

// The views the save files are read through see what the tree sees, with no node per value.
TEST(Nrbf, ViewsReadDictionariesListsAndMembersAsTheTreeDoes) {
    const Type text = Type::String();
    const Type int32 = Type::Primitive(PrimitiveType::Int32);
    const Value list = MakeList(text, {Value::String("x"), Value::Null(), Value::String("x")});
    const Value dict = MakeDictionary(text, int32, {{Value::String("b"), Value::Int32(2)}, {Value::String("a"), Value::Int32(1)}});
    const std::string bytes = Write(ClassBuilder("Game.Root", kLib)
                                        .Add("list", ListType(text).Declaration(), list)
                                        .Add("dict", DictionaryType(text, int32).Declaration(), dict)
                                        .Add("gold", Prim(PrimitiveType::Int32), Value::Int32(7))
                                        .Add("none", MemberType::String(), Value::Null())
                                        .BuildValue());
    const Records records(bytes);
    const MemberReader root(ValueView(records, records.Root()), "Game.Root");
    int32_t gold = 0;
    root.Int32("gold", gold);
    EXPECT_EQ(gold, 7);
    // Starts with a text, so an untouched output would be noticed: a null member must clear it.
    std::optional<std::string> none = "was";
    root.OptionalString("none", none);
    EXPECT_FALSE(none);
    EXPECT_FALSE(root.Find("missing"));

    const ItemViews items = ReadItems(*root.Find("list"), "list");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Text(), "x");
    EXPECT_TRUE(items[1].IsNull());
    EXPECT_EQ(items[2].Text(), "x");  // one string record, referenced twice

    const EntryViews entries = ReadEntries(*root.Find("dict"), "dict");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first.Text(), "b");
    EXPECT_EQ(entries[1].second.AsInt32(), 1);

    // Of another class, or a member of another type: the message names the class and the member.
    EXPECT_THROW(MemberReader(ValueView(records, records.Root()), "Game.Other"), FormatError);
    // Written as try and catch because the message is checked, not only the type. FAIL returns
    // from the test when nothing was thrown.
    try {
        std::string wrong;
        root.String("gold", wrong);
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Game.Root.gold"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)ReadItems(*root.Find("dict"), "dict"), FormatError);
    EXPECT_THROW((void)ReadEntries(*root.Find("list"), "list"), FormatError);
}

TEST(Nrbf, ViewsOfAListCheckItsSizeAgainstItsArray) {
    const Type text = Type::String();
    // 0 and 4 are the outermost sizes that four slots allow; 5 and -1 lie one step beyond on
    // either side.
    for (const int size : {0, 1, 4, 5, -1}) {
        const std::string bytes = Write(ClassBuilder(ListType(text).FullName(), {})
                                            .Add("_items", MemberType::StringArray(),
                                                 MakeArray(text, {Value::String("x"), Value::Null(), Value::Null(), Value::Null()}))
                                            .Add("_size", Prim(PrimitiveType::Int32), Value::Int32(size))
                                            .Add("_version", Prim(PrimitiveType::Int32), Value::Int32(1))
                                            .BuildValue());
        const Records records(bytes);
        const ValueView root(records, records.Root());
        if (size < 0 || size > 4)
            EXPECT_THROW((void)ReadItems(root, "l"), FormatError) << size;
        else
            EXPECT_EQ(ReadItems(root, "l").size(), static_cast<size_t>(size)) << size;
    }
}

void WriteTextSlot(RecordWriter& out, const std::string& text) { out.String(text); }
void WriteIntSlot(RecordWriter& out, int value) { out.Int32(value); }

// Collections written straight from containers are the bytes of the tree that holds the same values.
TEST(Nrbf, CollectionsWrittenFromContainersAreTheTreesBytes) {
    using Pairs = std::vector<std::pair<std::string, int>>;
    using Texts = std::vector<std::string>;
    const Type text = Type::String();
    const Type int32 = Type::Primitive(PrimitiveType::Int32);
    const DictionaryShape dictShape(text, int32);
    const ListShape listShape(text);
    const auto layout = MakeLayout("Game.Root", kLib,
                                   {{"full", dictShape.Declaration()},
                                    {"empty", dictShape.Declaration()},
                                    {"list", listShape.Declaration()}});
    // The key "a" also occurs twice in the list below, so equal bytes require the direct writer to
    // share strings across collections just as the tree writer does.
    const Pairs full{{"b", 2}, {"a", 1}, {"b2", 2}};
    const Pairs empty;
    const Texts list{"a", "x", "a"};

    RecordWriter out;
    out.ClassHead(*layout, out.Begin());
    // Defer receives addresses, so the containers and shapes must outlive Finish. The calls follow
    // the order of the members in the layout: full, empty, list.
    out.Defer(&WriteDictionary<Pairs, &WriteTextSlot, &WriteIntSlot>, &full, &dictShape);
    out.Defer(&WriteDictionary<Pairs, &WriteTextSlot, &WriteIntSlot>, &empty, &dictShape);
    out.Defer(&WriteList<Texts, &WriteTextSlot>, &list, &listShape);
    const std::string direct = out.Finish();

    Entries entries;
    for (const auto& [k, v] : full) entries.emplace_back(Value::String(k), Value::Int32(v));
    std::vector<Value> items;
    for (const std::string& t : list) items.push_back(Value::String(t));
    const std::string tree =
        Write(MakeObject(layout, {dictShape.Make(entries), dictShape.Make({}), listShape.Make(items)}));
    EXPECT_TRUE(direct == tree);
}

TEST(Nrbf, ReadsUntypedClassesAndLibrariesInMemberPositions) {
    // ClassWithMembers (no member types): values are records, primitives typed one by one.
    // A library record may stand just before the nested class that needs it; ClassWithId reuses a layout.
    const std::string bytes = Bytes()
                                  .Header()
                                  .Library(2, "L")
                                  .B(3).I(1).Str("Outer").I(3).Str("n").Str("inner").Str("again").I(2)
                                  .B(8).B(8).I(42)                        // MemberPrimitiveTyped Int32 42
                                  .Library(3, "M")                        // a library in a member position
                                  .B(5).I(4).Str("Inner").I(1).Str("s").B(1).I(3)
                                  .B(6).I(5).Str("hi")                    // BinaryObjectString
                                  .B(1).I(6).I(4)                         // ClassWithId: same layout as 4
                                  .B(9).I(5)                              // MemberReference to "hi"
                                  .End()
                                  .s;
    const Value v = Read(bytes);
    const ClassObject& outer = *v.GetObject();
    EXPECT_EQ(outer.Find("n")->AsInt32(), 42);
    const ClassObject& inner = *outer.Find("inner")->GetObject();
    EXPECT_EQ(inner.Name(), "Inner");
    EXPECT_EQ(inner.Library(), "M");
    EXPECT_EQ(inner.Find("s")->Text(), "hi");
    // Reached by two hops: record 6 borrows the layout of 4, and its member refers to string 5.
    EXPECT_EQ(outer.Find("again")->GetObject()->Find("s")->Text(), "hi");
}

TEST(Nrbf, ReadsForwardReferencesAndBinaryArrays) {
    // The root refers to an array written after it; a rectangular 2x2 Int32 BinaryArray.
    const std::string bytes = Bytes()
                                  .Header()
                                  .B(4).I(1).Str("R").I(1).Str("grid").B(2).B(9).I(7)
                                  .B(7).I(7).B(2).I(2).I(2).I(2).B(0).B(8).I(1).I(2).I(3).I(4)
                                  .End()
                                  .s;
    const Value v = Read(bytes);
    // The root's only member names id 7 before that array has been read, so the reader has to keep
    // the reference open until the id turns up.
    const ArrayObject& grid = *v.GetObject()->Find("grid")->GetArray();
    EXPECT_EQ(grid.Lengths(), (std::vector<int32_t>{2, 2}));
    ASSERT_EQ(grid.Items().size(), 4u);
    // Items are flat, row after row: element [1][1] of the 2x2 array is at 1 * 2 + 1 = 3.
    EXPECT_EQ(grid.Items()[3].AsInt32(), 4);
    // And it writes back as a BinaryArray that reads the same.
    EXPECT_TRUE(RoundTrip(v).Equals(v));
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheirDeclaration) {
    // Gives a class with a single member, so each use below tests one pair of declaration and
    // value. Nothing is converted: a Bool is not taken for an Int32, nor an object array, even an
    // empty one, for a string array. A bare number is refused as the root.
    auto one = [](MemberType type, Value value) {
        return ClassBuilder("A", "L").Add("m", std::move(type), std::move(value)).BuildValue();
    };
    EXPECT_THROW((void)Write(one(Prim(PrimitiveType::Int32), Value::String("x"))), WriteError);
    EXPECT_THROW((void)Write(one(Prim(PrimitiveType::Int32), Value::Bool(true))), WriteError);
    EXPECT_THROW((void)Write(one(MemberType::String(), Value::Int32(1))), WriteError);
    EXPECT_THROW((void)Write(one(MemberType::String(), Value::String("\xff"))), WriteError);
    EXPECT_THROW((void)Write(one(MemberType::StringArray(), MakeArray(Type::Object(), {}))), WriteError);
    EXPECT_THROW((void)Write(one(Prim(PrimitiveType::Decimal), Value::Decimal("1e5"))), WriteError);
    EXPECT_THROW((void)Write(Value::Int32(1)), WriteError);
}

// --- Hostile and damaged input ---------------------------------------------------------------------

struct HostileCase {
    const char* name;
    std::string bytes;
    const char* fragment;  // part of the expected message
};

// The fragment ties each stream to the check that must refuse it; a FormatError for another reason
// does not count. String lengths carry seven bits per byte: FF FF FF FF 07 is 4 * 7 + 3 = 31 ones,
// or 0x7FFFFFFF, a possible length but far past the end of the stream, while a last byte of 7F
// needs 35 bits and is out of range.
std::vector<HostileCase> HostileCases() {
    // The largest Int32, used as a count in streams of a few dozen bytes: a count has to be
    // checked before memory is reserved for it.
    const int32_t big = 0x7FFFFFFF;
    // In the rectangle case 100000 * 100000 is 10,000,000,000, which does not fit in 32 bits, so
    // the product must not wrap before it meets the limit. The cycle is array 1 holding 2 and
    // array 2 holding 1. A null run of 5 overshoots an array of 2, and a run of 0 would fill
    // nothing.
    return {
        {"empty", "", "empty"},
        {"no header", Bytes().B(11).s, "header"},
        {"bad version", Bytes().B(0).I(1).I(-1).I(2).I(0).End().s, "version"},
        {"no message end", Bytes().Header().B(6).I(1).Str("x").s, "end of stream"},
        {"trailing bytes", Bytes().Header().B(6).I(1).Str("x").End().B(0).s, "after the message end"},
        {"missing root", Bytes().Header(9).B(6).I(1).Str("x").End().s, "root"},
        {"huge string", Bytes().Header().B(6).I(1).B(0xFF).B(0xFF).B(0xFF).B(0xFF).B(0x07).End().s, "end of stream"},
        {"string length overflow", Bytes().Header().B(6).I(1).B(0xFF).B(0xFF).B(0xFF).B(0xFF).B(0x7F).s, "out of range"},
        {"invalid UTF-8", Bytes().Header().B(6).I(1).Str("\xc3\x28").End().s, "UTF-8"},
        {"huge primitive array", Bytes().Header().B(15).I(1).I(big).B(8).End().s, "limit"},
        {"primitive array longer than the stream", Bytes().Header().B(15).I(1).I(1000).B(9).I(1).End().s, "longer"},
        {"negative array length", Bytes().Header().B(16).I(1).I(-1).End().s, "negative"},
        {"huge member count", Bytes().Header().B(4).I(1).Str("A").I(big).End().s, "limit"},
        {"null run past the array", Bytes().Header().B(16).I(1).I(2).B(13).B(5).End().s, "does not fit"},
        {"null run of zero", Bytes().Header().B(16).I(1).I(2).B(13).B(0).End().s, "does not fit"},
        {"null for a primitive member",
         Bytes().Header().B(4).I(1).Str("A").I(2).Str("s").Str("n").B(1).B(0).B(8).B(13).B(2).End().s, "primitive member"},
        {"reference to nothing", Bytes().Header().B(16).I(1).I(1).B(9).I(77).End().s, "missing object 77"},
        {"duplicate id", Bytes().Header().B(6).I(1).Str("a").B(6).I(1).Str("b").End().s, "twice"},
        {"unknown library", Bytes().Header().B(5).I(1).Str("A").I(0).I(9).End().s, "missing library 9"},
        {"unknown class metadata", Bytes().Header().B(1).I(1).I(5).End().s, "unknown class"},
        {"cycle",
         Bytes().Header().B(16).I(1).I(1).B(9).I(2).B(16).I(2).I(1).B(9).I(1).End().s, "refers back"},
        {"string member refers to a class",
         Bytes().Header().B(4).I(1).Str("A").I(1).Str("s").B(1).B(9).I(2).B(4).I(2).Str("B").I(0).End().s,
         "declared String"},
        {"primitive in a class member",
         Bytes().Header().B(4).I(1).Str("A").I(1).Str("c").B(3).Str("X").B(8).B(8).I(1).End().s, "primitive value"},
        {"invalid primitive type", Bytes().Header().B(15).I(1).I(1).B(4).End().s, "primitive type"},
        {"invalid record in an array", Bytes().Header().B(16).I(1).I(1).B(0).End().s, "element position"},
        {"unknown record type", Bytes().Header().B(99).End().s, "unknown record type 99"},
        {"method call record", Bytes().Header().B(21).End().s, "MethodCall"},
        {"rank zero", Bytes().Header().B(7).I(1).B(2).I(0).End().s, "rank 0"},
        {"rectangle too large", Bytes().Header().B(7).I(1).B(2).I(2).I(100000).I(100000).B(2).End().s, "limit"},
        {"bad Char", Bytes().Header().B(15).I(1).I(1).B(3).B(0xF0).B(0x90).B(0x80).B(0x80).End().s, "Char"},
        {"bad Decimal", Bytes().Header().B(15).I(1).I(1).B(5).Str("1e3").End().s, "decimal"},
    };
}

TEST(NrbfHostile, EveryCaseIsAFormatErrorWithAReason) {
    for (const HostileCase& c : HostileCases()) {
        // If the stream is accepted the error is empty, no fragment is found in it, and the case
        // fails.
        const std::string error = ErrorOf(c.bytes);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": got \"" << error << "\"";
    }
}

TEST(NrbfHostile, DeepNestingIsRefused) {
    // 200 structs, each nested inline in the one before.
    Bytes b;
    b.Header();
    // Every round opens a class with one member and leaves its value to the next round, so nothing
    // is closed until the null that follows the loop.
    for (int i = 1; i <= 200; ++i) b.B(4).I(i).Str("N").I(1).Str("n").B(2);
    b.B(10);
    const std::string error = ErrorOf(b.End().s);
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;

    // A long chain of references is refused the same way.
    Bytes chain;
    chain.Header();
    // Array i holds a reference to i + 1, up to the text with id 201. The records lie side by side
    // in the stream, so the depth arises only when references are followed.
    for (int i = 1; i <= 200; ++i) chain.B(16).I(i).I(1).B(9).I(i + 1);
    chain.B(6).I(201).Str("end");
    const std::string chainError = ErrorOf(chain.End().s);
    EXPECT_NE(chainError.find("nested too deeply"), std::string::npos) << chainError;
}

TEST(NrbfHostile, ManyNullsStayWithinTheValueBudget) {
    ReadLimits limits;
    // The outer array with its ten references is well within this, so the nulls must be counted
    // one by one, not one per run.
    limits.maxValues = 1000;
    // Ten arrays of 200 nulls each: 2000 values for a few bytes.
    Bytes b;
    b.Header().B(16).I(1).I(10);
    for (int i = 0; i < 10; ++i) b.B(9).I(100 + i);
    // Each array takes 1 + 4 + 4 + 2 = 11 bytes and stands for 200 values, so a check against the
    // stream's size would not catch it.
    for (int i = 0; i < 10; ++i) b.B(16).I(100 + i).I(200).B(13).B(200);
    const std::string error = ErrorOf(b.End().s, limits);
    EXPECT_NE(error.find("more values than the limit"), std::string::npos) << error;
}

TEST(NrbfHostile, SharedSubgraphsDoNotMultiply) {
    // Each array refers twice to the next: 2^40 paths, 41 objects. Reading takes no time or memory.
    Bytes b;
    b.Header();
    // Both slots name the same id. A reader that resolved each reference anew would walk both,
    // doubling the work at every level; resolving each id once keeps it linear.
    for (int i = 1; i <= 40; ++i) b.B(16).I(i).I(2).B(9).I(i + 1).B(9).I(i + 1);
    b.B(6).I(41).Str("leaf");
    ReadLimits limits;
    // Leaves room for the 41 levels, so the depth limit is not what decides this test.
    limits.maxDepth = 64;
    const Value v = Read(b.End().s, limits);
    EXPECT_EQ(v.GetArray()->Items()[0].GetArray(), v.GetArray()->Items()[1].GetArray());
}

TEST(NrbfHostile, EveryTruncationOfARealStreamFails) {
    const std::string bytes = Write(SampleTree());
    // Runs from the empty input up to the stream without its last byte, the end record. An
    // accepted prefix would give an empty error.
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ErrorOf(bytes.substr(0, n)).empty()) << "truncated at " << n;
}

TEST(NrbfHostile, BitFlipsNeverCrash) {
    const std::string bytes = Write(SampleTree());
    std::mt19937 random(12345);
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string damaged = bytes;
        // Between 1 and 4 flips. Two may hit the same bit and cancel out, so a round can leave the
        // stream unharmed.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) {
            const size_t at = random() % damaged.size();
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        }
        // A damaged stream may still be a valid one, for instance with another value in a number,
        // so reading without an error is no failure. Only FormatError and WriteError are caught;
        // another exception fails the test.
        try {
            const Value v = Read(damaged);
            // What still reads must write and read back to the same tree.
            try {
                // A tree that can be read may still be refused by the writer; that WriteError is
                // ignored, and only a tree that changes on the way counts.
                EXPECT_TRUE(RoundTrip(v).Equals(v));
            } catch (const WriteError&) {
            }
        } catch (const FormatError&) {
            ++failures;
        }
    }
    // Guards against a loop that damages nothing or a reader that accepts everything: at least one
    // round must be refused.
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace platform::nrbf
