#pragma once
// A place where a lower layer finds the one object that answers it.
//
// A lower layer declares a small interface of what it asks of a higher one
// and holds a Slot of it; the higher layer binds its implementation together
// with the object whose life it shares (a scene manager, a test fixture).
// Once that owner is destroyed the slot reads as empty, so nobody unbinds by
// hand, and an owner that goes after another took the slot over leaves the
// newer binding alone.
#include "platform/Handle.h"

namespace platform {

template <class I>
class Slot {
public:
    // `impl` answers until `owner` is destroyed or another binding replaces it.
    void Bind(I& impl, const Living& owner) {
        _impl = &impl;
        _owner = Ref<const Living>(&owner);
    }
    // An implementation that is its own owner.
    template <class T>
    void Bind(T& implAndOwner) {
        Bind(implAndOwner, implAndOwner);
    }

    // The bound implementation while its owner lives, else null.
    [[nodiscard]] I* Get() const { return _owner ? _impl : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* _impl = nullptr;
    Ref<const Living> _owner;
};

}  // namespace platform
