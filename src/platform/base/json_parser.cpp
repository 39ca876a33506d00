#include "platform/base/fault.hpp"
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <fmt/format.h>

namespace qm {

namespace {

using boost::json::error_code;
using boost::json::string_view;

/// A key that waits for its object, as a place: in the document itself, which outlives the parse, or among the gathered
/// keys, for one that came in parts or unescaped in the parser's own buffer. Only its member makes it a text, so that
/// it is copied once.
struct Key {
    const char* text; ///< null for a gathered one
    std::size_t from;
    std::size_t size;
};

/// Where a parse keeps the values and keys that wait for their container. Each thread keeps its own from one parse to
/// the next, so that they grow once rather than at every message, unless a very large text made them large.
struct Stacks {
    static constexpr std::size_t KEPT = 4096;

    std::vector<Json> values;
    std::vector<Key> keys;
    std::string gatheredKeys;
    std::string pending;

    static Stacks& ofThread() {
        thread_local Stacks stacks;
        return stacks;
    }

    void clear() {
        values.clear();
        keys.clear();
        gatheredKeys.clear();
        pending.clear();
        if (values.capacity() > KEPT) values = {};
        if (keys.capacity() > KEPT) keys = {};
        if (gatheredKeys.capacity() > KEPT) gatheredKeys = {};
        if (pending.capacity() > KEPT) pending = {};
    }
};

/// Builds a Json from Boost.JSON's events. Finished values wait on a stack until their container closes, so that each
/// array and object is allocated once, at its size.
class Builder {
public:
    static constexpr std::size_t max_object_size = -1, max_array_size = -1, max_key_size = -1, max_string_size = -1;

    Builder(Stacks& stacks, std::string_view document, Json::Limits limits)
        : _values(stacks.values),
          _keys(stacks.keys),
          _gatheredKeys(stacks.gatheredKeys),
          _pending(stacks.pending),
          _stacks(stacks),
          _document(document),
          _limits(limits) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() { _stacks.clear(); }

    Json take() { return std::move(_values.back()); }
    bool exceeded() const { return _exceeded; }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
    bool on_array_begin(error_code&) {
        ++_open;
        return true;
    }
    bool on_object_begin(error_code&) {
        ++_open;
        ++_objects;
        return true;
    }

    bool on_array_end(std::size_t size, error_code& error) {
        --_open;
        _closed += size;
        Json::Items items(std::make_move_iterator(_values.end() - size), std::make_move_iterator(_values.end()));
        _values.resize(_values.size() - size);
        return push(std::move(items), error) && check(error);
    }
    bool on_object_end(std::size_t size, error_code& error) {
        --_open;
        _closed += size;
        _closedMembers += size;
        Json::Members members;
        members.reserve(size);
        auto key = _keys.end() - size;
        for (auto value = _values.end() - size; value != _values.end(); ++value, ++key) {
            members.emplace_back(MemberKey{*this, *key}, std::move(*value));
        }
        _keys.resize(_keys.size() - size);
        _values.resize(_values.size() - size);
        return push(std::move(members), error) && check(error);
    }

    bool on_key_part(string_view part, std::size_t, error_code&) { return gather(part); }
    bool on_string_part(string_view part, std::size_t, error_code&) { return gather(part); }
    bool on_number_part(string_view part, error_code&) { return gather(part); }
    // A key that came whole is kept as a place in the document; a text is made in its place, not moved there.
    bool on_key(string_view last, std::size_t, error_code&) {
        if (_pending.empty() && inDocument(last)) {
            _keys.push_back({.text = last.data(), .from = 0, .size = last.size()});
        } else {
            gather(last);
            _keys.push_back({.text = nullptr, .from = _gatheredKeys.size(), .size = _pending.size()});
            _gatheredKeys += _pending;
            _pending.clear();
        }
        return true;
    }
    bool on_string(string_view last, std::size_t, error_code& error) {
        if (_pending.empty()) return push(std::string_view(last.data(), last.size()), error);
        return push(gathered(last), error);
    }

