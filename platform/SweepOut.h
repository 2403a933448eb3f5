#pragma once
// Sweeping finished entries out of an owning list without disturbing the order of the others.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

// Moves the entries of `list` that `gone` picks into `out` and closes the gaps, keeping the order of
// the rest; returns the new end of `list` (erase from there). A list where nothing is gone is left as
// it is and nothing is allocated, so a frame with nothing to sweep costs one scan.
template <class T, class Gone>
typename std::vector<T>::iterator SweepOut(std::vector<T>& list, std::vector<T>& out, Gone gone) {
    const auto first = std::find_if(list.begin(), list.end(), gone);
    if (first == list.end()) return first;
    auto kept = first;
    for (auto it = first; it != list.end(); ++it) {
        if (gone(*it)) out.push_back(std::move(*it));
        else *kept++ = std::move(*it);
    }
    return kept;
}

}  // namespace platform
