#pragma once

#include "game/core/events/city.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

/// The requests about a city as a whole, and those about the account: reinforcements, payments and a moderator's ban.
class CityActions : public BaseManager {
protected:
    void initializeListener() override;

private:
    void listenToCity();
    void listenToAccount();

    void onRelocate(const CitySite& site);
    /// False when a check refuses.
    bool relocate(int cityId, CitySite site);
};

} // namespace qm
