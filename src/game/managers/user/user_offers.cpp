/*
 * Runs the timed extras of the profile: boosts, VIP status, promotions, deposit offers and the
 * help-share offer. Each add push starts a countdown in the task manager under MAIN_CITY, and the
 * matching removal push ends it. Boosts are also held in user().listBoosts, several at a time,
 * while the others have one countdown a type under SINGLE_KEY. The requests to buy VIP or to
 * confirm a shared post start from the player's intents and read the same profile and countdowns.
 */
#include "game/core/events/item.hpp"
#include "game/core/events/server/user.hpp"
#include "game/core/events/social.hpp"
#include "game/core/events/user.hpp"
#include "game/core/logger.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/action/relocation.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/social/publish_constants.hpp"

namespace qm {

using namespace model;

namespace {

/// Starts the one countdown of that type, over an entry made of `fields`.
template <class Entry, class... Fields>
void startOffer(TaskManager& tasks, int taskType, const Fields&... fields) {
    // The fields reach the entry's constructor in the order of the call, after the key, so a
    // caller must keep to that constructor's order. SINGLE_KEY is also the key that endOn removes
    // by.
    tasks.startTask(taskType, std::make_shared<Entry>(std::string(SINGLE_KEY), fields...));
}

} // namespace

// Defined in this source file, so the template can be used only here unless its definition moves
// to the header.
template <class Source, class... Notice>
void UserManager::endOn(const Source& event, int taskType, const Notice&... notice) {
    // The notices are captured by copy because the handler outlives this call. With no notice
    // given, the fold below expands to nothing and the countdown ends silently.
    listen(event, [this, taskType, notice...] {
        tasks().removeTask(MAIN_CITY, taskType, SINGLE_KEY);
        (dispatch(notice), ...);
    });
}

void UserManager::listenToBoosts() {
    listen(ServerStream::USER_PLUGIN_BOOST_ADD, [this](const UserDataPlugin& data) {
        // A boost a code, so no more than there are codes, whatever the server sends: the oldest go with their
        // countdowns, and those of the push that would go at once are never made.
        auto& boosts = user().listBoosts;
        const std::vector<BoostDataObject>& entries = data.listBoost;
        // Taking the smaller size first keeps the unsigned subtraction from wrapping round when
        // the push is short. With a limit of 10, a push of 13 gives 13 - 10 = 3, so the first
        // three are passed over; a push of 4 gives 4 - 4 = 0.
        const std::size_t skipped = entries.size() - std::min(entries.size(), MAX_BOOSTS);
        for (auto boost = entries.begin() + static_cast<std::ptrdiff_t>(skipped); boost != entries.end(); ++boost) {
            enqueue(boosts, Task::BOOST, std::make_shared<QueueBoost>(boost->id, boost->time, toInt(boost->value)));
        }
        // The boosts held before count too. With a limit of 10, six held and ten appended make 16,
        // so 16 - 10 = 6 go from the front.
        const std::size_t beyond = boosts.size() - std::min(boosts.size(), MAX_BOOSTS);
        // Countdowns must end before the erase below, since their keys are read from the entries
        // that it drops.
        for (auto boost = boosts.begin(); boost != boosts.begin() + static_cast<std::ptrdiff_t>(beyond); ++boost)
            tasks().removeTask(MAIN_CITY, Task::BOOST, (*boost)->key);
        boosts.erase(boosts.begin(), boosts.begin() + static_cast<std::ptrdiff_t>(beyond));
        if (skipped + beyond > 0) {
            Logger::addMsg(fmt::format("{} boosts beyond the {} kept; the oldest went", skipped + beyond, MAX_BOOSTS));
        }
        // One notice and one redraw serve the whole push, after the list has been cut to size.
        dispatch(ManagerStream::USER_BOOST_ADD);
        reloadCityCells();
    });
    listen(ServerStream::USER_PLUGIN_BOOST_UPDATE, [this](const UserDataPlugin& data) {
        for (const auto& boost : data.listBoost) {
            // A boost that is not held is passed over, not added. For one that is held only the
            // time left is taken; the pushed value is not read.
            if (const auto held = firstWith(user().listBoosts, &QueueBoost::id, boost.id)) {
                tasks().updateTask(MAIN_CITY, Task::BOOST, held->key, boost.time);
            }
        }
        dispatch(ManagerStream::USER_BOOST_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_BOOST_DELETE, [this](const UserDataPlugin& data) {
        // The countdown is found by the id written as decimal text, so a boost's key must keep
        // that form.
        for (const auto& boost : data.listBoost) dequeue(user().listBoosts, Task::BOOST, std::to_string(boost.id));
        dispatch(ManagerStream::USER_BOOST_DELETE);
        reloadCityCells();
    });
}

// Some boosts, the pact for one, show on the map.
void UserManager::reloadCityCells() const {
    // Only the cells where the player's own cities stand are refreshed.
    for (const auto& [id, city] : user().cities) Relocation::refreshCell(city->position);
}

void UserManager::listenToVip() {
    listen(ServerStream::USER_PLUGIN_VIP_POINTS, [this](const UserDataPlugin& data) {
        // The balance lives in two places, the profile and the item counts, and both are set here
        // so that they cannot differ after a push. That is why two notices follow, one for each
        // kind of listener.
        user().vipPoints = user().items[ItemData::VIP_POINT] = data.vipPoints;
        dispatch(ManagerStream::ITEM_UPDATE);
        dispatch(ManagerStream::USER_VIP_POINTS_UPDATE);
    });
    listen(ServerStream::USER_PLUGIN_VIP_ADD, [this](const UserDataPlugin& data) {
        if (!carries(data.vip, "vps")) return;
        tasks().startTask(Task::VIP, std::make_shared<QueueVip>(data.vip->time, data.vip->id, data.vip->type));
        dispatch(ManagerStream::USER_VIP_ADD);
    });
    listen(ServerStream::USER_PLUGIN_VIP_UPDATE, [this](const UserDataPlugin& data) {
        const auto task = tasks().getTask(MAIN_CITY, Task::VIP, SINGLE_KEY);
        // Without a running VIP countdown the update is dropped silently, and the payload is not
        // even checked.
        if (!task || !carries(data.vip, "vps")) return;
        // The entry gets its new id and type before the time and the notice, so that listeners
        // find all three changed together.
        task->queueAs<QueueVip>()->update(data.vip->id, data.vip->type);
        tasks().updateTask(MAIN_CITY, Task::VIP, SINGLE_KEY, data.vip->time);
        dispatch(ManagerStream::USER_VIP_UPDATE);
    });
    endOn(ServerStream::USER_PLUGIN_VIP_REMOVE, Task::VIP, ManagerStream::USER_VIP_REMOVE);
    listen(UserActionStream::VIP_BUY, &UserManager::onVipBuy);
}

// Compares the price with the points in the profile: enough, or exactly enough, sends the request,
// and less leads to an offer to open the shop. No points are taken off here, as the balance is
// written from the server's push in listenToVip.
void UserManager::onVipBuy(const VipBuy& intent) {
    const int price = HelperUserInfo::getVipPrice(intent.timeId, intent.vipType);
    if (user().vipPoints >= price) return server().user().vipBuy(intent.timeId, intent.vipType);

    // With a price of 500 and 120 points, 380 are missing, and the shop opens on VIP points with
    // that count. The subtraction is done in double, so it cannot overflow an int.
    const int missing = toInt(static_cast<double>(price) - user().vipPoints);
    Alerts::ask(Language::alertDialogDescription::notEnoughVIPscores(),
                [missing] { openItemShop({.showedId = ItemData::VIP_POINT, .count = missing}); },
                {.hasCloseButton = true});
}

void UserManager::listenToOffers() {
    listen(ServerStream::USER_PLUGIN_PROMOTION_ADD, [this](const UserDataPlugin& data) {
        const auto& offer = data.promotion;
        if (!carries(offer, "prm")) return;
        startOffer<QueuePromotion>(tasks(), Task::PROMOTION, offer->finishTime, offer->dictId, offer->promoId);
        dispatch(ManagerStream::USER_PROMOTION_ADD);
    });
    listen(ServerStream::USER_PLUGIN_FIRST_BONUS_ADD, [this](const UserDataPlugin& data) {
        const auto& offer = data.firstBonus;
        if (!carries(offer, "fbn")) return;
        startOffer<QueueFirstBonus>(tasks(), Task::FIRST_BONUS, offer->finishTime, offer->promoId);
        dispatch(ManagerStream::USER_FIRST_BONUS_ADD);
    });
    // This event brings the decoded offer itself, so there is no optional part to test as in the
    // other handlers.
    listen(ServerStream::USER_PLUGIN_FIRST_DEPOSIT_ADD, [this](const FirstDepositOffer& offer) {
        startOffer<QueueFirstDeposit>(tasks(), Task::FIRST_DEPOSIT, offer.time, offer.depositNew, offer.depositOld);
    });
    listen(ServerStream::USER_PLUGIN_PAYMANT_ACTIONS_ADD, [this](const UserDataPlugin& data) {
        const auto& offer = data.paymantActions;
        if (!carries(offer, "pa")) return;
        // Here the type goes before the time, unlike in the other offers.
        startOffer<QueuePaymantActions>(tasks(), Task::PAYMANT_ACTIONS, offer->type, offer->time, offer->depositNew,
                                        offer->depositOld);
    });

    endOn(ServerStream::USER_PLUGIN_PROMOTION_REMOVE, Task::PROMOTION, ManagerStream::USER_PROMOTION_REMOVE);
    endOn(ServerStream::USER_PLUGIN_FIRST_BONUS_REMOVE, Task::FIRST_BONUS, ManagerStream::USER_FIRST_BONUS_REMOVE);
    endOn(ServerStream::USER_PLUGIN_FIRST_DEPOSIT_DELETE, Task::FIRST_DEPOSIT);
    endOn(ServerStream::USER_PLUGIN_PAYMANT_ACTIONS_DELETE, Task::PAYMANT_ACTIONS);

    relay(ServerStream::USER_PLUGIN_CHECK_FIRST_DEPOSIT, ManagerStream::USER_CHECK_FIRST_DEPOSIT);
    relay(ServerStream::USER_PLUGIN_SUCCSESS_PAYMANT_ACTIONS_CHECK, ManagerStream::USER_CHECK_PAYMANT_ACTIONS);
}

void UserManager::listenToHelpShare() {
    listen(ServerStream::USER_PLUGIN_HELP_SHARE_ADD, [this](const UserDataPlugin& data) {
        const auto& offer = data.helpShare;
        if (!carries(offer, "hlp")) return;
        startOffer<QueueHelpShare>(tasks(), Task::HELP_SHARE, offer->time, offer->id, offer->clientHelperId,
                                   offer->presents);
        dispatch(ManagerStream::HELP_SHARE_ADD);
    });
    endOn(ServerStream::USER_PLUGIN_HELP_SHARE_REMOVE, Task::HELP_SHARE, ManagerStream::HELP_SHARE_REMOVE);

    listen(UserActionStream::HELP_SHARE_POST, [this] {
        dispatch(ManagerStream::PUBLISH,
                 {.callback = owned(bound(&UserManager::onHelpSharePosted)), .fb = PublishConstants::magicStory()});
        // A local run confirms at once, without waiting for the publishing callback.
        if (HelperUserInfo::isLocal()) onHelpSharePosted();
    });
    closeOnReply(ServerStream::USER_PLUGIN_SUCCSESS_HELP_SHARE_CHECK, ManagerStream::HELP_SHARE_SUCCESS_CHECK);
}

void UserManager::onHelpSharePosted() {
    Logger::addMsg("userPostWallHelpShareCallback");
    // The offer can end while the network's box is open.
    const auto task = tasks().findTask(MAIN_CITY, Task::HELP_SHARE, SINGLE_KEY);
    // Leaving before the dialog opens matters: with no request sent, no reply would come to close
    // it.
    if (!task) return;
    openReponseDialog();
    // The id is taken from the countdown's entry, which is where the add push stored it.
    server().user().checkHelpShare(task->queueAs<QueueHelpShare>()->id);
}

} // namespace qm
