/*
 * Sends usage reports along separate routes. `track` queues an event, and `onFrame` passes the
 * queue to the web tracker one event at a time. `report` hands an event straight to the back
 * office, and `questWindowOpen` dispatches to the server stream. Open sources are shared variables
 * that tell where an action began: the report of the action takes the value and puts a default
 * back, so a source must be set before each action it should count for. `initialize` decides
 * whether there is a tracker; `reset` stops the queue and restores the defaults.
 */
#include "game/services/analytics/analitics_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/server/analytics.hpp"
#include "game/core/logger.hpp"
#include "game/core/string_utils.hpp"
#include "game/model/social_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/back_office_manager.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/analytics/lookup.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/trackers.hpp"
#include "platform/runtime/timer.hpp"

#include <fmt/format.h>

#include <deque>

namespace qm::AnaliticsManager {
namespace {

using fmt::format;
using Text = std::string_view;

// One event leaves every 71 frames, so a full queue needs 710,000 frames to drain.
constexpr int FRAMES_PER_EVENT = 71;
/// Hours of backlog. A faulty server can cause reports far faster than they leave.
constexpr std::size_t MAX_QUEUED = 10'000;

// From an open source to the back office's category.
constexpr LookupRow<Text> TRAINING_SOURCES[] = {{"house", "house"}, {"ui", "lower panel"}, {"no_units", "no units"}};
constexpr LookupRow<Text> ATTACK_SOURCES[] = {
    {"mail", "mail"}, {"bookmark", "bookmarks"}, {"radar", "navigator"}, {"map", "global map"}};
// Matched against `attackTypeLocation`. The categories are the same as those of `attackWild`,
// `attackDetrit` and `attackUser`.
constexpr LookupRow<Text> RADAR_TARGETS[] = {{"wild", "Wilds"}, {"detrit", "Detrit"}, {"city", "March"}};
constexpr LookupRow<Text> BANK_SOURCES[] = {{"ui", "button bank"},
                                            {"out_of_Money", "no money"},
                                            {"first_deposit", "offer"},
                                            {"payment_action", "individual offer"}};
constexpr LookupRow<Text> COMMAND_CENTRE_SOURCES[] = {
    {"ui", "button ui"}, {"house", "house"}, {"panel", "panel troop movements"}};

// Holds the frame callback while `stream` has events and is empty otherwise; `track` goes by this
// to see whether the callback runs.
Scope owner;
std::deque<TrackerEvent> stream;
int frame = 0;
bool hasTracker = false;

// Needs a non-empty `stream`, since it takes the front unchecked. That holds because the callback
// is started after a push and dropped with the last event.
void onFrame() {
    if (++frame < FRAMES_PER_EVENT) return;
    frame = 0;
    const TrackerEvent event = std::move(stream.front());
    stream.pop_front();
    if (stream.empty()) owner.clear();
    // Checked on sending, not on queueing: without a tracker the queue drains at the same pace and
    // its events are discarded.
    if (hasTracker) device().webTracker().track(event);
}

void track(Text category, Text action, std::optional<Text> label = {}, std::optional<double> value = {}) {
    using StringUtils::russianToTranslit;
    // When the queue is full the new event is dropped and the older ones stay.
    if (stream.size() >= MAX_QUEUED) return;
    stream.push_back({russianToTranslit(category), russianToTranslit(action),
                      label ? std::optional(russianToTranslit(*label)) : std::nullopt, value});
    if (!owner.empty()) return;
    // Counting starts afresh, so the first event after an idle spell waits the full 71 frames.
    frame = 0;
    everyFrame(owner, onFrame);
}

/// An empty category, which is what an unknown open source gives, sends nothing.
void report(Text type, Text category, Json data = {}) {
    if (!category.empty()) BackOfficeManager::sendEvent(AnalyticEvent(type, category, 1, std::move(data)));
}

void reportRadarAttack(Text category, int level, int attackType) {
    report(AnalyticEvent::NAVIGATOR, category, Json::object({{"level", level}, {"attack", attackType}}));
}

void trackConnection(Text action, Text ip, int port) {
    track("connect", action, format("{}:{}", ip, port));
}

} // namespace

// Only VKontakte can have a tracker, and not for the development application. The networks that
// merely pass the last check leave `hasTracker` as it was; an unknown one throws.
void initialize() {
    const std::string& network = UserProxy::network();
    if (network == "vkontakte") {
        hasTracker = SocialProxy::applicationId() != AppSettings::file().developmentApplicationId;
        if (hasTracker) device().webTracker().start(AppSettings::file().trackerAccountId);
    } else if (network == "local" || network == "android" || network == "ios") {
        hasTracker = false;
    } else if (network != "facebook" && network != "odnoklassniki" && network != "mailru") {
        throw std::runtime_error("Unsupported social network type");
    }
}

void initializeBackOffice() {
    BackOfficeManager::initialize();
}

void reset() {
    // The callback must go together with the events, or `onFrame` would take the front of an empty
    // queue.
    owner.clear();
    stream.clear();
    hasTracker = false;
    trainingOpenSource = "house";
    bankOpenSource = "out_of_Money";
    attackOpenSource = attackTypeLocation = commandCentreOpenSource = recoverOpenSource = "";
    paymentActionOpenSource = 0;
}

void buildingUpgrade(bool real, Text name, int level) {
    track(real ? "building_detail_upgrade_real" : "building_detail_upgrade_virtual", name, format("level_{}", level));
}

// Tracks the purchase twice, by kind and by unit name, with the count as the value. The back
// office gets the source: "ui" is sent as "lower panel", and a purchase with no source set counts
// as "house".
void unitsBuy(bool real, Text name, int count) {
    track("units", "train", real ? "real" : "virtual", count);
    track("units", real ? "train_real" : "train_virtual", name, count);
    report(AnalyticEvent::TRAINING_UNITS, lookUp(TRAINING_SOURCES, std::exchange(trainingOpenSource, "house")));
}

void unitsRecoveryTrain(Text name, int count) {
    track("units", "recovery", name, count);
    const std::string source = std::exchange(recoverOpenSource, "");
    // No source, no back office report; any source other than "mail" counts as the house.
    if (!source.empty()) source == "mail" ? recoverMail() : recoverHouse();
}

// Sent twice with action and label swapped, so that it can be grouped by quest or by status.
void quest(Text questId, Text status, int userLevel, int /*userId*/) {
    const std::string name = format("quest_name_{}", questId);
    track("quest_status_new", name, status, userLevel);
    track("quest_new", status, name, userLevel);
}

// Copies both texts into the event, so it does not depend on the caller's buffers.
void questWindowOpen(Text type, Text key) {
    dispatch(ServerStream::QUEST_WINDOW_OPEN_EVENT, {std::string(type), std::string(key)});
}

void battle(Text typeAttack, Text locationName, int level, int countUnits, int marchTime) {
    const std::string type = format("type_attack_{}", typeAttack);
    track("battle", type, locationName, level);
    track("battle", locationName, format("level_{}", level), countUnits);
    track("battle", "march_time", type, marchTime);

    const std::string source = std::exchange(attackOpenSource, "");
    report(AnalyticEvent::BATTLE, lookUp(ATTACK_SOURCES, source));
    // Only an attack from the radar goes on to consume `attackTypeLocation`. With "radar" and
    // "city" the back office gets "navigator" for the battle, then "March" with the level and
    // attack index.
    if (source != "radar") return;
    const Text target = lookUp(RADAR_TARGETS, std::exchange(attackTypeLocation, ""));
    reportRadarAttack(target, level, AnalyticEvent::getAttackIndex(typeAttack));
}

void commandCentreOpenEvent() {
    report(AnalyticEvent::COMMAND_CENTER, lookUp(COMMAND_CENTRE_SOURCES, std::exchange(commandCentreOpenSource, "")));
}

void paymentEvent(Text status) {
    const std::string source = std::exchange(bankOpenSource, "");
    report(AnalyticEvent::BANK, lookUp(BANK_SOURCES, source));
    // Sources "first_deposit" and "payment_action" stop at the back office report; the two plain
    // ways into the bank also send a transaction event.
    if (source == "ui" || source == "out_of_Money") BankAnalyticEvent::sendTransactionEvent(status);
}

// Unlike `warning`, this is logged too. Error 7 with label "lost" is tracked with the label "id_7;
// , lost".
void error(int idError, Text category, Text label) {
    Logger::addMsg(format("idError:{}, category:{}, label:{}", idError, category, label));
    track("error", category, format("id_{}; , {}", idError, label));
}

void blackListAdd(int userId, Text firstName, Text lastName) {
    track("black_list_add", format("{}_{}_{}", userId, firstName, lastName));
}

void settings(Text type, int value, int userLevel) {
    // Thresholds are strict and add up: level 10 sends nothing, 12 sends "settings_> 10", and 16
    // sends both.
    for (const int above : {10, 15}) {
        if (userLevel > above) track(format("settings_> {}", above), type, std::to_string(value));
    }
}

// clang-format off
void buildingUpgradeCancel(Text name) { track("building", "cancel_upgrade", name); }
void buildingRemove(Text name, int level) { track("building", "remove", name, level); }
void buildingMove() { track("building", "move"); }
void unitsCancelTrain(Text name, int count) { track("units", "cancel_train", name, count); }
// The address becomes a single label, "ip:port".
void connectLoginSever(Text ip, int port) { trackConnection("loginServer", ip, port); }
void connectGameSever(Text ip, int port) { trackConnection("gameSever", ip, port); }
void connectErrorsLoginSever(Text ip, int port) { trackConnection("LoginErrorsSever", ip, port); }
void connectErrorsGameSever(Text ip, int port) { trackConnection("GameErrorsSever", ip, port); }
void warning(int idWarning, Text label) { track("warning", format("id_{}; , {}", idWarning, label)); }
void internalError(Text text) { track("internal_error", text); }
void chatMailSend() { track("chat", "mail_send"); }
void chatSmileSend(Text type) { track("chat", "smail_send", type); }
void allianceChatMailSend() { track("chat_alliance", "mail_send"); }
void ban(Text name) { track("ban", name); }
void banMySelf(Text word) { track("ban_my_self", word); }
void alliance(Text type) { track("alliance", type); }
void itemBuy(Text name) { track("item", "buy", name); }
void itemUse(Text name) { track("item", "use", name); }
void dailyBonusGet() { track("daily_bonus", "click"); }
void uiClick(Text name) { track("ui_click", name); }
void uiWindow(Text nameWindow, Text btnName) { track("ui_window", nameWindow, btnName); }
void clickWalker(int id) { track("click_walker", std::to_string(id)); }

// The dialog steps bypass the tracker and its queue.
void newGameStartDialog() { report(AnalyticEvent::FIRST_GAME, "start dialog"); }
void newGameFinishDialog() { report(AnalyticEvent::FIRST_GAME, "finish dialog"); }
// Also called by `unitsRecoveryTrain` when the recovery was opened from the mail.
void recoverMail() { report(AnalyticEvent::RECOVER_UNITS, "Mail"); }
void recoverHouse() { report(AnalyticEvent::RECOVER_UNITS, "house"); }
void attackUser(int level, int attackType) { reportRadarAttack("March", level, attackType); }
void attackDetrit(int level, int attackType) { reportRadarAttack("Detrit", level, attackType); }
void attackWild(int level, int attackType) { reportRadarAttack("Wilds", level, attackType); }
// clang-format on

} // namespace qm::AnaliticsManager
