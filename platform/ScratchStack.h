#pragma once
// Reusable lists for snapshots taken by calls that may nest (a list of handlers copied before they
// are called, where a handler may start the same kind of call again). Each depth of nesting has its
// own list, kept with its room between calls, so taking a snapshot allocates only the first times.
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <class T>
class ScratchStack {
public:
    // The list of the calling depth, empty, until the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : _stack(stack), _list(stack.Enter()) {}
        ~Lease() { --_stack._depth; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        [[nodiscard]] std::vector<T>& operator*() const { return _list; }
        [[nodiscard]] std::vector<T>* operator->() const { return &_list; }

    private:
        ScratchStack& _stack;
        std::vector<T>& _list;
    };

    [[nodiscard]] Lease Take() { return Lease(*this); }

private:
    std::vector<T>& Enter() {
        // A deque: a deeper list being added leaves the outer ones where they are.
        if (_lists.size() <= _depth) _lists.emplace_back();
        std::vector<T>& list = _lists[_depth++];
        list.clear();
        return list;
    }
    std::deque<std::vector<T>> _lists;
    std::size_t _depth = 0;
};

}  // namespace platform
