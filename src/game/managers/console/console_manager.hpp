#pragma once

#include "game/services/base_manager.hpp"

namespace qm {

/// Toggles the developer console on Ctrl+Alt+C and forwards its commands unchecked. It is inert on a release server.
class ConsoleManager : public BaseManager {
protected:
    void initializeListener() override;

private:
    /// Answers `command` with `request`. Each of `arguments` is a field of the payload, or a function that takes
    /// nothing.
    template <class Command, class Request, class... Arguments>
    void forward(const Command& command, Request request, Arguments... arguments);
};

} // namespace qm
