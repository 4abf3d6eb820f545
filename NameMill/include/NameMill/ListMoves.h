#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace NameMill {

// Moves every element that satisfies `matches`, keeping their order, so that they stand together
// at `offset`, counted in the list before the move (a table's insertion index).
template <typename T, typename Predicate>
void moveElements(std::vector<T>& list, std::ptrdiff_t offset, Predicate matches) {
    const auto size = static_cast<std::ptrdiff_t>(list.size());
    offset = std::clamp<std::ptrdiff_t>(offset, 0, size);
    std::vector<T> before, moved, after;
    for (std::ptrdiff_t i = 0; i < size; ++i) {
        auto& element = list[static_cast<std::size_t>(i)];
        if (matches(element))
            moved.push_back(std::move(element));
        else
            (i < offset ? before : after).push_back(std::move(element));
    }
    if (moved.empty()) {
        // Nothing matched: put the untouched elements back in their order.
        before.insert(before.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
        list = std::move(before);
        return;
    }
    list.clear();
    for (auto* group : {&before, &moved, &after})
        list.insert(list.end(), std::make_move_iterator(group->begin()), std::make_move_iterator(group->end()));
}

// Moves one element to the position of another: onto a later element it lands just after it,
// onto an earlier one just before it. Indices outside the list, or equal ones, change nothing.
template <typename T>
void moveElement(std::vector<T>& list, std::ptrdiff_t from, std::ptrdiff_t to) {
    const auto size = static_cast<std::ptrdiff_t>(list.size());
    if (from < 0 || to < 0 || from >= size || to >= size || from == to) return;
    T element = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(element));
}

}  // namespace NameMill
