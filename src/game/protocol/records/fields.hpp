#pragma once

#include "game/protocol/records/decode_context.hpp"
#include "game/protocol/records/maybe.hpp"
#include "game/protocol/records/nested.hpp"
#include "game/protocol/records/present_data.hpp"
#include "platform/base/json.hpp"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

/// The one routine behind every decoder. A table of `Fields` pairs each key with a member, whose type decides the
/// conversion, or with a reader: any function of the record, the key's value and the context.
namespace qm::decoding {

template <class Record>
concept Parsable =
    requires(Record record, const Json& data, const DecodeContext& context) { record.parse(data, context); };

/// The reader of a record that has a `parse` of its own.
inline constexpr auto OWN_PARSE = [](auto& record, const Json& data, const DecodeContext& context) {
    record.parse(data, context);
};

/// The reader of a key that is accepted and not used.
inline constexpr auto IGNORED = [](auto&, const Json&, const DecodeContext&) {};

/// The record behind a slot that may hold it indirectly, created if there is none yet. One created is
/// default-initialized, as `decode` makes its records: each member of a record has its initializer, so that zeroing
/// it first, as a value-initialized one is, would only write every byte of it twice, a quarter of reading a message.
template <class Record>
Record& filled(Record& slot) {
    return slot;
}
template <class Record>
Record& filled(std::shared_ptr<Record>& slot) {
    if (!slot) slot = std::make_shared_for_overwrite<Record>();
    return *slot;
}
template <class Record>
Record& filled(Nested<Record>& slot) {
    return *slot;
}
template <class Record>
Record& filled(std::optional<Record>& slot) {
    return slot ? *slot : slot.emplace();
}

/// Adds one record to `list` for each element of `value`.
template <class List, class Reader>
void append(List& list, const Json& value, const DecodeContext& context, const Reader& reader) {
    if (list.empty()) list.reserve(value.items().size());
    for (const Json& element : value.items()) reader(filled(list.emplace_back()), element, context);
}

/// Makes a list or map present and empty, ready for the elements of `value`. A value that is no list leaves it alone.
template <class Container>
bool restart(Container& container, const Json& value) {
    if (value.isArray()) container.clear();
    return value.isArray();
}
template <class Container>
bool restart(Maybe<Container>& container, const Json& value) {
    if (value.isArray()) container = Container();
    return value.isArray();
}

inline void read(int& field, const Json& value, const DecodeContext&) {
    field = value.toInt();
}
inline void read(double& field, const Json& value, const DecodeContext&) {
    field = value.toNumber();
}
inline void read(std::optional<double>& field, const Json& value, const DecodeContext&) {
    field = value.toNumber();
}
inline void read(bool& field, const Json& value, const DecodeContext&) {
    field = value.toBool();
}
inline void read(std::string& field, const Json& value, const DecodeContext&) {
    field = value.toString();
}
inline void read(Json& field, const Json& value, const DecodeContext&) {
    field = value;
}
inline void read(std::shared_ptr<const PresentData>& field, const Json& value, const DecodeContext&) {
    field = std::make_shared<const PresentData>(value);
}

/// A nested record. Null counts as absent.
template <class Slot>
    requires Parsable<std::remove_reference_t<decltype(filled(std::declval<Slot&>()))>>
void read(Slot& field, const Json& value, const DecodeContext& context) {
    if (!value.isNull()) filled(field).parse(value, context);
}

/// A list of records.
template <class List>
    requires requires(List list) { list.emplace_back(); }
void read(List& field, const Json& value, const DecodeContext& context) {
    if (restart(field, value)) append(field, value, context, OWN_PARSE);
}

/// What a table says about a key that it does not know.
class Complaint {
public:
    /// `text`, followed by the key.
    constexpr Complaint(const char* text) : _text(text) {}
    static constexpr Complaint withoutKey(const char* text) { return {text, false}; }
    static constexpr Complaint none() { return {nullptr, false}; }

    void report(std::string_view key, const DecodeContext& context) const {
        if (_text) context.report(std::string(_text).append(_namesKey ? key : ""));
    }

private:
    constexpr Complaint(const char* text, bool namesKey) : _text(text), _namesKey(namesKey) {}

