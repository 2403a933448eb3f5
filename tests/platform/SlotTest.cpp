// A slot answers with what was bound while its owner lives, and reads as empty once the owner is gone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Slot.h"

namespace {

class IAnswer {
public:
    virtual ~IAnswer() = default;
    virtual int Value() const = 0;
};

// Not a Living itself, so binding it needs a separate owner whose lifetime the slot follows.
struct Answer final : IAnswer {
    explicit Answer(int v) : value(v) {}
    int Value() const override { return value; }
    int value;
};

// Living and answer in one object, which is what lets Bind take it alone.
struct OwnAnswer final : platform::Living, IAnswer {
    int Value() const override { return 7; }
};

TEST(Slot, EmptyUntilBound) {
    platform::Slot<IAnswer> slot;
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_FALSE(slot);
}

TEST(Slot, ReadsAsEmptyOnceTheOwnerIsDestroyed) {
    platform::Slot<IAnswer> slot;
    Answer answer(3);
    auto owner = std::make_unique<platform::Living>();
    slot.Bind(answer, *owner);
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_EQ(slot.Get()->Value(), 3);
    // The answer object is still alive here. The slot empties because of the owner's end alone.
    owner.reset();
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(Slot, AnImplementationMayBeItsOwnOwner) {
    platform::Slot<IAnswer> slot;
    {
        // The inner block ends the object's life while the slot lives on outside it.
        OwnAnswer own;
        slot.Bind(own);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot.Get()->Value(), 7);
    }
    EXPECT_FALSE(slot);
}

TEST(Slot, AnOlderOwnerGoingLeavesTheNewerBinding) {
    platform::Slot<IAnswer> slot;
    Answer first(1), second(2);
    auto older = std::make_unique<platform::Living>();
    platform::Living newer;
    slot.Bind(first, *older);
    slot.Bind(second, newer);
    // An owner that goes may clear only its own binding. If it emptied the slot regardless, the
    // second answer would be lost although its owner still lives.
    older.reset();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot.Get()->Value(), 2);
}

}  // namespace
