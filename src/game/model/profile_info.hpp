#pragma once

#include <string>

namespace qm::model {

/// Who the player is: what the social layer knows, and what the login server adds.
struct ProfileInfo {
    /// A network's placeholder picture reads as the game's own.
    std::string photosUrl() const;
    void setPhotosUrl(std::string address) { _photosUrl = std::move(address); }

    int id = 0;          ///< in the game
    std::string token;   ///< secret: admits the player to the game server
    std::string loginId; ///< on the network; secret on a device
    std::string loginToken;
    std::string firstName;
    std::string lastName;
    std::string urlParams; ///< with which a hosting page started the client
    int sex = 0;
    std::string network; ///< "vkontakte", "mailru", "odnoklassniki", "facebook", "ios", "android" or "local"
    std::string sessionKey;
    std::string referrerId;
    std::string birthday; ///< day, month and year, joined with "."
    int age = 0;
    std::string country;
    std::string city;
    std::string language;
    std::string socialLang;

private:
    std::string _photosUrl;
};

} // namespace qm::model
