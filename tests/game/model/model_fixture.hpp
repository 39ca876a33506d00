#pragma once

#include "game/core/new_error.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/registry.hpp"
#include "support/runtime/runtime_test.hpp"

namespace qm::test {

/// A bound game with an empty main city on screen, under rules that each test writes for itself.
class ModelTest : public RuntimeTest {
protected:
    ModelTest() {
        GameProxy::initialize(game);
        UserProxy::initialize(game);
        HelperUserInfo::initialize(game);
        CityProxy::initialize(city, game->taskManager);
        game->activeCity = city->id;
    }
    ~ModelTest() override {
        CityProxy::finalize();
        HelperUserInfo::finalize();
        UserProxy::finalize();
        GameProxy::finalize();
        DictionaryInfo::reset();
    }

    std::shared_ptr<model::CityInfo> addCity(int id) { return user.cities[id] = std::make_shared<model::CityInfo>(id); }

    template <class Record>
    void define(RecordMap<Record> rules::Registry::*table, int id, Record record) {
        (_rules.*table).put(id, std::move(record));
        rules::install(_rules);
    }

    /// A building of the main city whose id is its type; `figure` takes the values level by level, from 1.
    void defineBuilding(int type, int BuildingLevel::*figure, const std::vector<int>& values) {
        BuildingData record;
        record.id = record.type = type;
        record.cityId = model::MAIN_CITY;
        for (int value : values) {
            BuildingLevel level;
            level.*figure = value;
            record.levels.put(++record.maxLevelUpgrade, level);
        }
        define(&rules::Registry::buildings, type, record);
    }

    /// A unit whose level is that of the training camp; `figure` takes the values level by level, from 1.
    void defineUnit(int id, double UnitLevel::*figure, const std::vector<double>& values) {
        UnitData record;
        record.id = id;
        record.sortId = -id;
        record.cityId = model::MAIN_CITY;
        record.buildingType = BuildingData::TYPE_TRAINING_CAMP;
        for (double value : values) {
            UnitLevel level;
            level.*figure = value;
            level.obtains = std::make_shared<Obtains>(Obtains{.real = Condition{.price = {{Condition::MONEY, 10}}}});
            record.levels.put(std::ssize(record.levels) + 1, level);
        }
        define(&rules::Registry::units, id, record);
    }

    std::shared_ptr<model::BuildingInfo> place(int type, int level) {
        const auto key = std::to_string(city->listBuildings.size());
        return city->listBuildings.emplace_back(std::make_shared<model::BuildingInfo>(key, type, level));
    }
    void boost(int id, int percent) { user.listBoosts.push_back(std::make_shared<model::QueueBoost>(id, 60, percent)); }

    const Ref<model::Game> game = make<model::Game>();
    model::UserInfo& user = game->user;
    const std::shared_ptr<model::CityInfo> city = addCity(model::MAIN_CITY);

private:
    rules::Registry _rules;
};

} // namespace qm::test
