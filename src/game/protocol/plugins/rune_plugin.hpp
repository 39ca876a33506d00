#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Runes and the queue that combines two of them into a better one.
class RunePlugin final : public BasePlugin {
public:
    /// `level` is the level that both runes have.
    void runeUpgrade(int idRune1, int idRune2, int level, bool real);
    void runeSpeedUp(const std::string& key, int itemId, bool real);
    void cancelUpgradeRune(const std::string& key);

private:
    Routes routes() const override;
};

} // namespace qm
