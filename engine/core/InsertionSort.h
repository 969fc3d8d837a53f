#pragma once

#include <algorithm>
#include <iterator>

namespace engine {

// Sorts in place and keeps equal elements in their order, without the buffer std::stable_sort
// takes from the heap. Quadratic at worst: for short lists that are mostly in order already.
template <class Iterator, class Less>
void InsertionSort(Iterator first, Iterator last, Less less) {
    for (Iterator next = first; next != last; ++next) {
        std::rotate(std::upper_bound(first, next, *next, less), next, std::next(next));
    }
}

} // namespace engine
