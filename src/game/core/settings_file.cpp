/*
 * Turns the text of a settings file and a list of command-line overrides into a checked
 * `SettingsFile`, or throws `SettingsError`. `load` reads the file and hands its text to `parse`,
 * which first works on the JSON document: overrides go in, then addresses that begin with "/" are
 * completed, and only then is each member checked and copied to its field. So an override of
 * `configUrl` moves the other addresses too, and overrides pass the same checks as the file.
 * Required settings are tested last, on the finished result.
 */
#include "game/core/settings_file.hpp"

#include "platform/base/json.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace qm {
namespace {

enum class Form {
    TEXT,
    HOST,
    URL,
    FOLDER_URL, ///< Names are appended to it, so it gets a final "/".
    SITE_URL,   ///< Paths are appended to it, so it loses a final "/".
};

// One row of the table: the JSON key, the member it fills and how its value is checked. `field`
// points to a member of the class, not of an object, so one constant table serves every
// `SettingsFile`.
struct Setting {
    std::string_view name;
    std::string SettingsFile::*field;
    Form form = Form::TEXT;
    bool required = false;
};

constexpr bool REQUIRED = true;

// A text field that is to be read from the file needs a row here, or its key is refused as
// unknown. `failPhotoUrls` has no row because it is a list and `field` can point only to a string.
constexpr Setting SETTINGS[] = {
    {"configUrl", &SettingsFile::configUrl, Form::FOLDER_URL, REQUIRED},
    {"authPrefix", &SettingsFile::authPrefix, Form::TEXT, REQUIRED},
    {"authSalt", &SettingsFile::authSalt, Form::TEXT, REQUIRED},
    {"deviceIdSalt", &SettingsFile::deviceIdSalt, Form::TEXT, REQUIRED},
    {"manufacturer", &SettingsFile::manufacturer},
    {"faqUrl", &SettingsFile::faqUrl, Form::URL},
    {"contactUrl", &SettingsFile::contactUrl, Form::URL},
    {"armsCdnUrl", &SettingsFile::armsCdnUrl, Form::FOLDER_URL},
    {"storyUrl", &SettingsFile::storyUrl, Form::SITE_URL},
    {"developmentHost", &SettingsFile::developmentHost, Form::HOST},
    {"defaultPhotoUrl", &SettingsFile::defaultPhotoUrl, Form::URL},
    {"correctPhotoUrl", &SettingsFile::correctPhotoUrl, Form::URL},
    {"groupId", &SettingsFile::groupId},
    {"groupUrlVk", &SettingsFile::groupUrlVk, Form::URL},
    {"groupUrlMm", &SettingsFile::groupUrlMm, Form::URL},
    {"groupUrlOd", &SettingsFile::groupUrlOd, Form::URL},
    {"groupUrlFb", &SettingsFile::groupUrlFb, Form::URL},
    {"vkontakteSecret", &SettingsFile::vkontakteSecret},
    {"mailRuProtectedKey", &SettingsFile::mailRuProtectedKey},
    {"odnoklassnikiApplicationId", &SettingsFile::odnoklassnikiApplicationId},
    {"facebookApplicationId", &SettingsFile::facebookApplicationId},
    {"purchaseValidationUrl", &SettingsFile::purchaseValidationUrl, Form::SITE_URL},
    {"storePublicKey", &SettingsFile::storePublicKey},
    {"pushSenderId", &SettingsFile::pushSenderId},
    {"backOfficeUrl", &SettingsFile::backOfficeUrl, Form::SITE_URL},
    {"trackerAccountId", &SettingsFile::trackerAccountId},
    {"developmentApplicationId", &SettingsFile::developmentApplicationId},
    {"vkontakteUrl", &SettingsFile::vkontakteUrl, Form::SITE_URL},
    {"odnoklassnikiUrl", &SettingsFile::odnoklassnikiUrl, Form::SITE_URL},
    {"facebookUrl", &SettingsFile::facebookUrl, Form::SITE_URL},
    {"vkontakteApplicationUrl", &SettingsFile::vkontakteApplicationUrl, Form::URL},
    {"adClickTrackerUrl", &SettingsFile::adClickTrackerUrl, Form::SITE_URL},
    {"mailRuApplicationsDomain", &SettingsFile::mailRuApplicationsDomain},
    {"facebookGraphUrl", &SettingsFile::facebookGraphUrl, Form::SITE_URL},
    {"attributionUrlScheme", &SettingsFile::attributionUrlScheme},
    {"attributionClientId", &SettingsFile::attributionClientId},
    {"storeApplicationId", &SettingsFile::storeApplicationId},
    {"adNetworkAndroidId", &SettingsFile::adNetworkAndroidId},
    {"adNetworkAndroidSignature", &SettingsFile::adNetworkAndroidSignature},
    {"adNetworkIosId", &SettingsFile::adNetworkIosId},
    {"adNetworkIosSignature", &SettingsFile::adNetworkIosSignature},
};

constexpr std::string_view FAIL_PHOTO_URLS = "failPhotoUrls";

// Never returns, so code after a call can rely on the check having passed.
[[noreturn]] void refuse(std::string_view name, std::string_view problem) {
    throw SettingsError(fmt::format("the setting \"{}\" {}", name, problem));
}

bool isWebAddress(std::string_view value) {
    const auto hasHostAfter = [&](std::string_view scheme) {
        return value.starts_with(scheme) && value.size() > scheme.size() && value[scheme.size()] != '/';
    };
    // Refuses spaces and control characters. As `unsigned char`, the bytes of non-Latin letters
    // are above the space; as a signed `char` they would be negative and count as gaps.
    const bool hasGaps = std::ranges::any_of(value, [](unsigned char c) { return c <= ' '; });
    return !hasGaps && (hasHostAfter("http://") || hasHostAfter("https://"));
}

// The colon lets a port through, as in "localhost:80". The parameter is `unsigned char` because
// `std::isalnum` is undefined for negative values.
bool isHost(std::string_view value) {
    return std::ranges::all_of(value,
                               [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == ':'; });
}

std::string checked(std::string_view name, const Json& given, Form form) {
    if (!given.isString()) refuse(name, "must be a text in double quotes");
    std::string value = given.text();
    // An empty value passes for every form, so a setting can be blanked, even one with a default.
    // If it is required, `parse` refuses it later.
    if (value.empty() || form == Form::TEXT) return value;

    if (form == Form::HOST) {
        if (!isHost(value)) refuse(name, "must be a host name or an IP address");
        return value;
    }
    if (!isWebAddress(value)) refuse(name, "must be an http:// or https:// address");
    if (form == Form::FOLDER_URL && !value.ends_with('/')) value += '/';
    // Takes off one "/" at most. It cannot be a slash of the scheme, since `isWebAddress` has made
    // sure that a host follows.
    if (form == Form::SITE_URL && value.ends_with('/')) value.pop_back();
    return value;
}

void assign(SettingsFile& settings, std::string_view name, const Json& value) {
    if (name == FAIL_PHOTO_URLS) {
        if (!value.isArray()) refuse(name, "must be a list of addresses");
        settings.failPhotoUrls.clear();
        // Each item is checked by itself. `resolvePaths` does not complete these, so an item that
        // begins with "/" is refused.
        for (const Json& item : value.items()) settings.failPhotoUrls.push_back(checked(name, item, Form::URL));
        return;
    }
    const auto* setting = std::ranges::find(SETTINGS, name, &Setting::name);
    // A misspelt key stops the loading instead of being ignored. The check must also come before
    // `setting` is dereferenced.
    if (setting == std::end(SETTINGS)) refuse(name, "is not known");
    settings.*setting->field = checked(name, value, setting->form);
}

// Splits at the first "=", so the value may contain more of them: "a=b=c" sets "a" to "b=c".
void applyOverride(Json& document, std::string_view assignment) {
    const auto equals = assignment.find('=');
    if (equals == assignment.npos) throw SettingsError("a setting on the command line must have the form NAME=VALUE");
    const auto name = assignment.substr(0, equals);
    const auto value = assignment.substr(equals + 1);
    // The list setting is given as one text with commas between the addresses and becomes a JSON
    // array, which is what `assign` expects.
    document.set(name, name == FAIL_PHOTO_URLS ? Json::arrayOf(text::split(value, ",")) : Json(value));
}

/// An address that begins with "/" lies on the site of `configUrl`, and so moves with it.
void resolvePaths(Json& document) {
    const std::string base = document["configUrl"].text();
    // A bad `configUrl` is not reported here: `assign` checks it later and names it in the error.
    if (!isWebAddress(base)) return;
    // The search for "/" starts behind the "//" of the scheme, so the site is scheme and host.
    // With the path "/game/" in `configUrl`, "/faq" becomes the site plus "/faq", not "/game/faq".
    // Without a path `find` gives `npos` and the whole text is the site.
    const std::string site = base.substr(0, base.find('/', base.find("//") + 2));
    for (const Setting& setting : SETTINGS) {
        const std::string& value = document[setting.name].text();
        const bool isAddress = setting.form != Form::TEXT && setting.form != Form::HOST;
        if (isAddress && value.starts_with('/')) document.set(setting.name, site + value);
    }
}

} // namespace

