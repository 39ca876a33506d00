#include "game/content/content_index.hpp"

#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/storage.hpp"

#include <boost/json/basic_parser_impl.hpp>

#include <cstring>

namespace qm::content {

namespace {

using boost::json::error_code;
using boost::json::string_view;

/// A wanted member's value, as the last member of its name left it: a text apart, so that it moves into the table.
class Member {
public:
    void clear() { _kind = MISSING; }
    void setText(std::string_view value) {
        _text.assign(value.data(), value.size());
        _kind = TEXT;
    }
    void setOther(Json value) {
        _other = std::move(value);
        _kind = OTHER;
    }

    std::string takeString() {
        if (_kind == TEXT) return std::move(_text);
        return _kind == OTHER ? _other.toString() : std::string();
    }
    int toInt() const {
        if (_kind == TEXT) return Json(std::string_view(_text)).toInt();
        return _kind == OTHER ? _other.toInt() : 0;
    }

private:
    enum Kind : std::uint8_t { MISSING, TEXT, OTHER };

    std::string _text;
    Json _other; ///< a number, a flag or null
    Kind _kind = MISSING;
};

/// How many entries an index of this text may hold: each is one object, and braces within texts only add to it.
std::size_t objectsAtMost(std::string_view text) {
    std::size_t count = 0;
    for (const char* at = text.data(); const void* brace = std::memchr(at, '{', text.data() + text.size() - at);
         ++count) {
        at = static_cast<const char*>(brace) + 1;
    }
    return count;
}

/// Fills the table from Boost.JSON's events. Depth 1 is the index's array, 2 the inside of an entry; what lies deeper
/// is passed over. A wanted member that holds an array or an object reads as that value's JSON, which only the
/// document gives, so the handler stops there and the index is read through the document instead.
class IndexHandler {
public:
    static constexpr std::size_t max_object_size = -1, max_array_size = -1, max_key_size = -1, max_string_size = -1;

    explicit IndexHandler(std::size_t entries) { _index.table.reserve(entries); }

    bool needsDocument() const { return _needsDocument; }
    ContentIndex take() { return std::move(_index); }

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }

    bool on_array_begin(error_code&) {
        if (_depth == 0) return ++_depth, true;
        return beginContainer(false);
    }
    bool on_object_begin(error_code&) { return beginContainer(true); }
    bool on_array_end(std::size_t, error_code&) { return endContainer(); }
    bool on_object_end(std::size_t, error_code&) { return endContainer(); }

    bool on_key_part(string_view part, std::size_t, error_code&) {
        if (inEntry()) gather(part);
        return true;
    }
    bool on_key(string_view last, std::size_t, error_code&) {
        if (!inEntry()) return true;
        const std::string_view key = gathered(last);
        _wanted = key == "file" ? &_file : key == "hash" ? &_hash : key == "size" ? &_size : nullptr;
        _pending.clear();
        return true;
    }

    bool on_string_part(string_view part, std::size_t, error_code&) {
        if (_wanted && _depth == 2) gather(part);
        return true;
    }
    bool on_string(string_view last, std::size_t, error_code&) {
        if (_wanted && _depth == 2) {
            _wanted->setText(gathered(last));
            _pending.clear();
        }
        return scalar();
    }
    bool on_number_part(string_view part, error_code&) {
        if (_wanted && _depth == 2) gather(part);
        return true;
    }
    bool on_int64(std::int64_t value, string_view, error_code&) { return number(static_cast<double>(value)); }
    bool on_uint64(std::uint64_t value, string_view, error_code&) { return number(static_cast<double>(value)); }
    // Read again from the text, as the document reads a number that is not whole.
    bool on_double(double, string_view last, error_code&) {
        if (_wanted && _depth == 2) return number(parseNumber(gathered(last)));
        return scalar();
    }
    bool on_bool(bool value, error_code&) { return other(value); }
    bool on_null(error_code&) { return other(nullptr); }

private:
    /// Inside an entry that is an object, between its members.
    bool inEntry() const { return _depth == 2 && _entryIsObject; }

    bool beginContainer(bool object) {
        if (_depth == 0) return false; // not an index
        if (_depth == 1) {
            _entryIsObject = object;
            clearMembers();
        } else if (_wanted && _depth == 2) {
            _needsDocument = true;
            return false;
        }
        ++_depth;
        return true;
    }
    bool endContainer() {
        --_depth;
        if (_depth == 1) addEntry();
        _wanted = nullptr;
        return true;
    }
    bool number(double value) {
        _pending.clear();
        return other(value);
    }
    bool other(Json value) {
        if (_wanted && _depth == 2) _wanted->setOther(std::move(value));
        return scalar();
    }
    /// After a value that is neither an array nor an object: an item that is not an object reads as an empty entry.
    bool scalar() {
        if (_depth == 0) return false; // not an index
        if (_depth == 1) {
            clearMembers();
            addEntry();
        }
        _wanted = nullptr;
        return true;
    }

    void clearMembers() {
        _file.clear();
        _hash.clear();
        _size.clear();
    }
    void addEntry() {
        std::string hash = _hash.takeString();
        if (isSafeRelativePath(hash)) {
            _index.table[_file.takeString()] = {std::move(hash), _size.toInt()};
        } else {
            _index.refusedHashes.push_back(std::move(hash));
        }
    }

    void gather(string_view part) { _pending.append(part.data(), part.size()); }
    std::string_view gathered(string_view last) {
        if (_pending.empty()) return {last.data(), last.size()};
        gather(last);
        return _pending;
    }

    ContentIndex _index;
    std::size_t _depth = 0;
    bool _entryIsObject = false;
    bool _needsDocument = false;
    Member _file, _hash, _size;
    Member* _wanted = nullptr;
    std::string _pending;
};

std::optional<ContentIndex> readDocument(std::string_view text) {
    const auto index = Json::tryParse(text);
    if (!index || !index->isArray()) return std::nullopt;
    ContentIndex result;
    result.table.reserve(index->items().size());
    for (const Json& entry : index->items()) {
        std::string hash = entry["hash"].toString();
        if (isSafeRelativePath(hash)) {
            result.table[entry["file"].toString()] = {std::move(hash), entry["size"].toInt()};
        } else {
            result.refusedHashes.push_back(std::move(hash));
        }
    }
    return result;
}

} // namespace

std::optional<ContentIndex> readIndex(std::string_view text) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    const std::string_view body = text.starts_with(BYTE_ORDER_MARK) ? text.substr(BYTE_ORDER_MARK.size()) : text;

    boost::json::parse_options options;
    options.max_depth = Json::MAX_DEPTH;
    options.allow_invalid_utf8 = true;
    boost::json::basic_parser<IndexHandler> parser(options, objectsAtMost(body));
    error_code error;
    const auto used = parser.write_some(false, body.data(), body.size(), error);
    if (parser.handler().needsDocument()) return readDocument(text);
    if (error || used != body.size()) return std::nullopt;
    return parser.handler().take();
}

} // namespace qm::content
