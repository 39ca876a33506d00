#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/shop.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/shared_lists.hpp"
#include "game/rules/obtains.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

/// How a price is to be paid; the fields are the arguments of `HelperUserInfo::checkObtains`.
struct PaymentTerms {
    bool real = false;
    int count = 1;
    std::vector<int> boostIds;
    bool eventMoney = false;
    bool isUnit = false;
};

/// The base of the managers that carry out paid or conditional actions. An action runs its checks, each of which
/// explains its own refusal, and then opens the wait dialog and sends:
///
///     if (!ensureObtains(level->obtains, {.real = intent.real})) return;
///     openReponseDialog();
///     server().research().userResearchAdd(intent.id, intent.real);
class UserActionManager : public BaseManager {
public:
    /// The most entries of a queue whose length the rules do not set, far beyond what a player has under way: the
    /// oldest go beyond it.
    static constexpr std::size_t MAX_QUEUE_ENTRIES = 100;

    using SharedObtains = std::shared_ptr<const Obtains>;

    /// True when the player can NOT pay that much premium money.
    bool checkMoney(double value) const { return user().money < value; }
    bool checkPopulation(int cityId, const Obtains& obtains, bool real = false, int count = 1) const;
    /// True when no house of the city on screen can be upgraded.
    static bool checkBuyHome();

    /// Explains a failed `checkObtains`: every unmet requirement or, when there is none, the price.
    static void showWarningObtains(const SharedObtains& obtains, const PaymentTerms& terms);
    static void showWorningReqirement(const Obtains& obtains, bool real);
    static void showWorningPrice(const SharedObtains& obtains, const PaymentTerms& terms);
    static void openBankAlert();
    static void openEventMoneyAlert();
    static void openAlertDialog(AlertDialogData alertInfo) { Alerts::open(std::move(alertInfo)); }

    // Where the alerts' buttons lead.
    static void openBank();
    static void openItemShop(const ShopItemDialogData& data);
    static void addPriceHandler(SharedObtains obtains, int count = 1);
    static void openShopPopulationHandler();
    static void addPopulationHandler();

protected:
    // Each is true when the action may go on, and has otherwise told the player why not.
    static bool ensureObtains(const SharedObtains& obtains, const PaymentTerms& terms);
    bool ensureMoney(double value) const;
    /// Also refuses when no global event runs.
    static bool ensureEventMoney(int value);
    /// The item can be paid, and the task is known under that city and type and runs. An unknown task is a soft
    /// assertion; so is a frozen one, given a `frozenReport`.
    bool ensureSpeedUp(const TaskSpeedUp& intent, int cityId, int taskType, std::string_view frozenReport = {}) const;

    /// Whether the model holds the task under that city and type; a soft assertion when it does not.
    bool isKnownTask(const std::shared_ptr<model::Task>& task, int cityId, int taskType) const;
    void openSpeedUpDialog(const std::shared_ptr<model::Task>& task, int cityId, int taskType) const;
    /// The task runs and is near enough to its end, yet not so near that it would end by itself first.
    static bool canCompleteFree(const std::shared_ptr<model::Task>& task);

    /// Opens the building's dialog on the page at that index.
    void openBuildingDialog(const std::shared_ptr<model::BuildingInfo>& building, int tab) const;
    // For a type of building in the city on screen.
    static void openShopForType(int buildingType);
    /// One that can still grow, or else the shop.
    static void openUpgradeForType(int buildingType);

    /// Appends the entry and adds its countdown. A key that is there already is a soft assertion, and adds nothing.
    template <class Entry>
    void enqueue(SharedList<Entry>& queue, int taskType, std::shared_ptr<Entry> entry, bool running = true) {
        if (!tasks().findTask(entry->cityId, taskType, entry->key)) queue.push_back(entry);
        auto task = std::make_shared<model::Task>(taskType, entry->key, entry);
        if (running) task->start();
        tasks().addTask(std::move(task));
    }

    /// Ends the oldest entries of a queue beyond `most` with their countdowns, with a line in the log, and gives them,
    /// oldest first, for the caller to tell the views of them.
    template <class Entry>
    SharedList<Entry> keepNewestEntries(SharedList<Entry>& queue, int taskType, std::size_t most,
                                        std::string_view what) {
        auto dropped = keepNewest(queue, most, what);
        for (const auto& entry : dropped) {
            if (tasks().findTask(entry->cityId, taskType, entry->key))
                tasks().removeTask(entry->cityId, taskType, entry->key);
        }
        return dropped;
    }

    /// Removes the entry of that key with its countdown and returns it; null, and no change, when there is none.
    template <class Entry>
    std::shared_ptr<Entry> dequeue(SharedList<Entry>& queue, int taskType, std::string_view key) {
        auto entry = takeFirstWith(queue, &model::Queue::key, key);
        if (entry) tasks().removeTask(entry->cityId, taskType, key);
        return entry;
    }

    /// Like `dequeue`, but it asks for the countdown's removal in any case, so an unknown key is a soft assertion.
    template <class Entry>
    std::shared_ptr<Entry> dequeueExpected(SharedList<Entry>& queue, int taskType, std::string_view key,
                                           int cityId = model::MAIN_CITY) {
        auto entry = takeFirstWith(queue, &model::Queue::key, key);
        tasks().removeTask(cityId, taskType, key);
        return entry;
    }
};

} // namespace qm
