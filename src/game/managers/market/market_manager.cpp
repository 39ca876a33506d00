/*
 * Sends the player's exchange of resources to the server and keeps the exchanges under way in the
 * queue of the city that a push names. The request goes out behind a waiting dialog, and the queue
 * is filled, changed and emptied by the server's pushes, not by the request.
 */
#include "game/managers/market/market_manager.hpp"

#include "game/core/events/market.hpp"
#include "game/core/events/server/market.hpp"
#include "game/model/city_proxy.hpp"
#include "game/protocol/decoders/market_decoders.hpp"
#include "game/protocol/server.hpp"

namespace qm {

using namespace model;

void MarketManager::initializeListener() {
    UserActionManager::initializeListener();
    listen(ServerStream::MARKET_PLUGIN_ADD_QUEUE, &MarketManager::onQueueAdded);
    listen(ServerStream::MARKET_PLUGIN_UPDATE_QUEUE, &MarketManager::onQueueUpdated);
    listen(ServerStream::MARKET_PLUGIN_DELETE_QUEUE, &MarketManager::onQueueDeleted);

    listen(UserActionStream::MARKET_EXCHANGE, [this](const MarketExchange& intent) {
        openReponseDialog();
        server().market().exchange(CityProxy::cityId(), intent.idR1, intent.idR2, intent.value);
    });
    closeOnReply(ServerStream::MARKET_PLUGIN_SUCCESS_EXCHANGE, ManagerStream::MARKET_SUCCESS_EXCHANGE);
}

void MarketManager::onQueueAdded(const MarketDataPlugin& data) {
    const auto city = addCity(data.cityId);
    // When this fails nothing is queued, and the limit below is not applied either.
    if (!holds(*city)) return;
    for (const auto& each : data.list) {
        enqueue(city->queueMarket, Task::MARKET,
                std::make_shared<QueueMarket>(city->id, each.key, each.time, each.count));
    }
    keepNewestEntries(city->queueMarket, Task::MARKET, MAX_QUEUE_ENTRIES, "exchanges");
}

void MarketManager::onQueueUpdated(const MarketDataPlugin& data) {
    // Looks the city up without adding it, unlike the handler of additions, so the result may be
    // null.
    const auto city = user().city(data.cityId);
    for (const auto& each : data.list) {
        // The count comes first, so that whoever hears of the new time reads it.
        const auto entry = city ? firstWith(city->queueMarket, &Queue::key, each.key) : nullptr;
        if (entry) entry->update(each.count);
        // The time goes to the task under the city, type and key, and is passed on even when no
        // entry was found for the count.
        tasks().updateTask(data.cityId, Task::MARKET, each.key, each.time);
    }
}

void MarketManager::onQueueDeleted(const MarketDataPlugin& data) {
    const auto city = user().city(data.cityId);
    // A city that is not known has no queue to take the entries from.
    if (!city) return;
    for (const auto& each : data.list) dequeue(city->queueMarket, Task::MARKET, each.key);
}

} // namespace qm