    const char* _text;
    bool _namesKey = true;
};

inline constexpr Complaint NOT_FOUND = "propety not found - ";
inline constexpr Complaint NOT_FOUND_NO_DASH = "propety not found ";
inline constexpr Complaint NOT_FOUND_NO_KEY = Complaint::withoutKey("propety not found");
inline constexpr Complaint SILENT = Complaint::none();

/// A short key and its length as one number, so that finding its row compares no texts. No row has the number 0.
constexpr std::uint64_t packKey(std::string_view key) {
    if (key.size() >= sizeof(std::uint64_t)) return 0;
    std::uint64_t packed = key.size();
    for (char letter : key) packed = packed << 8 | static_cast<unsigned char>(letter);
    return packed;
}

/// The keys of one kind of object. A table is itself a reader, so tables nest.
template <class Record>
class Fields {
public:
    using Reader = std::function<void(Record&, const Json&, const DecodeContext&)>;

    struct Row {
        Row(std::string_view rowKey, Reader rowReader) : key(packKey(rowKey)), reader(std::move(rowReader)) {}

        template <class Field, class Owner>
        Row(std::string_view rowKey, Field Owner::*member)
            : Row(rowKey, [member](Record& record, const Json& value, const DecodeContext& context) {
                  read(record.*member, value, context);
              }) {}

        std::uint64_t key;
        Reader reader;
    };

    Fields(Complaint unknownKey, std::initializer_list<Row> rows) : _unknownKey(unknownKey), _rows(rows) {}

    /// Reads the keys of `object` in their order. Anything but an object has none.
    void operator()(Record& record, const Json& object, const DecodeContext& context) const {
        for (const auto& [key, value] : object.members()) {
            if (const Row* row = find(packKey(key))) {
                row->reader(record, value, context);
            } else {
                _unknownKey.report(key, context);
            }
        }
    }

    Record decode(const Json& object, const DecodeContext& context) const {
        Record record;
        (*this)(record, object, context);
        return record;
    }

private:
    const Row* find(std::uint64_t key) const {
        for (const Row& row : _rows) {
            if (row.key == key) return &row;
        }
        return nullptr;
    }

    Complaint _unknownKey;
    std::vector<Row> _rows;
};

/// Reads a nested record with a table other than its own.
template <class Member, class Reader>
auto recordOf(Member member, Reader reader) {
    return [=](auto& record, const Json& value, const DecodeContext& context) {
        if (!value.isNull()) reader(filled(record.*member), value, context);
    };
}

/// Reads a list whose elements have a table other than their own.
template <class Member, class Reader>
auto listOf(Member member, Reader reader) {
    return [=](auto& record, const Json& value, const DecodeContext& context) {
        if (restart(record.*member, value)) append(record.*member, value, context, reader);
    };
}

/// Adds to a list that several keys feed.
template <class Member, class Reader = std::remove_const_t<decltype(OWN_PARSE)>>
auto appendedTo(Member member, Reader reader = {}) {
    return [=](auto& record, const Json& value, const DecodeContext& context) {
        append(record.*member, value, context, reader);
    };
}

/// Reads a list of objects as the list of their ids.
template <class Member>
auto idsOf(Member member, std::string_view idKey) {
    return listOf(member, [=](int& id, const Json& element, const DecodeContext&) { id = element[idKey].toInt(); });
}

/// Reads a list of objects as a map. Of two elements with one id the later stays.
template <class Member>
auto mapOf(Member member, std::string_view idKey, std::string_view valueKey) {
    return [=](auto& record, const Json& value, const DecodeContext& context) {
        auto& map = record.*member;
        if (!restart(map, value)) return;
        for (const Json& element : value.items()) read(map[element[idKey].toInt()], element[valueKey], context);
    };
}

/// Reads rewards that the server sends in the configuration's words.
template <class Member>
auto configuredPresents(Member member) {
    return [=](auto& record, const Json& value, const DecodeContext&) {
        record.*member = std::make_shared<const PresentData>(value, true);
    };
}

/// Reads a location's list of winners and announces it at once.
template <class Member>
auto announcedWinners(Member member) {
    return [=](auto& record, const Json& value, const DecodeContext& context) {
        read(record.*member, value, context);
        if (value.isArray()) context.announceWinners(record.*member);
    };
}

} // namespace qm::decoding
