#pragma once

#include "game/rules/fwd.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Json;

/// One element of a price or of a list of requirements. Its `type` says which fields count; the others are 0.
/// The three subclasses only name their constructors, so lists hold elements by value.
struct BaseRequirement {
    int type = 0;    ///< one of the codes of `Condition`
    int value = 0;   ///< an amount, or the level needed
    int id = 0;      ///< an item, resource, material or research id, or a building or location type
    int cityId = 0;  ///< of a building: 0 is the city on screen and -1 any city
    int classId = 0; ///< of a material

    bool operator==(const BaseRequirement&) const = default;
};

struct IdRequirement : BaseRequirement {
    IdRequirement(int type, int value, int id) : BaseRequirement{type, value, id} {}
};

struct CityIdRequirement : BaseRequirement {
    CityIdRequirement(int type, int value, int id, int cityId) : BaseRequirement{type, value, id, cityId} {}
};

struct MaterialRequirement : BaseRequirement {
    MaterialRequirement(int type, int value, int id, int classId) : BaseRequirement{type, value, id, 0, classId} {}
    explicit MaterialRequirement(const Json& element);
};

/// One way to obtain something. Both lists keep the order of the configuration.
struct Condition {
    // Types of price.
    static constexpr int ITEM = 1;
    static constexpr int MONEY = 2;
    static constexpr int RESOURCE = 3;
    static constexpr int EVENT_MONEY = 4;
    static constexpr int POPULATION = 5;
    static constexpr int ALLIANCE_MONEY = 6;
    static constexpr int MATERIAL = 7;

    // Types of requirement.
    static constexpr int USER_LEVEL = 1;
    static constexpr int BUILDINGS = 2;
    static constexpr int RESEARCH = 3;
    static constexpr int LOCATION = 4;

    int time = 0; ///< seconds
    std::vector<BaseRequirement> price;
    std::vector<BaseRequirement> requirement;

    /// An element of an unknown type raises the soft assertion and is left out.
    static Condition creatFromJSON(const Json& entry);

    /// The value of the first price of that type, or 0.
    int priceOf(int type) const;
};

/// The two ways to obtain something: `real` for premium money, `virtual_` for resources and time.
/// Records share theirs, and it is never null.
struct Obtains {
    static constexpr int VIRTUAL = 1;
    static constexpr int REAL = 2;

    std::optional<Condition> real;
    std::optional<Condition> virtual_;

    static std::shared_ptr<const Obtains> creatFromJSON(const Json& entries);

    /// Has neither path.
    static const std::shared_ptr<const Obtains>& none();

    /// For readers to whom an absent path is an empty one.
    const Condition& path(bool isReal) const;

    int time() const { return path(false).time; }
    int premiumPrice() const { return path(true).priceOf(Condition::MONEY); }

    std::string toString() const;
};

} // namespace qm
