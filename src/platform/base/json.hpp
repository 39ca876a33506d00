#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

/// A JSON value. Reading never throws: what is missing is null, and the `to...` readers coerce any type, so that
/// `message["lst"][0]["cid"].toInt()` is safe on any input. Objects keep their key order; numbers are doubles.
class Json {
public:
    struct Member;
    using Items = std::vector<Json>;
    using Members = std::vector<Member>;

    static constexpr std::size_t MAX_DEPTH = 64;

    Json() noexcept;
    Json(std::nullptr_t) noexcept;
    template <std::same_as<bool> Bool>
    Json(Bool value) : Json() {
        _value.emplace<bool>(value);
    }
    Json(double value) noexcept;
    template <class Whole>
        requires(std::integral<Whole> && !std::same_as<Whole, bool>) || std::is_enum_v<Whole>
    Json(Whole value) : Json(static_cast<double>(value)) {}
    Json(std::string value) noexcept;
    Json(std::string_view value);
    Json(const char* value);
    Json(Items items) noexcept;
    Json(Members members) noexcept;

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json) noexcept;
    ~Json();

    /// `Json::object({{"e", "act.bdu"}, {"cid", 1}, {"lst", Json::array({1, 2})}})`
    static Json object();
    static Json object(std::initializer_list<Member> members);
    static Json array(std::initializer_list<Json> items = {});
    template <class Range>
    static Json arrayOf(const Range& range) {
        return Json(Items(std::begin(range), std::end(range)));
    }

    /// What a text may hold, for one from outside whose size does not bound what it costs: all its values, and its
    /// list elements and objects taken together.
    struct Limits {
        std::size_t values = SIZE_MAX;
        std::size_t records = SIZE_MAX;
    };

    /// Throws DataError, also beyond MAX_DEPTH. Takes a byte-order mark and invalid UTF-8.
    static Json parse(std::string_view text);
    /// The same, and beyond `limits` throws DataError "too many values" as soon as the parse meets the value past them.
    static Json parse(std::string_view text, Limits limits);
    static std::optional<Json> tryParse(std::string_view text);
    /// Without blanks. NaN and infinity are written as null.
    std::string dump() const;
    /// Appends what dump() returns to `out`.
    void dumpTo(std::string& out) const;
    /// Appends `text` as a JSON string: quoted, and escaped as dump() escapes it.
    static void dumpText(std::string& out, std::string_view text);

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool isBool() const { return std::holds_alternative<bool>(_value); }
    bool isNumber() const { return std::holds_alternative<double>(_value); }
    bool isString() const { return std::holds_alternative<std::string>(_value); }
    bool isArray() const { return std::holds_alternative<Items>(_value); }
    bool isObject() const { return std::holds_alternative<Members>(_value); }

    /// False for null, false, 0, NaN and ""; true for all else, "false" and "0" too.
    bool toBool() const;
    /// Null is 0, a flag 0 or 1, a text is parsed; an array or object is NaN.
    double toNumber() const;
    /// toNumber() under the rules of numbers.hpp.
    std::int32_t toInt() const;
    std::uint32_t toUint() const;
    std::int64_t toInt64() const;
    /// Null is "", a text is itself, and all else its JSON.
    std::string toString() const;

    /// Each is empty when the value is of another type.
    const std::string& text() const;
    const Items& items() const;
    const Members& members() const;
    /// The number of items or members.
    std::size_t size() const;

    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    /// Tells an absent key from a null value. A linear search; of two equal keys the later counts.
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    bool has(std::string_view key) const { return find(key) != nullptr; }

    /// The writers first turn a value of another type into an empty object or array, and return this value.
    Json& set(std::string_view key, Json value);
    /// Like set() for a key that is known to be new, without the search.
    Json& add(std::string key, Json value);
    Json& push(Json item);
    void erase(std::string_view key);

    /// The order of an object's keys plays no part.
    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, Items, Members> _value;
};

struct Json::Member {
    std::string key;
    Json value;
};

std::ostream& operator<<(std::ostream& stream, const Json& json);

} // namespace qm
