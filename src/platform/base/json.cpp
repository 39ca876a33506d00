/*
 * Holds every part of Json except parsing: it builds, reads, edits, compares and writes values.
 * Readers go through viewAs(), which answers a wrong type with a shared empty value, while add()
 * and push() go through become(), which throws a value of another type away. For output, dumpTo()
 * and dumpText() each put a Writer over the caller's string, write() walks the tree into it, and
 * the Writer's destructor hands over what is still buffered.
 */
#include "platform/base/json.hpp"

#include "platform/base/numbers.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace qm {

namespace {

// One default-made T per type, shared by all callers and never deleted, so that a reference to it
// stays valid even while the process exits.
template <class T>
const T& none() {
    static const auto* const value = new T;
    return *value;
}

// The reference points into the variant itself when the type fits, so it lasts only until that
// value is changed or destroyed.
template <class T>
const T& viewAs(const auto& variant) {
    const auto* value = std::get_if<T>(&variant);
    return value ? *value : none<T>();
}

// Emplacing destroys the former value, and with it whatever references into it a caller still
// holds.
template <class T>
T& become(auto& variant) {
    auto* value = std::get_if<T>(&variant);
    return value ? *value : variant.template emplace<T>();
}

/// Gathers what is written in a buffer of its own and hands it on in pieces: a large value is written a character or a
/// few at a time, and each append to the text itself costs a call.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // The text is complete only once the Writer is gone, so nothing may read the output string
    // before then.
    ~Writer() { flush(); }

    void put(char c) {
        if (_used == BUFFER) flush();
        _buffer[_used++] = c;
    }
    void put(std::string_view text) {
        // `_used` never exceeds BUFFER, so the subtraction cannot wrap.
        if (text.size() > BUFFER - _used) {
            flush();
            // The flush above comes first to keep the order: with 100 characters waiting and a
            // text of 5000, the 100 are appended, then the 5000 directly.
            if (text.size() > BUFFER) return void(_out.append(text));
        }
        std::copy(text.begin(), text.end(), _buffer.begin() + _used);
        _used += text.size();
    }
    /// A text that needs no escape, in its quotes, straight into the buffer: most are keys of a few letters. False,
    /// with nothing put, for one that does or that the buffer has no room for.
    bool putQuoted(std::string_view text, auto needsEscape) {
        if (text.size() + 2 > BUFFER - _used) return false;
        char* at = _buffer.data() + _used;
        *at++ = '"';
        for (const char c : text) {
            // What was copied so far lies beyond `_used`, so it does not count and the next put
            // overwrites it.
            if (needsEscape(static_cast<unsigned char>(c))) return false;
            *at++ = c;
        }
        *at++ = '"';
        _used = static_cast<std::size_t>(at - _buffer.data());
        return true;
    }
    void putFiniteNumber(double value) {
        // writeFiniteNumber() checks no room of its own, so the longest possible number must fit
        // beforehand.
        if (BUFFER - _used < LONGEST_NUMBER_TEXT) flush();
        _used = static_cast<std::size_t>(writeFiniteNumber(_buffer.data() + _used, value) - _buffer.data());
    }
    void flush() {
        _out.append(_buffer.data(), _used);
        _used = 0;
    }

private:
    static constexpr std::size_t BUFFER = 4096;

    std::string& _out;
    std::array<char, BUFFER> _buffer;
    std::size_t _used = 0;
};

void writeText(Writer& out, std::string_view text) {
    // Taken as unsigned, since bytes of UTF-8 from 0x80 up would be negative in a signed char and
    // pass for control characters.
    const auto needsEscape = [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; };
    if (out.putQuoted(text, needsEscape)) return;
    // Also reached when the buffer merely lacked room; `plain` is then the whole length and the
    // loop has nothing to do. For ab"c it is 2: ab goes out in one piece, then \" and c one by
    // one.
    const std::size_t plain = std::find_if(text.begin(), text.end(), needsEscape) - text.begin();
    out.put('"');
    out.put(text.substr(0, plain));
    for (char c : text.substr(plain)) {
        switch (c) {
        case '"': out.put("\\\""); break;
        case '\\': out.put("\\\\"); break;
        case '\n': out.put("\\n"); break;
        case '\r': out.put("\\r"); break;
        case '\t': out.put("\\t"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out.put(fmt::format("\\u{:04x}", static_cast<int>(c)));
            } else {
                out.put(c);
            }
        }
    }
    out.put('"');
}

