#pragma once

#include "platform/base/json.hpp"
#include "platform/base/object.hpp"

#include <string>
#include <thread>

namespace qm {

/// Decides which of the player's milestones the attribution tracker hears of, by counters kept on the device.
class AdXManager : public Object {
public:
    static constexpr int START = 0;
    static constexpr int REGISTERED = 1;
    static constexpr int LEVELUP = 2; ///< with the new level
    static constexpr int TUTORIAL = 3;
    static constexpr int FBLOGIN = 4;
    static constexpr int DEPOSIT = 5; ///< with the amount

    /// Reports the opening, and from then on each return to the foreground, and loads the counters.
    void activate();
    void submitStatistic(int id, double value = 0);

private:
    void submitLaunch();
    /// Sends the event unless the counter `flag` says that this device has done so.
    void sendOnce(std::string_view flag, std::string event);
    /// Writes the counters where they changed since the last write.
    void save();
    /// Waits for the write in progress, and tells of one that failed.
    void finishSaving();

protected:
    void onDispose() override;

private:
    Json _counters = Json::object();
    /// What was written last, or is being written.
    std::string _saved;
    /// Read only once the write has been joined.
    bool _saveFailed = false;
    std::jthread _saving;
};

} // namespace qm
