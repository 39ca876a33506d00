#include "platform/base/json.hpp"

#include "platform/base/numbers.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace qm {

namespace {

template <class T>
const T& none() {
    static const auto* const value = new T;
    return *value;
}

template <class T>
const T& viewAs(const auto& variant) {
    const auto* value = std::get_if<T>(&variant);
    return value ? *value : none<T>();
}

template <class T>
T& become(auto& variant) {
    auto* value = std::get_if<T>(&variant);
    return value ? *value : variant.template emplace<T>();
}

void writeText(std::string& out, std::string_view text) {
    const auto needsEscape = [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; };
    const std::size_t plain = std::find_if(text.begin(), text.end(), needsEscape) - text.begin();
    out += '"';
    out += text.substr(0, plain);
    for (char c : text.substr(plain)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += fmt::format("\\u{:04x}", static_cast<int>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void write(std::string& out, const Json& json) {
    const auto writeList = [&](char open, const auto& list, auto writeOne, char close) {
        out += open;
        for (const auto& one : list) {
            if (&one != list.data()) out += ',';
            writeOne(one);
        }
        out += close;
    };
    const auto writeItem = [&](const Json& item) { write(out, item); };
    const auto writeMember = [&](const Json::Member& member) {
        writeText(out, member.key);
        out += ':';
        write(out, member.value);
    };

    if (json.isObject()) return writeList('{', json.members(), writeMember, '}');
    if (json.isArray()) return writeList('[', json.items(), writeItem, ']');
    if (json.isString()) return writeText(out, json.text());
    if (json.isBool()) {
        out += json.toBool() ? "true" : "false";
    } else {
        out += json.isNumber() && std::isfinite(json.toNumber()) ? numberText(json.toNumber()) : "null";
    }
}

} // namespace

Json::Json() noexcept = default;
Json::Json(std::nullptr_t) noexcept {}
Json::Json(double value) noexcept : _value(value) {}
Json::Json(std::string value) noexcept : _value(std::move(value)) {}
Json::Json(std::string_view value) : _value(std::string(value)) {}
Json::Json(const char* value) : _value(std::string(value)) {}
Json::Json(Items items) noexcept : _value(std::move(items)) {}
Json::Json(Members members) noexcept : _value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// By value, so that a value can be given one of its own children.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

Json Json::object() {
    return Members();
}

Json Json::object(std::initializer_list<Member> members) {
    return Members(members);
}

Json Json::array(std::initializer_list<Json> items) {
    return Items(items);
}

std::string Json::dump() const {
    std::string out;
    write(out, *this);
    return out;
}

bool Json::toBool() const {
    if (isString()) return !text().empty();
    if (isArray() || isObject()) return true;
    return std::abs(toNumber()) > 0;
}

double Json::toNumber() const {
    if (const auto* number = std::get_if<double>(&_value)) return *number;
    if (const auto* flag = std::get_if<bool>(&_value)) return *flag;
    if (isString()) return parseNumber(text());
    return isNull() ? 0 : NAN;
}

std::int32_t Json::toInt() const {
    return qm::toInt(toNumber());
}

std::uint32_t Json::toUint() const {
    return qm::toUint(toNumber());
}

std::int64_t Json::toInt64() const {
    return qm::toInt64(toNumber());
}

std::string Json::toString() const {
    if (isString() || isNull()) return text();
    return isNumber() ? numberText(toNumber()) : dump();
}

const std::string& Json::text() const {
    return viewAs<std::string>(_value);
}

const Json::Items& Json::items() const {
    return viewAs<Items>(_value);
}

const Json::Members& Json::members() const {
    return viewAs<Members>(_value);
}

std::size_t Json::size() const {
    return isArray() ? items().size() : members().size();
}

const Json& Json::operator[](std::string_view key) const {
    const auto* value = find(key);
    return value ? *value : none<Json>();
}

const Json& Json::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : none<Json>();
}

const Json* Json::find(std::string_view key) const {
    const auto& all = members();
    const auto found = std::find_if(all.rbegin(), all.rend(), [&](const Member& member) { return member.key == key; });
    return found != all.rend() ? &found->value : nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).find(key));
}

Json& Json::set(std::string_view key, Json value) {
    auto* existing = find(key);
    if (!existing) return add(std::string(key), std::move(value));
    *existing = std::move(value);
    return *this;
}

Json& Json::add(std::string key, Json value) {
    become<Members>(_value).push_back({std::move(key), std::move(value)});
    return *this;
}

Json& Json::push(Json item) {
    become<Items>(_value).push_back(std::move(item));
    return *this;
}

void Json::erase(std::string_view key) {
    if (auto* all = std::get_if<Members>(&_value)) {
        std::erase_if(*all, [key = std::string(key)](const Member& member) { return member.key == key; });
    }
}

bool Json::operator==(const Json& other) const {
    if (_value.index() != other._value.index() || size() != other.size()) return false;
    if (isString()) return text() == other.text();
    if (isArray()) return items() == other.items();
    if (!isObject()) return toNumber() == other.toNumber();
    return std::ranges::all_of(members(), [&](const Member& member) {
        const auto* theirs = other.find(member.key);
        return theirs && *theirs == member.value;
    });
}

std::ostream& operator<<(std::ostream& stream, const Json& json) {
    return stream << json.dump();
}

} // namespace qm
