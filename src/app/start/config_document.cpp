/*
 * Turns start-up JSON into settings: the mobile configuration goes into static fields of
 * `AppSettings` and into `FileList`, a server list into plain structs in the order of the array.
 */
#include "app/start/config_document.hpp"

#include "game/content/file_list.hpp"
#include "platform/base/json.hpp"

namespace qm {

bool applyConfigDocument(std::string_view text) {
    const Json document = Json::tryParse(text).value_or(Json());
    const Json& config = document[0];
    if (!config.isObject()) return false;

    // An empty value keeps the fallback. The addresses read without this helper are overwritten
    // even by an empty one.
    const auto textOr = [&](std::string_view key, const std::string& fallback) {
        const std::string value = config[key].toString();
        return value.empty() ? fallback : value;
    };
    AppSettings::MOBILE_CDN_URL = config["cdnUrl"].toString();
    AppSettings::MOBILE_VERSION_CHECKER_URL = config["resourseVersionUrl"].toString();
    // Kept as JSON text rather than as a string value, so a list or an object under this key
    // survives whole.
    AppSettings::MOBILE_SERVER = config["serverUrl"].dump();
    AppSettings::MOBILE_FAQ_URL = textOr("faqUrl", AppSettings::MOBILE_FAQ_URL);
    AppSettings::MOBILE_CONTACT_URL = textOr("contactUrl", AppSettings::MOBILE_CONTACT_URL);
    FileList::setContentArmsPath(textOr("armsCdnUrl", AppSettings::file().armsCdnUrl));
    return true;
}

std::vector<ServerAddress> readServerList(const Json& list) {
    std::vector<ServerAddress> servers;
    for (const Json& entry : list.items()) {
        servers.push_back({entry["id"].toInt(), entry["host"].toString(), entry["port"].toInt()});
    }
    return servers;
}

} // namespace qm
