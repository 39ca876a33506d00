/*
 * Turns the configuration's JSON for the ways to obtain something into Condition and Obtains
 * values and answers questions about them. Obtains::creatFromJSON picks entries by id and hands
 * them to Condition::creatFromJSON, which runs readElements twice, with one reader for prices and
 * another for requirements. The result is shared as const, and path and priceOf put an empty
 * condition or 0 in place of what is absent.
 */
#include "game/rules/obtains.hpp"

#include "game/core/new_error.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/json.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

// Price and requirement codes overlap, so the list an element stands in decides its reader: type 2
// is MONEY here but BUILDINGS in readRequirement. The subclass objects are cut down to
// BaseRequirement on return, which loses nothing because they add no fields.
std::optional<BaseRequirement> readPrice(int type, const Json& element) {
    const int value = element["value"].toInt();
    switch (type) {
    case Condition::ITEM:
    case Condition::RESOURCE: return IdRequirement(type, value, element["id"].toInt());
    case Condition::MONEY:
    case Condition::EVENT_MONEY:
    case Condition::POPULATION:
    case Condition::ALLIANCE_MONEY: return BaseRequirement{type, value};
    case Condition::MATERIAL: return MaterialRequirement(element);
    default: return std::nullopt;
    }
}

std::optional<BaseRequirement> readRequirement(int type, const Json& element) {
    const int level = element["level"].toInt();
    switch (type) {
    // The player's level stands under "value"; the other requirements take theirs from "level".
    case Condition::USER_LEVEL: return BaseRequirement{type, element["value"].toInt()};
    case Condition::BUILDINGS:
        return CityIdRequirement(type, level, element["buildingType"].toInt(), element["cityId"].toInt());
    case Condition::RESEARCH: return IdRequirement(type, level, element["id"].toInt());
    case Condition::LOCATION: return IdRequirement(type, level, element["locationType"].toInt());
    default: return std::nullopt;
    }
}

std::vector<BaseRequirement> readElements(const Json& list, decltype(readPrice) read) {
    std::vector<BaseRequirement> elements;
    elements.reserve(list.items().size());
    for (const Json& element : list.items()) {
        const int type = element["type"].toInt();
        if (const auto known = read(type, element)) {
            elements.push_back(*known);
        } else {
            NewError::add(fmt::format(" undefined type{}", type));
        }
    }
    return elements;
}

std::string describe(const std::vector<BaseRequirement>& elements) {
    std::string text;
    for (const BaseRequirement& element : elements) {
        text += fmt::format(" (type {}, id {}, value {})", element.type, element.id, element.value);
    }
    return text;
}

std::string describe(const std::optional<Condition>& path) {
    if (!path) return "null";
    return fmt::format("time {}, price{}, requirement{}", path->time, describe(path->price),
                       describe(path->requirement));
}

} // namespace

MaterialRequirement::MaterialRequirement(const Json& element)
    : MaterialRequirement(element["type"].toInt(), element["value"].toInt(), element["mid"].toInt(),
                          element["cid"].toInt()) {}

Condition Condition::creatFromJSON(const Json& entry) {
    return {entry["time"].toInt(), readElements(entry["prices"], readPrice),
            readElements(entry["requirements"], readRequirement)};
}

int Condition::priceOf(int type) const {
    const auto* element = findIf(price, [&](const BaseRequirement& each) { return each.type == type; });
    return element ? element->value : 0;
}

std::shared_ptr<const Obtains> Obtains::creatFromJSON(const Json& entries) {
    auto obtains = std::make_shared<Obtains>();
    for (const Json& entry : entries.items()) {
        const int id = entry["id"].toInt();
        // An entry with another id is passed over without a report, and a second entry with the
        // same id replaces the first.
        if (id == REAL) obtains->real = Condition::creatFromJSON(entry);
        if (id == VIRTUAL) obtains->virtual_ = Condition::creatFromJSON(entry);
    }
    return obtains;
}

const std::shared_ptr<const Obtains>& Obtains::none() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto obtains = std::make_shared<const Obtains>();
    return obtains;
}

const Condition& Obtains::path(bool isReal) const {
    // Static because a reference to it is returned. Its time is 0 and its lists are empty, so
    // premiumPrice gives 0 where there is no real path.
    static const Condition empty;
    const auto& chosen = isReal ? real : virtual_;
    return chosen ? *chosen : empty;
}

std::string Obtains::toString() const {
    return fmt::format("_real = {}; _virtual = {}", describe(real), describe(virtual_));
}

} // namespace qm
