/*
 * Sends the two Facebook requests and routes seven commands to events. `fbc.add` and `fbc.res`
 * serve as names in both directions.
 */
#include "game/protocol/plugins/fb_connect_plugin.hpp"

#include "game/core/events/server/fb_connect.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void FBConnectPlugin::add(const std::string& facebookId, const std::string& firstName, const std::string& lastName) {
    send("fbc.add", {{"fid", facebookId}, {"fn", firstName}, {"ln", lastName}});
}

void FBConnectPlugin::restore(const std::string& facebookId) {
    send("fbc.res", {{"fid", facebookId}});
}

// The other five names are never sent from here. They tell the outcomes apart, so each has an
// event of its own instead of a shared error.
Routes FBConnectPlugin::routes() const {
    return {
        {"fbc.add", FB_CONNECT_ADD},
        {"fbc.sca", FB_CONNECT_ASSOCIATION_SUCCESS},
        {"fbc.ara", FB_CONNECT_ALREADY_ASSOCIATED},
        {"fbc.apa", FB_CONNECT_OTHER_ASSOCIATED},
        {"fbc.cnl", FB_CONNECT_NEW_FB_ID},
        {"fbc.res", FB_CONNECT_RESTORE},
        {"fbc.rtd", FB_CONNECT_RESTORE_SUCCESS},
    };
}

} // namespace qm
