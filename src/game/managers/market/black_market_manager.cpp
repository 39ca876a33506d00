/*
 * Mirrors the server's black market proposals in a queue of the main city and tells the views when
 * it changes. Pushes that add or remove proposals alter the queue, while a purchase only sends a
 * request and waits for the reply. A repeating request asks the server for changes, and what is
 * new comes back through the same pushes.
 */
#include "game/managers/market/black_market_manager.hpp"

#include "game/core/events/market.hpp"
#include "game/core/events/server/black_market.hpp"
#include "game/protocol/decoders/market_decoders.hpp"
#include "game/protocol/server.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

using namespace model;

void BlackMarketManager::initializeListener() {
    UserActionManager::initializeListener();
    listen(ServerStream::BLACK_MARKET_PLUGIN_ADD_QUEUE, &BlackMarketManager::onAdded);
    listen(ServerStream::BLACK_MARKET_PLUGIN_REMOVE_QUEUE, &BlackMarketManager::onRemoved);

    listen(UserActionStream::BLACK_MARKET_BUY, [this](const BlackMarketBuy& intent) {
        // The null test has to come first, since the price is read from the queue entry.
        if (!intent.queue || !ensureMoney(intent.queue->many)) return;
        openReponseDialog();
        server().blackMarcketPlugin().buyProposal(intent.queue->proposalId);
    });
    closeOnReply(ServerStream::BLACK_MARKET_PLUGIN_SUCCES_BUY);

    every(scope(), TIME_TO_CHECK, [this] { server().game().getChanges(); });
}

void BlackMarketManager::onAdded(const BlackMarketDataPlugin& data) {
    const auto city = addCity(MAIN_CITY);
    for (const auto& each : data.list) {
        // The key serves twice: as text it finds the entry again on removal, and parsed it is
        // passed on as a number.
        enqueue(city->queueBlakMarket, Task::BLACK_MARKET,
                std::make_shared<QueueBlackMarket>(MAIN_CITY, each.key, each.time, toInt(parseNumber(each.key)),
                                                   each.presents, each.many, each.manyOld));
    }
    // The removal is announced only when the limit pushed something out.
    if (!keepNewestEntries(city->queueBlakMarket, Task::BLACK_MARKET, MAX_QUEUE_ENTRIES, "proposals").empty())
        dispatch(ManagerStream::BLACK_MARKET_REMOVE_QUEUE);
    dispatch(ManagerStream::BLACK_MARKET_ADD_QUEUE);
}

void BlackMarketManager::onRemoved(const BlackMarketDataPlugin& data) {
    const auto city = addCity(MAIN_CITY);
    for (const auto& each : data.list) dequeue(city->queueBlakMarket, Task::BLACK_MARKET, each.key);
    dispatch(ManagerStream::BLACK_MARKET_REMOVE_QUEUE);
}

} // namespace qm
