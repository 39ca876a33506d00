/*
 * Copies a JSON command with one randomly picked node swapped for something odd. The nodes are
 * counted, an index is drawn below that count, and a second walk in the same order counts the
 * index down in `_target` until it meets the node to replace. Every draw comes from the one seeded
 * generator, so the same seed and the same order of calls give the same changes.
 */
#include "support/scenario/mutator.hpp"

#include <string>

namespace qm::test {

Json Mutator::mutate(const Json& command) {
    _target = below(count(command));
    return rebuild(command);
}

std::size_t Mutator::count(const Json& value) {
    std::size_t nodes = 1;
    if (value.isArray()) {
        for (const Json& item : value.items()) nodes += count(item);
    } else if (value.isObject()) {
        for (const auto& member : value.members()) nodes += count(member.value);
    }
    return nodes;
}

Json Mutator::rebuild(const Json& value) {
    // With the index at 1 the root lowers it to 0 and its first child is replaced. The unsigned
    // index then wraps to its largest value, so no later node matches.
    if (_target-- == 0) return replace(value);
    if (value.isArray()) {
        Json copy = Json::array();
        for (const Json& item : value.items()) copy.push(rebuild(item));
        return copy;
    }
    if (value.isObject()) {
        Json copy = Json::object();
        for (const auto& member : value.members()) copy.add(member.key, rebuild(member.value));
        return copy;
    }
    return value;
}

Json Mutator::replace(const Json& value) {
    static const Json EXTREMES[]{-1,    0,      2147483647, -2147483648.0, 4294967296.0, 9007199254740993.0,
                                 1e300, -1e300, 0.5,        987654321,     -987654321};
    static const std::string MARKUP[]{"<b>x</b><font color='#ff0000' size='200'>{0}</font>",
                                      "&amp;&lt;&#0;%s%n{99}\\u0000", "Привет 🐉 \u202e", ""};
    switch (below(9)) {
    case 0: // a key missing: the whole object loses one of its members
        if (value.isObject() && value.size() > 0) {
            Json copy = Json::object();
            const std::size_t gone = below(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i != gone) copy.add(value.members()[i].key, value.members()[i].value);
            }
            return copy;
        }
        return Json();
    case 1: return Json();
    case 2: return value.isString() ? Json(7) : Json(MARKUP[below(std::size(MARKUP))]);
    // An array turns into an object that holds it under "0"; anything else is wrapped in a list of
    // one.
    case 3: return value.isArray() ? Json::object({{"0", value}}) : Json::array({value});
    case 4:
    case 5: return EXTREMES[below(std::size(EXTREMES))];
    case 6: { // a huge list
        Json list = Json::array();
        // A filled array repeats its first element, so the items keep their usual shape.
        const Json item = value.isArray() && value.size() > 0 ? value[0] : value;
        for (int i = 0; i < 5000; ++i) list.push(item);
        return list;
    }
    case 7: return std::string(MARKUP[below(std::size(MARKUP))]) + std::string(below(4) == 0 ? 20000 : 10, 'W');
    default: return value.isBool() ? Json(!value.toBool()) : Json(true);
    }
}

} // namespace qm::test
