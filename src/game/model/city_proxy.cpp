/*
 * Gives views read access to the city on screen and to its running tasks. The city and the task
 * manager are held as state of the whole program: initialize binds both, updateCity switches the
 * city, and finalize lets go of them. With no city bound, the getters read a blank one with id 0,
 * so callers need no null check, and without a task manager the task lists are empty.
 */
#include "game/model/city_proxy.hpp"

#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"

namespace qm::CityProxy {

using namespace model;

namespace {

std::shared_ptr<CityInfo> onScreen;
Weak<TaskManager> taskList;
bool editing = false;

// The reference may not outlive the next updateCity, which can release the city; the getters
// therefore return copies, though the elements of a shared list remain the city's own.
const CityInfo& city() {
    static const CityInfo none(0);
    return onScreen ? *onScreen : none;
}

SharedList<Task> tasksOf(int type) {
    const auto* tasks = taskList.get();
    return tasks ? tasks->getTasks(cityId(), type) : SharedList<Task>();
}

double hourly(double perSecond) {
    // Each rate is rounded by itself, so a total can differ from the rounded sum: two rates of
    // 0.0004 give 1 + 1 = 2, though 2.88 would round to 3.
    return roundHalfUp(perSecond * 3600);
}

} // namespace

void initialize(std::shared_ptr<CityInfo> city, const Ref<TaskManager>& taskManager) {
    // While a task manager is bound the whole call is ignored, the city included; a change of city
    // goes through updateCity.
    if (taskList) return;
    onScreen = std::move(city);
    taskList = taskManager;
}

void finalize() {
    taskList.reset();
    createMode = false;
    updateCity(nullptr);
}

void updateCity(std::shared_ptr<CityInfo> city) {
    onScreen = std::move(city);
    // Edit mode belongs to the city that was on screen and ends with the switch, even when the
    // same city is passed again.
    editing = false;
}

int maxTrainUnitsQueue() {
    // With a limit of 100 and 30 in training, 70 remain; with 130 in training the result is 0, not
    // -30.
    return toInt(std::max(0.0, static_cast<double>(HelperUserInfo::getLimitTrain()) - HelperUserInfo::getOnTrain()));
}

std::shared_ptr<Task> getTaskForBuildingKey(std::string_view key) {
    return firstWhere(getTasksBuilding(), [&](const Task& task) {
        // A task whose queue entry is of another kind yields nothing here and is passed over.
        const auto work = task.queueAs<QueueBuilding>();
        return work && work->buildingKey == key;
    });
}

double getResourceTotalInHour(int id) {
    if (id == GameConstants::MANA) return 0;
    // Upkeep is stored as a positive rate and subtracted here. Mana is left out and has
    // manaGainInSecond instead.
    return getResourceGainInHour(id) + getResourceWildsInHour(id) + getResourceResearchInHour(id) +
           getResourceBoostInHour(id) - getResourceUnitsUseInHour(id);
}

bool editMode() {
    return editing;
}

void setEditMode(bool on) {
    editing = on;
}

int cityId() {
    return city().id;
}

std::string name() {
    return city().name;
}

Point position() {
    return city().position.value_or(Point());
}

int skinId() {
    return city().skinId;
}

int castleLevel() {
    return city().castleLevel;
}

int builders() {
    return city().builders;
}

int population() {
    return city().population;
}

int worker() {
    return city().workers;
}

int idle() {
    return std::max(city().idle, 0);
}

SharedList<BuildingInfo> listBuildings() {
    return city().listBuildings;
}

std::shared_ptr<BuildingInfo> getBuildingForKey(std::string_view key) {
    return city().buildingForKey(key);
}

SharedList<DailyBonusInfo> listDailyBonus() {
    return city().listDailyBonus;
}

std::map<int, int> listUnits() {
    return city().listUnits;
}

std::map<int, int> listUnitsWall() {
    return city().listUnitsWall;
}

SharedList<LocationInfo> listLocation() {
    return city().listLocations;
}

SharedList<QueueBuilding> queueBuildings() {
    return city().queueBuilding;
}

SharedList<QueueUnit> queueUnits() {
    return city().queueUnits;
}

bool isTaskForType(int type) {
    return !tasksOf(type).empty();
}

SharedList<Task> getTasksBuilding() {
    return tasksOf(Task::BUILDING);
}

SharedList<Task> getUnitsTasks() {
    return tasksOf(Task::TRAINING);
}

SharedList<Task> getTasksBlackMarket() {
    return tasksOf(Task::BLACK_MARKET);
}

std::shared_ptr<Task> getTaskMarket() {
    return elementAt(tasksOf(Task::MARKET), 0);
}

double getResourceValue(int id) {
    return city().resources.value[id];
}

double getResourceCapacity(int id) {
    return city().resources.capacity[id];
}

double getResourceGainInHour(int id) {
    // Reads gainBase, not the net gain, which would make getResourceTotalInHour count the other
    // parts twice.
    return hourly(city().resources.gainBase[id]);
}

double getResourceWildsInHour(int id) {
    return hourly(city().resources.wild[id]);
}

double getResourceResearchInHour(int id) {
    return hourly(city().resources.research[id]);
}

double getResourceBoostInHour(int id) {
    return hourly(city().resources.boost[id]);
}

double getResourceUnitsUseInHour(int id) {
    return hourly(city().resources.unitsUse[id]);
}

double manaGainInSecond() {
    return city().resources.gain[GameConstants::MANA];
}

} // namespace qm::CityProxy
