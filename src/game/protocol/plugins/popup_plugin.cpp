/*
 * Raises POPUP_PLUGIN_ADD when pup.add comes in; this plugin sends no requests of its own.
 */
#include "game/protocol/plugins/popup_plugin.hpp"

#include "game/core/events/server/popup.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

Routes PopupPlugin::routes() const {
    return {
        {"pup.add", POPUP_PLUGIN_ADD},
    };
}

} // namespace qm
