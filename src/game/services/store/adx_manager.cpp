#include "game/services/store/adx_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/services/social/facebook_mobile_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/trackers.hpp"
#include "platform/runtime/storage.hpp"
#include "platform/runtime/window.hpp"

namespace qm {
namespace {

constexpr std::string_view COUNTER_FILE = "statistic/statistic.txt";
constexpr std::int64_t MS_IN_DAY = 86'400'000;
/// What is left of a payment once the store has taken its part.
constexpr double NET_SHARE = 0.7;

AttributionAccount account() {
    const SettingsFile& file = AppSettings::file();
    return {file.attributionUrlScheme, file.attributionClientId, file.storeApplicationId};
}

void send(std::string event, std::string value = "") {
    device().attribution().reportEvent({std::move(event), std::move(value), "", account().clientId});
}

} // namespace

void AdXManager::activate() {
    device().attribution().reportOpen(account());
    listen(window().activated, [] { device().attribution().reportResume(account()); });

    const auto file = storage().files().read(COUNTER_FILE);
    if (!file) return save();
    if (auto counters = Json::tryParse(asText(*file)); counters && counters->isObject()) {
        _counters = std::move(*counters);
    } else if (!file->empty()) {
        Logger::addMsg("the launch counters cannot be read, and start anew");
    }
}

void AdXManager::submitStatistic(int id, double value) {
    switch (id) {
    case START: submitLaunch(); break;
    case REGISTERED: sendOnce("reg", "registration"); break;
    case LEVELUP:
        if (value == 5) send("reachesfifthlevel_count");
        break;
    case TUTORIAL: sendOnce("tutorial", "CompleteTutorial"); break;
    case FBLOGIN: send("FacebookLogin"); break;
    case DEPOSIT:
        sendOnce("deposit", "become_depositor");
        send("DepositGrossNET_value", numberText(std::trunc(value * NET_SHARE * 1000) / 1000));
        break;
    default: break;
    }
    save();
}

void AdXManager::submitLaunch() {
    const std::int64_t count = std::int64_t{_counters["start"].toInt()} + 1;
    const std::int64_t today = unixTimeMs() / MS_IN_DAY;
    _counters.set("start", std::to_string(count));
    if (_counters["firstDate"].toInt() == 0) _counters.set("firstDate", std::to_string(today));

    send("gamelaunches_count", std::to_string(count));
    if (count == 1) {
        send("Download");
        FacebookMobileManager::instance().publishInstall();
    }
    if (count == 3) send("User");

    const std::int64_t day = today - _counters["firstDate"].toInt();
    if (day == 1) sendOnce("day_1", "day_1_retention");
    if (day == 7) sendOnce("day_7", "day_7_retention");
}

void AdXManager::sendOnce(std::string_view flag, std::string event) {
    if (_counters[flag].toBool()) return;
    send(std::move(event));
    _counters.set(flag, "1");
}

void AdXManager::onDispose() {
    finishSaving();
}

// Replacing a file that the system has not yet written out makes it write the new one first, which took the loop the
// better part of a millisecond at each launch: the file is written on a thread of its own, one version at a time.
void AdXManager::save() {
    finishSaving();
    std::string text = _counters.dump();
    if (text == _saved) return;
    _saved = text;
    _saving = std::jthread([this, files = storage().files(), text = std::move(text)] {
        _saveFailed = !files.write(COUNTER_FILE, ByteView(text));
    });
}

void AdXManager::finishSaving() {
    if (_saving.joinable()) _saving.join();
    if (!std::exchange(_saveFailed, false)) return;
    _saved.clear(); // so that the next save tries again
    Logger::addMsg("the launch counters were not saved");
}

} // namespace qm