SettingsFile SettingsFile::parse(std::string_view json, const std::vector<std::string>& overrides) {
    auto document = Json::tryParse(json);
    if (!document || !document->isObject()) throw SettingsError("the settings are not a JSON object");
    for (const std::string& assignment : overrides) applyOverride(*document, assignment);
    resolvePaths(*document);

    SettingsFile settings;
    // A setting that is absent from the document keeps the default of its field.
    for (const auto& [name, value] : document->members()) assign(settings, name, value);
    for (const Setting& setting : SETTINGS) {
        if (setting.required && (settings.*setting.field).empty()) refuse(setting.name, "is missing");
    }
    return settings;
}

SettingsFile SettingsFile::load(const std::filesystem::path& file, bool mustExist,
                                const std::vector<std::string>& overrides) {
    try {
        std::error_code ignored;
        // The overrides still count without a file, so they must then supply all the required
        // settings. The `error_code` overload keeps `exists` from throwing; if it fails, the file
        // counts as absent.
        if (!mustExist && !std::filesystem::exists(file, ignored)) return parse("{}", overrides);

        std::ifstream stream(file, std::ios::binary);
        // On Linux a directory can be opened as a stream without an error, so it needs a test of
        // its own.
        if (!stream || std::filesystem::is_directory(file, ignored)) throw SettingsError("the file cannot be read");
        return parse(std::string(std::istreambuf_iterator<char>(stream), {}), overrides);
    } catch (const SettingsError& error) {
        // Puts the file's path before the message, also for errors that come from an override.
        throw SettingsError(fmt::format("{}: {}", file.string(), error.what()));
    }
}

} // namespace qm
