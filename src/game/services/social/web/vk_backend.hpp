#pragma once

#include "game/services/social/web/java_script.hpp"
#include "game/services/social/web/web_common.hpp"
#include "platform/base/event.hpp"
#include "platform/base/json.hpp"

#include <map>
#include <string>

namespace qm {

class VkBackend;

/// A page event of the network, with what it carried; absent values are 0 or empty.
struct VkEvent {
    using Type = Event<VkBackend, VkEvent>;

    static constexpr Type ON_APPLICATION_ADDED{"onApplicationAdded"};
    static constexpr Type ON_SETTINGS_CHANGED{"onSettingsChanged"};
    static constexpr Type ON_BALANCE_CHANGED{"onBalanceChanged"};
    static constexpr Type ON_PROFILE_PHOTO_SAVE{"onProfilePhotoSave"};
    static constexpr Type ON_WALL_POST_SAVE{"onWallPostSave"};
    static constexpr Type ON_WALL_POST_CANCEL{"onWallPostCancel"};
    static constexpr Type ON_WINDOW_RESIZED{"onWindowResized"};
    static constexpr Type ON_LOCATION_CHANGED{"onLocationChanged"};
    static constexpr Type ON_SCROLL_TOP{"onScrollTop"};
    static constexpr Type ON_ORDER_CANCEL{"onOrderCancel"};
    static constexpr Type ON_ORDER_SUCCESS{"onOrderSuccess"};
    static constexpr Type ON_ORDER_FAIL{"onOrderFail"};

    int settings = 0;
    int balance = 0;
    int width = 0;
    int height = 0;
    std::string location{};
    int scrollTop = 0;
};

/// Where the player came from, as the network names it.
struct VkReferrer {
    VkReferrer() = delete;
    static constexpr std::string_view MENU = "menu";
    static constexpr std::string_view NOTIFICATION = "notification";
    static constexpr std::string_view WALL_POST_INLINE = "wall_post_inline";
    static constexpr std::string_view WALL_POST = "wall_post";
    static constexpr std::string_view WALL_VIEW_INLINE = "wall_view_inline";
    static constexpr std::string_view WALL_VIEW = "wall_view";
    static constexpr std::string_view ADVERTISEMENT = "advertisement";
};

struct VkOrderBoxTypes {
    VkOrderBoxTypes() = delete;
    static constexpr std::string_view VOTES = "votes";
    static constexpr std::string_view OFFERS = "offers";
    static constexpr std::string_view ITEM = "item";
};

/// The network's page interface, the page's `VK` object: API calls, window and dialog methods, and page events, which
/// it raises as `VkEvent`. One for the process, initialised once from the loader parameters; a restart keeps it.
class VkBackend {
public:
    using ApiCallback = Callback<const Json&>;

    static VkBackend& global();
    /// Forgets everything, for the end of the process or of a test.
    static void reset();

    /// False, with nothing done, when the parameters do not name the page element ("domid"). Once done, true.
    bool init();
    bool initialized() const { return _initialized; }

    Dispatcher& events() { return _events; }

    // The loader parameters. `authKey`, `sessionId` and `secret` are the session's secrets.
    std::string viewerId() const { return _parameters.text("viewer_id"); }
    std::string sessionId() const { return _parameters.text("sid"); }
    std::string applicationId() const { return _parameters.text("api_id"); }
    std::string userId() const { return _parameters.text("user_id"); }
    std::string secret() const { return _parameters.text("secret"); }
    std::string groupId() const { return _parameters.text("group_id"); }
    std::string apiUrl() const { return _parameters.text("api_url"); }
    std::string viewerType() const { return _parameters.text("viewer_type"); }
    std::string authKey() const { return _parameters.text("auth_key"); }
    std::string language() const { return _parameters.text("language"); }
    std::string posterId() const { return _parameters.text("poster_id"); }
    bool hasPosterId() const { return _parameters.has("poster_id"); }
    std::string postId() const { return _parameters.text("post_id"); }
    std::string hash() const { return _parameters.text("hash"); }
    std::string urlParams() const { return _parameters.text("urlParams"); }
    bool isAppUser() const { return _isAppUser; }
    int apiSettings() const { return _apiSettings; }
    /// "advertisement" for one that begins with "ad".
    const std::string& referrer() const { return _referrer; }
    /// The page's own referrer, as it came.
    std::string pageReferrer() const { return _parameters.text("referrer"); }
    const std::string& advertisementId() const { return _advertisementId; }
    bool multilanguage() const { return _multilanguage; }

    /// One API call; `test_mode` is set in `params`. The callback gets the whole answer.
    void api(const std::string& method, Json params, ApiCallback callback = {});

    void showInstallBox();
    void showSettingsBox(int settings);
    void showInviteBox();
    void showMerchantPaymentBox(const Json& params);
    void showProfilePhotoBox(const std::string& hash);
    void saveWallPost(const std::string& hash);
    void resizeWindow(int width, int height);
    void scrollWindow(int top, int speed);
    void setTitle(const std::string& title);
    void setLocation(const std::string& hash);
    void scrollTop();
    void saveProfilePhoto(const std::string& hash);
    void showRequestBox(const std::string& uid, const std::string& message, const std::string& requestKey);
    /// An empty type is "item"; `offer_id` goes only with an offer of 0 or more.
    void showPaymentBox(int votes, const std::string& item, const std::string& type = "", int offerId = -1);

private:
    VkBackend();

    void callMethod(std::string_view name, std::vector<ScriptValue> arguments = {});
    void onApiDone(const std::vector<Json>& arguments);

    bool _initialized = false;
    web::LoaderParameters _parameters{Json::object()};
    bool _isAppUser = false;
    int _apiSettings = 0;
    std::string _referrer;
    std::string _advertisementId;
    bool _multilanguage = false;
    std::map<std::string, ApiCallback> _callbacks;
    int _lastCallbackId = 0;
    Dispatcher _events;
    Scope _scope;
};

} // namespace qm
