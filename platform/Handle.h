#pragma once
// Liveness tokens and checked handles.
//
// Every engine object that others may hold (scene objects, components) owns a
// LifeToken. A Ref<T> keeps a weak link to that token next to the raw pointer:
// once the target is destroyed the token is marked dead and every Ref to it
// reads as absent, so no one reaches freed memory through a handle.
#include <memory>

namespace platform {

struct LifeToken {
    bool alive = true;
};
using WeakLife = std::weak_ptr<LifeToken>;

inline bool IsAlive(const WeakLife& life) {
    auto token = life.lock();
    return token && token->alive;
}

// Base of everything that can be held through a Ref.
class Living {
public:
    Living() : _life(std::make_shared<LifeToken>()) {}
    Living(const Living&) = delete;             // identity matters: never copied
    Living& operator=(const Living&) = delete;
    virtual ~Living() { _life->alive = false; }

    [[nodiscard]] WeakLife Life() const noexcept { return _life; }
    [[nodiscard]] bool IsAliveNow() const noexcept { return _life->alive; }

protected:
    // Marks the token dead while the memory still exists (end-of-frame sweep).
    void Kill() noexcept { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life;
};

// A checked handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _life = target->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.Raw()), _life(other.LifeLink()) {}

    [[nodiscard]] T* Get() const { return IsAlive(_life) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool Alive() const { return Get() != nullptr; }
    void Reset() { _ptr = nullptr; _life.reset(); }

    // Identity comparison: two handles are equal when they name the same target.
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions between handle types; prefer Get().
    [[nodiscard]] T* Raw() const { return _ptr; }
    [[nodiscard]] const WeakLife& LifeLink() const { return _life; }

private:
    T* _ptr = nullptr;
    WeakLife _life;
};

// Checked downcast of a handle.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace platform
