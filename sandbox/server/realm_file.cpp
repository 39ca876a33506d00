/*
 * Turns a realm into JSON text and back by walking the described public fields of its types, so a
 * field that is added to a type and described is saved with no change here. `write` and `read`
 * mirror each other and choose a branch by type at compile time: scalar, described record, map,
 * then list. Loading also checks what the rest of the server relies on, and reports a misfit as a
 * `DataError` that names the file. Saving is split in two, so that a caller can compare the text
 * before it is stored.
 */
#include "sandbox/server/realm_file.hpp"

#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"
#include "sandbox/pack/files.hpp"
#include "sandbox/server/content.hpp"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

namespace qm::sandbox {
namespace {

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;
template <class T>
concept Map = requires { typename T::mapped_type; };
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::same_as<T, std::string>;

// Calls `visit` with a descriptor that carries the field's `name` and `pointer`; members that are
// not public are passed over.
template <class Record, class Visit>
void forEachField(Visit visit) {
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>(visit);
}

template <class T>
Json write(const T& value) {
    // Strings must be caught here, or they would fall through to the last branch and be written as
    // lists of characters.
    if constexpr (Scalar<T>) {
        return value;
    } else if constexpr (Described<T>) {
        Json object = Json::object();
        forEachField<T>([&](auto field) { object.add(field.name, write(value.*field.pointer)); });
        return object;
    } else if constexpr (Map<T>) {
        Json object = Json::object();
        // A JSON object has text for keys, so the number 7 becomes "7"; `read` turns it back.
        for (const auto& [key, element] : value) object.add(fmt::to_string(key), write(element));
        return object;
    } else {
        Json list = Json::array();
        for (const auto& element : value) list.push(write(element));
        return list;
    }
}

// The name is that of the innermost field; elements of a map or list go by the name of their
// container.
void expect(bool isRight, std::string_view name) {
    if (!isRight) throw DataError(fmt::format("\"{}\" is malformed", name));
}

template <class T>
T read(const Json& json, std::string_view name) {
    T value{};
    if constexpr (std::same_as<T, std::string>) {
        expect(json.isString(), name);
        value = json.text();
    } else if constexpr (std::is_arithmetic_v<T>) {
        // `bool` is arithmetic too, so it needs a test of its own: a 1 does not pass for true, nor
        // true for 1.
        expect(std::same_as<T, bool> ? json.isBool() : json.isNumber(), name);
        value = std::is_integral_v<T> ? static_cast<T>(json.toInt64()) : static_cast<T>(json.toNumber());
    } else if constexpr (Described<T>) {
        expect(json.isObject(), name);
        forEachField<T>([&](auto field) {
            auto& member = value.*field.pointer;
            // Names in the file that the type does not have are never looked at.
            if (json.has(field.name)) member = read<std::decay_t<decltype(member)>>(json[field.name], field.name);
        });
    } else if constexpr (Map<T>) {
        expect(json.isObject(), name);
        using Key = typename T::key_type;
        for (const auto& [key, element] : json.members()) {
            // An integral key is made a number again, as `read<Key>` would refuse the text "7".
            const Json keyValue = std::is_integral_v<Key> ? Json(parseNumber(key)) : Json(key);
            value[read<Key>(keyValue, name)] = read<typename T::mapped_type>(element, name);
        }
    } else {
        expect(json.isArray(), name);
        // Inserting at the end suits vectors and sets alike.
        for (const Json& element : json.items()) value.insert(value.end(), read<typename T::value_type>(element, name));
    }
    return value;
}

} // namespace

Realm loadRealm(const std::filesystem::path& file) {
    // Outside the `try`, so an error from reading the file keeps its own words.
    const Json json = readJson(file);
    try {
        // Some other JSON file, named by mistake, must not pass for an empty realm and be overwritten.
        expect(json.has("players"), "players");
        Realm realm = read<Realm>(json, "realm");
        for (const auto& [id, player] : realm.players) {
            // The map's key and the player's own id must agree, and the main city must exist.
            expect(player.id == id && player.cities.contains(MAIN_CITY), "players");
        }
        return realm;
    } catch (const DataError& error) {
        throw DataError(fmt::format("{} holds no realm: {}", file.string(), error.what()));
    }
}

std::string stateText(const Realm& realm) {
    return write(realm).dump();
}

bool storeState(const std::filesystem::path& file, const std::string& text) {
    return pack::storeFile(std::filesystem::absolute(file), text);
}

bool saveRealm(const std::filesystem::path& file, const Realm& realm) {
    return storeState(file, stateText(realm));
}

} // namespace qm::sandbox
