#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Marshals, what they wear, and the queue that takes armour off them.
class MarshalPlugin final : public BasePlugin {
public:
    void buy(bool real, const std::string& name);
    void resetRune(int id);
    void cancelResetRune(const std::string& key);
    void speedUpRuneRemove(const std::string& key, int itemId, bool real);
    void addRune(int idMarshal, int idRune, int level);

private:
    Routes routes() const override;
};

} // namespace qm
