#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

/// Look-ups that cannot go out of range, since ids and indices come from servers and content files.
namespace qm {

/// A copy of the list's element, or an empty value when the index is outside.
template <class List>
auto elementAt(const List& list, std::integral auto index) -> std::remove_cvref_t<decltype(list[0])> {
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, std::size(list))) return {};
    return list[static_cast<std::size_t>(index)];
}

/// A copy of the map's value, or `fallback`.
template <class Map, class Key>
typename Map::mapped_type valueAt(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

/// A pointer to the map's value, or null.
template <class Map, class Key>
auto* findValue(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found != map.end() ? std::addressof(found->second) : nullptr;
}

/// A pointer to the first element that matches, or null.
template <class List, class Predicate>
auto* findIf(List& list, Predicate matches) {
    const auto found = std::find_if(std::begin(list), std::end(list), matches);
    return found != std::end(list) ? std::addressof(*found) : nullptr;
}

/// The position of the first equal element, or -1.
template <class List, class Value>
int indexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found != std::end(list) ? static_cast<int>(std::distance(std::begin(list), found)) : -1;
}

template <class List, class Value>
bool contains(const List& list, const Value& value) {
    return indexOf(list, value) >= 0;
}

/// Several lambdas as one visitor for std::visit.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace qm
