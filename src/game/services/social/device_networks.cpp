#include "game/services/social/device_networks.hpp"

#include "game/services/social/social_api.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/storage.hpp"

namespace qm {
namespace {

Json unpacked(const Json& value) {
    return value.isString() ? Json::tryParse(value.text()).value_or(Json()) : value;
}

Json pageParameters() {
    Json parameters = Json::object();
    for (const auto& [name, value] : device().pageScript().parameters()) parameters.add(name, value);
    return parameters;
}

bool madeBy(std::string_view manufacturer) {
    return text::contains(device().info().manufacturer, manufacturer);
}

/// A relative path starts at the application's directory and, as at the root of a site, cannot climb above it.
std::string addressOf(std::string_view file) {
    if (text::contains(file, "://")) return std::string(file);
    while (file.starts_with("../")) file.remove_prefix(3);
    return storage().application().address() + std::string(file);
}

} // namespace

void DeviceNetwork::getUsersProfiles(const std::vector<std::string>& ids, ProfilesCallback callback) {
    std::map<std::string, std::shared_ptr<const SocialProfile>> latest;
    for (const auto& profile : _applicationFriends) latest[profile->id] = profile;
    SocialProfiles found;
    for (const std::string& id : ids) {
        if (const auto entry = latest.extract(id)) found.push_back(entry.mapped());
    }
    callback.finish(found);
}

void DeviceNetwork::showPaymentBox(const Json& params) {
    events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = "show payment box called with params: " + params.dump()});
}

bool DeviceNetwork::publish(const Json& params) {
    events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = "publishing called with params: " + params.dump()});
    return true;
}

void DeviceNetwork::readOptions(const Json& options) {
    if (const Json* id = options.find("userId")) _userId = id->toString();
    if (const Json* id = options.find("referrerId")) _referrerId = id->toString();
    if (const Json* id = options.find("applicationId")) _applicationId = id->toString();
    if (const Json* auth = options.find("auth")) _auth = unpacked(*auth)["ltn"].toString();
    if (Json data = unpacked(options["user"]); data.isObject()) {
        // The device is the network here: its language is the player's, where the user's record names none.
        const std::string& code = device().info().language;
        if (!data.has("language")) data.set("language", code);
        if (!data.has("socialLang")) data.set("socialLang", code + "_" + text::toUpper(code));
        auto profile = std::make_shared<SocialProfile>(data);
        completeUser(*profile, options);
        _user = std::move(profile);
    }
    appendProfiles(_applicationFriends, options["applicationFriends"]);
}

void DeviceNetwork::completeUser(SocialProfile& profile, const Json& /*options*/) const {
    profile.id = _userId;
}

void DeviceNetwork::appendProfiles(SocialProfiles& profiles, const Json& list) {
    const Json entries = unpacked(list);
    for (const Json& data : entries.items()) {
        if (data.isObject()) profiles.push_back(std::make_shared<SocialProfile>(data));
    }
}

void DeviceNetwork::connectWith(std::initializer_list<std::pair<std::string_view, const std::string*>> needed) {
    for (const auto& [name, value] : needed) {
        if (value->empty()) {
            return events().dispatch(SocialEvent::CONNECTION_FAILED,
                                     {.message = fmt::format("The device gave no {} to log in with", name)});
        }
    }
    connectionComplete(CONNECT);
}

IOS::IOS(const Json& options) : DeviceNetwork(SocialAPI::iOS, NetworkId::IOS_ID) {
    readOptions(options);
}

bool IOS::check() {
    return madeBy("iOS");
}

void IOS::identify() {
    connectWith({{"user id", &_userId}});
}

Android::Android(const Json& options) : DeviceNetwork(SocialAPI::ANDROID, NetworkId::ANDROID_ID) {
    readOptions(options);
}

bool Android::check() {
    return madeBy("Android") || madeBy("Linux");
}

void Android::identify() {
    connectWith({{"user id", &_userId}, {"auth value", &_auth}});
}

social::Local::Local(const Json& options) : DeviceNetwork(SocialAPI::LOCAL, NetworkId::IOS_ID) {
    const Json page = pageParameters();
    _settingsFile = (page.has("local") ? page["local"] : options["settingsFile"]).toString();
    _urlParams = page["urlParams"].toString();
    _multilanguage = page["multilanguage"].text() == "true";
    read(options);
    read(page);
}

bool social::Local::check() {
    return !device().pageScript().isAvailable() || pageParameters()["network"].text() == SocialAPI::LOCAL;
}

void social::Local::identify() {
    if (_settingsFile.empty()) return connectionComplete(CONNECT);
    if (!_load.active()) _load = Http::get(addressOf(_settingsFile), {scope(), bound(&Local::onSettingsFile)});
}

void social::Local::completeUser(SocialProfile& profile, const Json& options) const {
    if (profile.id.empty()) profile.id = _userId;
    if (const Json* locale = options.find("locale")) profile.socialLang = locale->toString();
}

void social::Local::read(const Json& options) {
    readOptions(options);
    appendProfiles(_friends, options["friends"]);
}

void social::Local::onSettingsFile(const HttpReply& reply) {
    const auto options = Json::tryParse(reply.text());
    if (!options || !options->isObject()) {
        return events().dispatch(SocialEvent::CONNECTION_FAILED, {.message = "Error load local settings file"});
    }
    read(*options);
    // The page's friends have been added already.
    Json page = pageParameters();
    page.erase("applicationFriends");
    page.erase("friends");
    read(page);
    connectionComplete(CONNECT);
}

} // namespace qm
