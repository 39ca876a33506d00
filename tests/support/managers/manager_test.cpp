/*
 * Runs game managers against an offline server, with one made-up player and the sample rules. The
 * constructor fills the game record and points the static proxies at it; TearDown undoes this,
 * since proxies, settings and error hooks are static and outlive a fixture. The checks draw on two
 * lists, the server's sent commands and the error reports. Reading either empties it, so a check
 * covers just what came after the one before.
 */
#include "support/managers/manager_test.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/language/language.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/services.hpp"
#include "support/rules/load_rules.hpp"

namespace qm::test {

using namespace model;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

namespace {

// Lives outside the fixture, so the error callback needs no pointer to a test.
std::vector<std::string> assertions;

std::optional<int> armorSlot(int armorId) {
    const auto& armor = DictionaryInfo::armors()[armorId];
    return armor ? std::optional(armor->protectionId) : std::nullopt;
}

} // namespace

// Settings and rules come first, then the player's record, and the proxies after it, so that they
// start on filled data.
ManagerTest::ManagerTest() : server(make<OfflineServer>(ServerHooks{.armorSlot = armorSlot})) {
    AppSettings::initialize({.storyUrl = "https://stories.test"});
    loadSampleRules();
    assertions.clear();
    NewError::debugMode = false;
    // Keeps a report's first line: "bad id" followed by a line break and a trace is stored as "bad
    // id". Without a break, find() gives npos and the whole text stays.
    NewError::callback = [](std::string_view report) { assertions.emplace_back(report.substr(0, report.find('\n'))); };

    user().profile.id = 7;
    user().profile.firstName = "Ada";
    user().profile.lastName = "Reed";
    user().level = 1;
    city().position = Point(10, 20);
    city().builders = 1;
    game->gameStart = true;

    GameProxy::initialize(game);
    UserProxy::initialize(game);
    HelperUserInfo::initialize(game);
    CityProxy::initialize(user().city(1), game->taskManager);
    showCity(1);
}

// Reports are checked first, so one that no reported() call took fails the test. Managers are
// finalized while the proxies still stand, and the proxies then go in the reverse of their order
// in the constructor.
void ManagerTest::TearDown() {
    EXPECT_THAT(takeAssertions(), testing::IsEmpty());
    scope().clear();
    for (const auto& manager : std::exchange(_managers, {})) manager->finalize();
    resetServices();
    CityProxy::finalize();
    HelperUserInfo::finalize();
    UserProxy::finalize();
    GameProxy::finalize();
    _help.reset();
    server.reset();
    game.reset();
    DictionaryInfo::reset();
    Language::reset();
    Logger::reset();
    AppSettings::initialize({});
    NewError::debugMode = true;
    NewError::callback = nullptr;
    RuntimeTest::TearDown();
}

// A new id gets a null entry from operator[], which is filled here, so asking for a city is enough
// to create it.
CityInfo& ManagerTest::city(int id) {
    auto& record = user().cities[id];
    if (!record) record = std::make_shared<CityInfo>(id);
    return *record;
}

void ManagerTest::showCity(int id) {
    game->openCity = true;
    game->activeCity = city(id).id;
    CityProxy::updateCity(user().city(id));
}

std::shared_ptr<Task> ManagerTest::task(int type, std::string_view key, int cityId) const {
    return game->taskManager->findTask(cityId, type, key);
}

// The type serves just to find the rule record; the building is stored with that record's id.
std::shared_ptr<BuildingInfo> ManagerTest::build(std::string key, int type, int level) {
    const auto record = GameUtils::getBuildingByType(1, type);
    if (!record) throw std::logic_error("the rules have no such building in city 1");
    return city().listBuildings.emplace_back(std::make_shared<BuildingInfo>(std::move(key), record->id, level));
}

void ManagerTest::enrich() {
    user().money = 1e6;
    city().idle = 1'000'000;
    for (int id = 1; id < ResourceSlots::COUNT; ++id) city().resources.value.set(id, 1e9);
}

void ManagerTest::runGlobalEvent(int type, int money) {
    auto event = std::make_shared<BaseGlobalEventInfo>(type, BaseEventInfo::STATUS_ACTIVATE, money, nullptr, 0,
                                                       std::vector<int>());
    game->taskManager->startTask(Task::GLOBAL_EVENT, std::make_shared<QueueGlobalEvent>(Queue::single(3600), event));
}

FakeQuestHelp& ManagerTest::guide(int questType, int subType1) {
    _help = make<FakeQuestHelp>();
    _help->questType = questType;
    _help->subject = subType1;
    game->questHelp = _help;
    return *_help;
}

bool ManagerTest::waiting() const {
    return PanelManager::isOpen(Panels::WAIT_RESPONSE_DIALOG);
}

// The commands are taken before the comparison, so a failed check uses them up too.
AssertionResult ManagerTest::sent(std::string_view json) {
    const auto requests = server->takeSent();
    if (requests == commands(json)) return AssertionSuccess();
    auto failure = AssertionFailure() << "sent " << Json(requests);
    if (PanelManager::isOpen(Panels::ALERT_DIALOG)) failure << ", and shows \"" << windows.alert().description << '"';
    return failure;
}

AssertionResult ManagerTest::asked(std::string_view json) {
    if (auto result = sent(json); !result) return result;
    return waiting() ? AssertionSuccess() : AssertionFailure() << "no wait dialog";
}

// An empty alert text fails even if the description is empty. The text is copied before the alert
// is closed, and closing it lets the next refusal count from none.
AssertionResult ManagerTest::refused(const std::string& description) {
    if (auto result = sent("[]"); !result) return result;
    const auto count = PanelManager::getPanel(Panels::ALERT_DIALOG).size();
    if (count != 1) return AssertionFailure() << count << " alerts are open";
    const std::string shown = windows.alert().description;
    PanelManager::close(Panels::ALERT_DIALOG);
    if (shown.empty() || shown != description) return AssertionFailure() << "the alert says \"" << shown << '"';
    return AssertionSuccess();
}

// A prefix is enough: "no city" matches "no city 5". Two reports fail, even if both match.
AssertionResult ManagerTest::reported(std::string_view message) {
    if (auto result = sent("[]"); !result) return result;
    const auto reports = takeAssertions();
    if (reports.size() == 1 && reports[0].starts_with(message)) return AssertionSuccess();
    return AssertionFailure() << "reported " << testing::PrintToString(reports);
}

std::vector<std::string> ManagerTest::takeAssertions() {
    return std::exchange(assertions, {});
}

} // namespace qm::test
