#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// What differs between installations: addresses, application ids and secrets. The file is one JSON object whose keys
/// are these fields' names; docs/settings.md describes them.
struct SettingsFile {
    // Required.
    std::string configUrl;
    std::string authPrefix;
    std::string authSalt;
    std::string deviceIdSalt;

    std::string manufacturer = "Linux";

    std::string faqUrl;
    std::string contactUrl;
    std::string armsCdnUrl;
    std::string storyUrl;
    std::string developmentHost = "127.0.0.1";

    std::string defaultPhotoUrl;
    std::string correctPhotoUrl;
    std::vector<std::string> failPhotoUrls;

    std::string groupId;
    std::string groupUrlVk;
    std::string groupUrlMm;
    std::string groupUrlOd;
    std::string groupUrlFb;

    std::string vkontakteSecret;
    std::string mailRuProtectedKey;
    std::string odnoklassnikiApplicationId;
    std::string facebookApplicationId;

    std::string purchaseValidationUrl;
    std::string storePublicKey;
    std::string pushSenderId;
    std::string backOfficeUrl;
    std::string trackerAccountId;
    std::string developmentApplicationId;

    std::string vkontakteUrl;
    std::string odnoklassnikiUrl;
    std::string facebookUrl;
    std::string vkontakteApplicationUrl;
    std::string adClickTrackerUrl;
    std::string mailRuApplicationsDomain;
    std::string facebookGraphUrl;

    std::string attributionUrlScheme;
    std::string attributionClientId;
    std::string storeApplicationId;
    std::string adNetworkAndroidId;
    std::string adNetworkAndroidSignature;
    std::string adNetworkIosId;
    std::string adNetworkIosSignature;

    /// Reads the file, then applies `overrides`, each of the form "name=value". A file that does not exist counts as
    /// empty unless `mustExist`. Throws `SettingsError`.
    static SettingsFile load(const std::filesystem::path& file, bool mustExist,
                             const std::vector<std::string>& overrides = {});

    /// The same from the file's text.
    static SettingsFile parse(std::string_view json, const std::vector<std::string>& overrides = {});
};

/// Its message is for the user: it names the setting, but never shows its value, which may be a secret.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qm
