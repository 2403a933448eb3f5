#pragma once
// Liveness tokens and checked handles.
//
// Contents
//   WeakLife  - names one engine object's life: a slot of the life table and the slot's generation
//   LifeTable - the slots; a slot's generation moves on when its object dies
//   Living    - base of everything that can be held through a Ref: owns one slot while it lives
//   Ref<T>    - a checked handle: a raw pointer next to a WeakLife, reads as null once the target died
//
// Every engine object that others may hold (scene objects, components) owns a
// slot of the life table for as long as it lives. Once the object is destroyed
// the slot's generation moves on, so every WeakLife and every Ref to it reads
// as absent, and a later object that is given the same slot is told apart by
// its new generation. A check is one load and one compare: no reference count,
// no atomic operation. The table belongs to the game's one thread; nothing
// makes or reads handles on another thread (the balance table plays its games
// in child processes).
#include <compare>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <type_traits>

namespace platform {

class LifeTable;

// One object's life: alive while its slot still has the same generation. Copies are plain values.
class WeakLife {
public:
    constexpr WeakLife() noexcept = default;

    // Whether the object it names still lives (false for a WeakLife that names nothing).
    [[nodiscard]] inline bool alive() const noexcept;
    [[nodiscard]] bool expired() const noexcept { return !alive(); }
    void reset() noexcept { *this = WeakLife{}; }

    // Identity: two WeakLifes are equal when they name the same life (dead or not).
    friend constexpr bool operator==(const WeakLife&, const WeakLife&) noexcept = default;
    friend constexpr auto operator<=>(const WeakLife&, const WeakLife&) noexcept = default;

private:
    friend class LifeTable;
    constexpr WeakLife(std::uint32_t index, std::uint32_t generation) noexcept
        : _index(index), _generation(generation) {}

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;  // 0: names nothing
};

// The slots of every living engine object. Freed slots are used again, newest first, with a new generation.
// Its storage is plain memory that is never given back, so objects that die while the process exits
// (function-local statics) still find it.
class LifeTable {
public:
    // A slot for a new object.
    [[nodiscard]] static WeakLife Acquire() noexcept {
        Slots& s = slots();
        std::uint32_t index;
        if (s.freeCount > 0) {
            index = s.free[--s.freeCount];
        } else {
            if (s.size == s.capacity) Grow(s);
            index = s.size++;
            s.generations[index] = 1;
        }
        return {index, s.generations[index]};
    }
    // Ends the life `life` names; it must be alive.
    static void Release(const WeakLife& life) noexcept {
        Slots& s = slots();
        std::uint32_t& generation = s.generations[life._index];
        if (++generation == 0) generation = 1;  // 0 stays "names nothing"
        s.free[s.freeCount++] = life._index;
    }
    [[nodiscard]] static bool Current(const WeakLife& life) noexcept {
        return life._generation != 0 && slots().generations[life._index] == life._generation;
    }
    // Slots in use (living objects).
    [[nodiscard]] static std::uint32_t InUse() noexcept { return slots().size - slots().freeCount; }

private:
    struct Slots {
        std::uint32_t* generations = nullptr;
        std::uint32_t* free = nullptr;  // a stack of freed slots; never more than `size`
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;
        std::uint32_t freeCount = 0;
    };
    static Slots& slots() noexcept {
        static constinit Slots table{};
        return table;
    }
    static void Grow(Slots& s) noexcept {
        const std::uint32_t capacity = s.capacity ? s.capacity * 2 : 4096;
        auto* generations = static_cast<std::uint32_t*>(std::realloc(s.generations, capacity * sizeof(std::uint32_t)));
        auto* free = static_cast<std::uint32_t*>(std::realloc(s.free, capacity * sizeof(std::uint32_t)));
        if (!generations || !free) std::abort();  // out of memory for object lives: nothing sensible is left
        s.generations = generations;
        s.free = free;
        s.capacity = capacity;
    }
};

inline bool WeakLife::alive() const noexcept { return LifeTable::Current(*this); }

inline bool IsAlive(const WeakLife& life) noexcept { return life.alive(); }

// Base of everything that can be held through a Ref.
class Living {
public:
    Living() noexcept : _life(LifeTable::Acquire()) {}
    Living(const Living&) = delete;             // identity matters: never copied
    Living& operator=(const Living&) = delete;
    virtual ~Living() { Kill(); }

    [[nodiscard]] WeakLife Life() const noexcept { return _life; }
    [[nodiscard]] bool IsAliveNow() const noexcept { return _life.alive(); }

protected:
    // Ends the life while the memory still exists (end-of-frame sweep); later calls do nothing.
    void Kill() noexcept {
        if (_life.alive()) LifeTable::Release(_life);
    }
    // Ends the life and starts a new one in the same memory (an object taken back into a pool): every
    // handle to it reads as absent, as if it had been destroyed, and handles made from now on name it.
    void Renew() noexcept {
        Kill();
        _life = LifeTable::Acquire();
    }

private:
    WeakLife _life;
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

    [[nodiscard]] T* Get() const { return _life.alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool Alive() const { return Get() != nullptr; }
    void Reset() { _ptr = nullptr; _life.reset(); }

    // Identity comparison: two handles are equal when they name the same target, in the same life (a
    // handle to a destroyed object is not equal to one to a later object at the same address).
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr && a._life == b._life; }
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
