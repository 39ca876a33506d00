#include "game/services/analytics/back_office_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/lookup.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/timer.hpp"

namespace qm::BackOfficeManager {
namespace {

constexpr const char* TRACKER_PATH = "/transferhttphandler/tracker.ashx";

/// The back office numbers the networks in its own way.
constexpr LookupRow<int> NET_IDS[] = {{"vkontakte", 1}, {"local", 1}, {"mailru", 2},  {"odnoklassniki", 3},
                                      {"facebook", 4},  {"ios", 7},   {"android", 11}};

Scope owner;
Token timer;
Json::Items events;

void post(const std::string& batch, int loads) {
    const auto done = [batch, loads](const HttpReply& reply) {
        // Any answer of the server, whatever its status, may mean that the batch has arrived: a second post could
        // count it twice. Only a batch that never reached the server is tried again.
        if (reply.ok() || reply.status != 0) return;
        if (reply.error != HttpError::FORBIDDEN && loads < SEND_REPEAT_COUNT) return post(batch, loads + 1);
        Logger::addMsg("[ERROR]: BackOffice send request failed.");
    };
    Http::post(AppSettings::file().backOfficeUrl + TRACKER_PATH, batch, {owner, done});
}

void sendQueue() {
    if (events.empty()) return;
    const Json batch = Json::object({{"netId", lookUp(NET_IDS, UserProxy::network())},
                                     {"userId", UserProxy::loginId()},
                                     {"events", std::exchange(events, {})}});
    post(batch.dump(), 1);
}

} // namespace

void initialize() {
    if (timer.active() || AppSettings::typeServer != AppSettings::SERVER_TYPE_RELEASE) return;
    timer = every(owner, SEND_QUEUE_TIMEOUT, sendQueue);
}

void sendEvent(const AnalyticEvent& event) {
    if (!timer.active()) return;
    events.push_back(event.data());
    if (event.isUrgent() || events.size() >= MAX_QUEUE_COUNT) sendQueue();
}

void reset() {
    owner.clear();
    events.clear();
}

} // namespace qm::BackOfficeManager
