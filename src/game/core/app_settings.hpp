#pragma once

#include "game/core/settings_file.hpp"

#include <string>
#include <vector>

namespace qm {

struct ServerAddress {
    int id = 0;
    std::string host;
    int port = 0;

    bool operator==(const ServerAddress&) const = default;
};

/// What each social network's back end is built from.
struct NetworkSettings {
    struct Vkontakte {
        std::string secret;
        bool scalable = true;
    };
    struct MailRu {
        std::string protectedKey;
    };
    struct Odnoklassniki {
        std::string applicationId;
    };
    struct Auth {
        std::string ltn;
    };
    struct User {
        std::string firstName;
        std::string lastName;
        std::string nickname;
        std::string sex = "1";
        std::vector<std::string> photos;
    };
    struct Mobile {
        std::string userId;
        Auth auth;
        User user;
    };
    struct Local {
        std::string settingsFile = "../local.txt";
    };

    Vkontakte vkontakteRu;
    MailRu mailRu;
    Odnoklassniki odnoklassnikiRu;
    Mobile mobile;
    Local local;
};

/// How this installation reaches its servers, and what kind of run this is. A restart resets none of it.
namespace AppSettings {

/// Once a process, and once a test: takes the file's values and puts everything else below back to its first value.
void initialize(SettingsFile file);

/// The settings file, as given to `initialize`.
const SettingsFile& file();

/// The base of the configuration document and of the first content index; it ends in "/".
extern const std::string& MOBILE_ANDROID_WEB_SERVER_URL;

/// The login servers of a web page that names none, as JSON text.
extern const std::string& HOST_DEVELOPMENT;

// From the configuration document.
inline std::string MOBILE_CDN_URL;
inline std::string MOBILE_VERSION_CHECKER_URL;
inline std::string MOBILE_SERVER; ///< The login servers as JSON text.
inline std::string MOBILE_FAQ_URL;
inline std::string MOBILE_CONTACT_URL;

// The server lists in order of preference, and the server chosen last from each.
inline std::vector<ServerAddress> loginServer;
inline std::string loginHost;
inline int loginPort = 0;
inline int loginId = 0;

inline std::vector<ServerAddress> gameServer;
inline std::string gameHost;
inline int gamePort = 0;
inline int gameId = 0;

inline constexpr int SERVER_TYPE_DEVELOPMENT = 1;
inline constexpr int SERVER_TYPE_QA = 2;
inline constexpr int SERVER_TYPE_RELEASE = 3;

/// 0 until a game server has announced its type.
inline int typeServer = 0;

/// `GameConstants::TYPE_DEVICE_GAME` or `TYPE_SOCIAL_GAME`.
inline std::string typeApp;

/// The lowest frame rate that a request may set.
inline int minFps = 0;

inline NetworkSettings settings;

} // namespace AppSettings

namespace Version {

inline constexpr int Major = 1;
inline constexpr int Minor = 1;
inline constexpr int Build = 303;
inline constexpr int Revision = 0;

} // namespace Version

} // namespace qm
