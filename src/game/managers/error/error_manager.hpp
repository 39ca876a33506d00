#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

/// Shows every code of the server bus's "error", reports it and raises "error" or "warning" on the manager bus. After
/// an error the only way on is a restart; a warning just closes.
class ErrorManager : public BaseManager {
public:
    /// Tells that the game was left alone for too long. Only its refresh button closes it.
    static void openInactivityAlert();

protected:
    void initializeListener() override;

private:
    void onError(int code);
};

} // namespace qm
