#pragma once

#include "game/services/social/web/java_script.hpp"
#include "game/services/social/web/web_common.hpp"

#include <map>
#include <string>
#include <vector>

namespace qm {

/// The page dialogs of the network.
struct FBDialogsMethods {
    FBDialogsMethods() = delete;
    static constexpr std::string_view FEED = "feed";
    static constexpr std::string_view PAY = "pay";
    static constexpr std::string_view APPREQUESTS = "apprequests";
};

/// The network's link to the page: the loader parameters, read once, and the page's `KelvanoFB` requests through the
/// bridge. One for the process; a restart keeps it.
class FBBackend {
public:
    using PageCallback = Callback<const std::vector<Json>&>;

    static FBBackend& global();
    static void reset();

    /// Once: reads the parameters and initialises the bridge with the element id ("domId"), which may be absent.
    void init();

    // The access token is a secret.
    const std::string& domId() const { return _domId; }
    const std::string& appId() const { return _appId; }
    const std::string& userId() const { return _userId; }
    const std::string& referer() const { return _referer; }
    const std::string& accessToken() const { return _accessToken; }
    bool multilanguage() const { return _multilanguage; }
    const std::string& urlParams() const { return _urlParams; }

    /// The function becomes the only callback of the type.
    void addCallback(const std::string& type, PageCallback callback);
    void callCallback(const std::string& type, const std::vector<Json>& params, bool removeCallback = true);

    /// Graph requests through the page: the path "/target/method?..." with the URL-encoded parameters.
    void execGraphAPI(const std::string& method, Json params, const ScriptFunction& callback,
                      const std::string& target = "me");
    void execGraphAPIv2(const std::string& method, const std::vector<std::string>& fields,
                        const ScriptFunction& callback, const std::string& target = "me");
    void execFQL(const std::string& query, const ScriptFunction& callback);
    void showDialog(std::string_view method, Json params, const ScriptFunction& callback);
    void showPublish(const std::string& caption, const std::string& name, const std::string& description,
                     const std::string& imageUrl, const ScriptFunction& callback);
    void showPayment(const Json& orderInfo, const ScriptFunction& callback);

private:
    FBBackend() = default;

    bool _initialized = false;
    std::string _domId;
    std::string _appId;
    std::string _userId;
    std::string _referer;
    std::string _accessToken;
    bool _multilanguage = false;
    std::string _urlParams;
    std::map<std::string, PageCallback> _callbacks;
};

} // namespace qm