    bool on_int64(std::int64_t value, string_view, error_code& error) {
        return pushWhole(static_cast<double>(value), error);
    }
    bool on_uint64(std::uint64_t value, string_view, error_code& error) {
        return pushWhole(static_cast<double>(value), error);
    }
    // Read again, because Boost's own conversion may be off in the last digit.
    bool on_double(double, string_view last, error_code& error) { return push(parseNumber(gathered(last)), error); }
    bool on_bool(bool value, error_code& error) { return push(value, error); }
    bool on_null(error_code& error) { return push(nullptr, error); }

private:
    /// A waiting key as it becomes its member's text, made there in its place.
    struct MemberKey {
        const Builder& builder;
        const Key& key;

        operator std::string() const {
            if (key.text) return {key.text, key.size};
            return builder._gatheredKeys.substr(key.from, key.size);
        }
    };

    bool inDocument(string_view text) const {
        const std::less<const char*> before;
        return !before(text.data(), _document.data()) &&
               !before(_document.data() + _document.size(), text.data() + text.size());
    }

    /// Against the limits, what has begun so far: each value is one of all the values, and one of the list elements
    /// unless a key came for it. Counted where a list or an object closes, and where the stack would grow:
    /// the memory that a text past the limits takes is at most twice what one at the limits would, and no step of the
    /// parse pays for each value. The counts only grow, but for a key that waits for its value, so a text is refused
    /// only where it is past the limits.
    bool check(error_code& error) {
        const std::size_t values = _closed + _values.size() + _open;
        return (values <= _limits.values && values + _objects - (_closedMembers + _keys.size()) <= _limits.records) ||
               refuse(error);
    }
    [[gnu::cold, gnu::noinline]] bool refuse(error_code& error) {
        _exceeded = true;
        error = boost::json::error::exception;
        return false;
    }
    bool push(auto&& value, error_code& error) {
        if (_values.size() == _values.capacity() && !check(error)) return false;
        _values.emplace_back(std::forward<decltype(value)>(value));
        return true;
    }
    bool pushWhole(double value, error_code& error) {
        _pending.clear();
        return push(value, error);
    }
    bool gather(string_view part) {
        _pending.append(part.data(), part.size());
        return true;
    }
    std::string gathered(string_view last) {
        if (_pending.empty()) return {last.data(), last.size()};
        gather(last);
        return std::exchange(_pending, {});
    }

    std::vector<Json>& _values;
    std::vector<Key>& _keys;
    std::string& _gatheredKeys;
    std::string& _pending;
    Stacks& _stacks;
    std::string_view _document;
    Json::Limits _limits;
    /// The values and members in lists and objects that have closed, the lists and objects open, and all objects.
    std::size_t _closed = 0, _closedMembers = 0, _open = 0, _objects = 0;
    bool _exceeded = false;
};

std::optional<Json> read(std::string_view text, Json::Limits limits, std::string& problem) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

    boost::json::parse_options options;
    options.max_depth = Json::MAX_DEPTH;
    options.allow_invalid_utf8 = true;
    boost::json::basic_parser<Builder> parser(options, Stacks::ofThread(), text, limits);
    error_code error;
    const auto used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used == text.size()) return parser.handler().take();
    if (parser.handler().exceeded()) {
        problem = "too many values";
        return std::nullopt;
    }
    problem = fmt::format("invalid JSON at byte {}: {}", used, error ? error.message() : "extra data");
    return std::nullopt;
}

} // namespace

Json Json::parse(std::string_view text) {
    return parse(text, {});
}

Json Json::parse(std::string_view text, Limits limits) {
    std::string problem;
    auto json = read(text, limits, problem);
    if (!json) throw DataError(problem);
    return std::move(*json);
}

std::optional<Json> Json::tryParse(std::string_view text) {
    std::string problem;
    return read(text, {}, problem);
}

} // namespace qm
