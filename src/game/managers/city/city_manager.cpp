/*
 * Stores the server's figures for a city and tells the rest of the client about each change. A
 * push is written to the city first and announced afterwards, so listeners that read the model
 * find the new values. The castle's level is not taken from these pushes but worked out from the
 * events that BuildingManager sends. The one request made here buys a builder, whose arrival is
 * again a push.
 */
#include "game/managers/city/city_manager.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/server/building.hpp"
#include "game/core/events/server/city.hpp"
#include "game/managers/action/relocation.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/city_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;

namespace {

using Figures = CityDataPlugin::Resource;

// Pairs each optional figure of a push with the slots that keep it, so onResources can treat them
// alike. A new figure needs a row here, or it is never stored.
constexpr std::pair<std::optional<double> Figures::*, ResourceSlots ResourceInfo::*> RESOURCE_FIELDS[]{
    {&Figures::value, &ResourceInfo::value},       {&Figures::gain, &ResourceInfo::gain},
    {&Figures::capacity, &ResourceInfo::capacity}, {&Figures::boost, &ResourceInfo::boost},
    {&Figures::wild, &ResourceInfo::wild},         {&Figures::unitsUse, &ResourceInfo::unitsUse},
    {&Figures::gainBase, &ResourceInfo::gainBase}, {&Figures::research, &ResourceInfo::research},
};

} // namespace

void CityManager::initializeListener() {
    UserActionManager::initializeListener();
    listen(ServerStream::CITY_PLUGIN_NAME_UPDATE, &CityManager::onName);
    listen(ServerStream::CITY_PLUGIN_POSITION_UPDATE, &CityManager::onPosition);
    listen(ServerStream::CITY_PLUGIN_RESOURCE_UPDATE, &CityManager::onResources);
    // Mana comes in the same form as the other resources, so one handler serves both pushes.
    listen(ServerStream::CITY_PLUGIN_MANA_UPDATE, &CityManager::onResources);
    listen(ServerStream::CITY_PLUGIN_POPULATION_UPDATE, &CityManager::onPopulation);
    listen(ServerStream::CITY_PLUGIN_SKIN_UPDATE, &CityManager::onSkin);
    listen(ServerStream::CITY_PLUGIN_BUILDERS_ADD, &CityManager::onBuilders);
    closeOnReply(ServerStream::BUILDING_PLUGIN_SUCCESS_BUY_BUILDER, ManagerStream::BUILDING_SUCCESS_BUY_BUILDER);

    // A full push of buildings is followed by one event, a single change by BUILDING_UPDATE. Both
    // are needed to keep the castle's level current.
    listen(ManagerStream::BUILDING_ALL_ADDED, &CityManager::updateCastleLevel);
    listen(ManagerStream::BUILDING_UPDATE, [this](const std::shared_ptr<BuildingInfo>& building) {
        if (building->id == BuildingData::CASTLE) updateCastleLevel();
    });
    listen(UserActionStream::USER_BUY_BUILDER, &CityManager::onBuyBuilder);
}

void CityManager::onName(const CityDataPlugin& data) {
    const auto city = addCity(data.cityId);
    city->name = data.name;
    // Before the game has started the name is only stored; there is no event and no refresh of the
    // map.
    if (!game().gameStart) return;
    dispatch(ManagerStream::CITY_UPDATE_NAME);
    Relocation::refreshCell(city->position);
}

void CityManager::onPosition(const CityDataPlugin& data) {
    const auto city = addCity(data.cityId);
    city->position = Point(data.x, data.y);
    // The radar data is dropped even before the game has started, so nothing gathered for the old
    // position outlasts the move.
    game().radarData.clear();
    if (!game().gameStart) return;
    Relocation::refreshCell(city->position);
    dispatch(ManagerStream::CITY_UPDATE_POSITION);
}

void CityManager::onResources(const CityDataPlugin& data) {
    auto& stocks = addCity(data.cityId)->resources;
    for (const auto& [id, figures] : data.resource) {
        for (const auto& [sent, kept] : RESOURCE_FIELDS) {
            // A figure that was not sent leaves the stored one alone. If resource 3 comes with
            // only a value of 500, its value becomes 500 and its gain and capacity stay.
            if (const auto figure = figures.*sent) (stocks.*kept).set(id, *figure);
        }
    }
    dispatch(ManagerStream::CITY_UPDATE_RESOURCE);
}

void CityManager::onPopulation(const CityDataPlugin& data) {
    const auto city = addCity(data.cityId);
    if (const auto& people = data.population) {
        // Each missing number falls back on the present one: a push with only 12 workers leaves
        // the idle and the population as they were.
        city->idle = toInt(people->idle.value_or(city->idle));
        city->population = toInt(people->population.value_or(city->population));
        city->workers = toInt(people->workers.value_or(city->workers));
    }
    dispatch(ManagerStream::CITY_UPDATE_POPULATION);
}

void CityManager::onSkin(const CityDataPlugin& data) {
    const auto city = addCity(data.cityId);
    city->skinId = data.skinId;
    dispatch(ManagerStream::CITY_UPDATE_SKIN_ID);
    Relocation::refreshCell(city->position);
}

void CityManager::onBuilders(const CityDataPlugin& data) {
    // The number replaces the old one, whatever the event's name suggests: a push of 2 means 2
    // builders, not 2 more.
    addCity(data.cityId)->builders = data.builders;
    dispatch(ManagerStream::CITY_BUILDERS_ADD);
}

// Works for the main city only. If the city or its castle is not there yet, the level stays as it
// is until a later event.
void CityManager::updateCastleLevel() {
    const auto city = user().city(MAIN_CITY);
    if (!city) return;
    if (const auto castle = HelperUserInfo::getCastleBuildingForCity(MAIN_CITY)) city->castleLevel = castle->level;
}

void CityManager::onBuyBuilder(const BuyBuilder& intent) {
    const auto& offer = intent.data;
    if (!offer) return;
    // A `real` purchase is checked against the offer's price, any other against its event money.
    // Either check stops the purchase before the wait begins.
    if (intent.real ? !ensureObtains(offer->obtains, {.real = true}) : !ensureEventMoney(offer->eventMoney)) return;

    openReponseDialog();
    // For the city whose builders were offered: on the world map that is the city shown last, not the first city.
    const int city = CityProxy::cityId();
    // The last argument is the reverse of `real`: it is true when event money pays. An id of zero
    // or less falls back on the main city.
    server().city().buyBuilder(city > 0 ? city : MAIN_CITY, offer->id, !intent.real);
    SoundData::playSound("bying_2nd_builder");
    if (intent.real && intent.lastTabId < 0) PanelManager::close(Panels::SHOP_BUILDING_DIALOG);
}

} // namespace qm
