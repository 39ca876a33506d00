/*
 * Binds each abstract network class to its pair of `SocialAPI` and `NetworkId` constants; the
 * constructors are protected, so they run only as part of a derived back end.
 */
#include "game/services/social/web_networks.hpp"

#include "game/services/social/social_api.hpp"

namespace qm {

VkontakteNetwork::VkontakteNetwork() : SocialNetworkBase(SocialAPI::VKONTAKTE, NetworkId::VKONTAKTE_ID) {}

MailruNetwork::MailruNetwork() : SocialNetworkBase(SocialAPI::MAILRU, NetworkId::MAILRU_ID) {}

OdnoklassnikiNetwork::OdnoklassnikiNetwork()
    : SocialNetworkBase(SocialAPI::ODNOKLASSNIKI, NetworkId::ODNOKLASSNIKI_ID) {}

FacebookNetwork::FacebookNetwork() : SocialNetworkBase(SocialAPI::FACEBOOK, NetworkId::FACEBOOK_ID) {}

} // namespace qm
