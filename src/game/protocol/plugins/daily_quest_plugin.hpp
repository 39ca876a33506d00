#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The daily mission and its two leader lists, today's and the previous one.
class DailyQuestPlugin final : public BasePlugin {
public:
    void getRating();
    void getPreviosRating();

private:
    Routes routes() const override;
};

} // namespace qm
