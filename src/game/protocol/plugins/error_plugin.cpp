/*
 * Sends nothing; it routes `act.err` to one event, with `eid` as its field.
 */
#include "game/protocol/plugins/error_plugin.hpp"

#include "game/core/events/server/connection.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

Routes ErrorPlugin::routes() const {
    return {
        {"act.err", ServerStream::ERROR, "eid"},
    };
}

} // namespace qm
