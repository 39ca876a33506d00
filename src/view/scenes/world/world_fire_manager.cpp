/*
 * Keeps a list of city locations and, on each UPDATE_TIME event, sets or clears their fire by
 * comparing restore() with the server time. One FireCheck holds the list and the listener between
 * initialize and finalise; outside that span adding, removing and checking do nothing and count
 * gives 0.
 */
#include "view/scenes/world/world_fire_manager.hpp"

#include "game/rules/codes/location_codes.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/model/game_proxy.hpp"
#include "view/scenes/world/location_city.hpp"

#include <vector>

namespace qm::WorldFireManager {
namespace {

class FireCheck : public Object {
public:
    std::vector<Weak<LocationCity>> locations;

protected:
    void onCreate() override {
        listen(ManagerStream::UPDATE_TIME, [] { check(); });
    }
};

Ref<FireCheck>& instance() {
    static Ref<FireCheck> fireCheck;
    return fireCheck;
}

} // namespace

void initialize() {
    if (!instance()) instance() = make<FireCheck>();
}

void finalise() {
    // The shared reference is emptied before dispose, so a call made during disposal finds the
    // manager already off.
    if (const auto gone = std::exchange(instance(), nullptr)) gone->dispose();
}

bool initialized() {
    return bool(instance());
}

void addLocation(LocationCity& location) {
    if (const auto& fireCheck = instance()) fireCheck->locations.push_back(Weak<LocationCity>(&location));
}

void removeLocation(const LocationCity& location) {
    const auto& fireCheck = instance();
    if (!fireCheck) return;
    auto& list = fireCheck->locations;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& each) { return each.get() == &location; });
    if (found != list.end()) list.erase(found);
}

int count() {
    return instance() ? static_cast<int>(instance()->locations.size()) : 0;
}

void check() {
    const auto& fireCheck = instance();
    if (!fireCheck) return;
    const int now = GameProxy::serverTime();
    auto& list = fireCheck->locations;
    for (auto it = list.begin(); it != list.end();) {
        auto* location = it->get();
        // The -1 of a vanished location must differ from both kept types, since the pointer is
        // used after the test.
        const int type = location ? location->locationType() : -1;
        if (type != LocationCodes::TYPE_UNDEFINED && type != LocationCodes::TYPE_ENEMY) {
            it = list.erase(it);
            continue;
        }
        // At a server time of 1000 a restore of 1001 burns and one of 1000 does not. The call is
        // repeated on each pass, not only on a change.
        if (location->restore() > now) {
            location->addFire();
        } else {
            location->removeFire();
        }
        ++it;
    }
}

} // namespace qm::WorldFireManager
