#include "game/services/social/mobile_data.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/storage.hpp"

namespace qm::MobileData {
namespace {

constexpr std::string_view CURRENT = "uuid";
constexpr std::string_view FIRST = "base_uuid";

/// Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. Being a credential, it must not be guessable.
std::string generateUuid() {
    std::string identity = text::toUpper(toHex(crypto::randomBytes(16)));
    for (const std::size_t at : {8, 13, 18, 23}) identity.insert(at, "-");
    return identity;
}

std::string read(std::string_view key) {
    return storage().encrypted().get(key).value_or("");
}

void write(std::string_view key, std::string_view identity) {
    if (!storage().encrypted().set(key, identity)) Logger::addMsg("the device's identity was not saved");
}

} // namespace

std::string UUID() {
    if (read(CURRENT).empty()) {
        const std::string identity = device().deviceId(AppSettings::file().deviceIdSalt);
        write(FIRST, identity);
        write(CURRENT, identity);
    }
    return read(CURRENT);
}

void generateNewUUID() {
    setUUID(generateUuid());
}

void setUUID(std::string_view identity) {
    write(CURRENT, identity);
}

bool isOriginalUUID() {
    return !read(FIRST).empty() && read(FIRST) == read(CURRENT);
}

void resetUUID() {
    if (read(FIRST).empty()) write(FIRST, generateUuid());
    setUUID(read(FIRST));
}

std::optional<std::string> macAddress() {
    const auto addresses = device().hardwareAddresses();
    return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

} // namespace qm::MobileData