void write(Writer& out, const Json& json) {
    const auto writeList = [&](char open, const auto& list, auto writeOne, char close) {
        out.put(open);
        for (const auto& one : list) {
            // Only the first element has the address of the list's start, so a comma goes before
            // all others and none trails.
            if (&one != list.data()) out.put(',');
            writeOne(one);
        }
        out.put(close);
    };
    const auto writeItem = [&](const Json& item) { write(out, item); };
    const auto writeMember = [&](const Json::Member& member) {
        writeText(out, member.key);
        out.put(':');
        write(out, member.value);
    };

    if (json.isObject()) return writeList('{', json.members(), writeMember, '}');
    if (json.isArray()) return writeList('[', json.items(), writeItem, ']');
    if (json.isString()) return writeText(out, json.text());
    if (json.isBool()) {
        out.put(json.toBool() ? "true" : "false");
    } else if (json.isNumber() && std::isfinite(json.toNumber())) {
        // NaN and infinity must not get here, as JSON has no form for them; they fall through to
        // null.
        out.putFiniteNumber(json.toNumber());
    } else {
        out.put("null");
    }
}

} // namespace

Json::Json() noexcept = default;
Json::Json(std::nullptr_t) noexcept {}
Json::Json(double value) noexcept : _value(value) {}
Json::Json(std::string value) noexcept : _value(std::move(value)) {}
// The alternative is named because a string_view does not turn into a std::string implicitly.
Json::Json(std::string_view value) : _value(std::in_place_type<std::string>, value) {}
Json::Json(const char* value) : _value(std::in_place_type<std::string>, value) {}
Json::Json(Items items) noexcept : _value(std::move(items)) {}
Json::Json(Members members) noexcept : _value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
// The last element first: a parsed tree's buffers were allocated children before parents and in document order, and
// the allocator takes about half the time to free those of a large document in the reverse order.
Json::~Json() {
    const auto freeBackwards = [](auto& list) {
        while (!list.empty()) list.pop_back();
    };
    if (auto* items = std::get_if<Items>(&_value)) {
        freeBackwards(*items);
    } else if (auto* members = std::get_if<Members>(&_value)) {
        freeBackwards(*members);
    }
}

// By value, so that a value can be given one of its own children.
Json& Json::operator=(Json other) noexcept {
    _value = std::move(other._value);
    return *this;
}

Json Json::object() {
    // An object without members, which dumps as {}; a default-made Json would be null.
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
    dumpTo(out);
    return out;
}

void Json::dumpTo(std::string& out) const {
    Writer writer(out);
    write(writer, *this);
}

void Json::dumpText(std::string& out, std::string_view text) {
    Writer writer(out);
    writeText(writer, text);
}

bool Json::toBool() const {
    if (isString()) return !text().empty();
    if (isArray() || isObject()) return true;
    // A comparison with NaN is false, so NaN counts as false without a check of its own.
    return std::abs(toNumber()) > 0;
}

double Json::toNumber() const {
    if (const auto* number = std::get_if<double>(&_value)) return *number;
    if (const auto* flag = std::get_if<bool>(&_value)) return *flag;
    if (isString()) return parseNumber(text());
    return isNull() ? 0 : NAN;
}

std::int32_t Json::toInt() const {
    // Qualified, because the member function hides the free one of the same name. An array or
    // object arrives as NaN and so gives 0.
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
    // Numbers do not go through dump(), which would turn NaN into "null" where numberText() gives
    // "NaN".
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

// Any value but an array or object gives 0, a string too, whatever its length.
std::size_t Json::size() const {
    return isArray() ? items().size() : members().size();
}

// A missing key gives the shared null, on which the next lookup finds nothing either, so lookups
// can be chained.
const Json& Json::operator[](std::string_view key) const {
    const auto* value = find(key);
    return value ? *value : none<Json>();
}

const Json& Json::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : none<Json>();
}

const Json* Json::find(std::string_view key) const {
    const auto& all = members();
    // Searched from the back: in {"a":1,"a":2} the key a finds 2.
    const auto found = std::find_if(all.rbegin(), all.rend(), [&](const Member& member) { return member.key == key; });
    return found != all.rend() ? &found->value : nullptr;
}

Json* Json::find(std::string_view key) {
    // Casting const away is sound: this object is not const, and a member that was found is its
    // own, never part of the shared empty list.
    return const_cast<Json*>(std::as_const(*this).find(key));
}

// An existing key keeps its place in the order and only its value changes; a new one goes to the
// end. A pointer from find() may dangle after that, since the list may move as it grows.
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
    // On an object this drops all members: pushing 5 onto {"a":1} leaves [5].
    become<Items>(_value).push_back(std::move(item));
    return *this;
}

void Json::erase(std::string_view key) {
    if (auto* all = std::get_if<Members>(&_value)) {
        // Removes every member with this key. The key is copied because the view may point at a
        // key in this very object, which the removal moves or destroys.
        std::erase_if(*all, [key = std::string(key)](const Member& member) { return member.key == key; });
    }
}

bool Json::operator==(const Json& other) const {
    // Types must match, so 1, true and "1" all differ from one another.
    if (_value.index() != other._value.index() || size() != other.size()) return false;
    if (isString()) return text() == other.text();
    if (isArray()) return items() == other.items();
    // Null, flags and numbers are left. Two nulls compare as 0 and 0; NaN equals nothing, not even
    // itself.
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
