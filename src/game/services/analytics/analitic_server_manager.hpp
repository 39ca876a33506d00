#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

/// Passes the bank's funnel and the openings of quest windows on to the game server.
class AnaliticServerManager : public BaseManager {
protected:
    void initializeListener() override;
};

} // namespace qm
