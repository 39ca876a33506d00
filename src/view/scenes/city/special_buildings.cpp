#include "game/core/events/lifecycle.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/user.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "view/scenes/city/building.hpp"

namespace qm {
namespace {

bool canStartResearch() {
    if (CityProxy::isTaskForType(model::Task::RESEARCH)) return false;

    std::map<int, int> levels;
    for (const auto& known : UserProxy::listResearch()) levels[known->id] = known->level;
    for (const auto& [id, research] : DictionaryInfo::research()) {
        if (levels[id] >= research->maxLevelUpgrade) continue; // the server may claim any level
        const auto& next = research->levels[levels[id] + 1];
        if (research->enabled && next && HelperUserInfo::checkObtains(*next->obtains, false)) return true;
    }
    return false;
}

/// Its badge tells when a research can be started.
class BuildingAcademy : public Building {
public:
    using Building::Building;

private:
    /// Resources grow without a notice, so the rule is also asked this often.
    static constexpr Milliseconds UPDATE_INTERVAL = 10s;

    void onCreate() override {
        Building::onCreate();
        using namespace ManagerStream;
        for (const auto& event : {TASK_ADD, TASK_UPDATE, TASK_REMOVE}) listen(event, &BuildingAcademy::updateAction);
        listen(RESEARCH_ADD, &BuildingAcademy::updateAction);
        listen(RESEARCH_UPDATE, &BuildingAcademy::updateAction);
        listenToSeconds();
        updateAction();
    }

    void listenToSeconds() {
        _seconds = listen(ManagerStream::UPDATE_TIME, [this] {
            // Under a dialog over the whole city nobody sees the badge: it waits, without hearing the seconds, and is
            // asked again as the city shows if its time has come meanwhile.
            if (covered() || unseen()) {
                _seconds.cancel();
                return catchUpWhenSeen();
            }
            askWhenDue();
        });
    }

    void onSeen() override {
        listenToSeconds();
        askWhenDue();
    }

    void askWhenDue() {
        if (uptimeMs() - _lastUpdateTime < UPDATE_INTERVAL.count()) return;
        _lastUpdateTime = uptimeMs();
        updateAction();
    }

    void updateAction() {
        if (canStartResearch()) return buildingLabel()->showAction();
        buildingLabel()->hideAction();
    }

    std::int64_t _lastUpdateTime = 0;
    Token _seconds;
};

/// Stands in one place whatever its slot, opens a dialog of its own, and its badge tells of a free spin.
class BuildingRolete : public Building {
public:
    using Building::Building;

private:
    static constexpr Point PLACE{1347, 1033};

    void onCreate() override {
        Building::onCreate();
        setPosition(PLACE);
        listen(ManagerStream::USER_UPDATE_ROLETE, &BuildingRolete::updateAction);
        updateAction();
    }

    void updateAction() {
        if (UserProxy::rolete().roleteFreeCount > 0) return buildingLabel()->showAction();
        buildingLabel()->hideAction();
    }

    bool canUpgrade() const override { return false; }
    bool canOpenBuldingWnd() const override { return !CityProxy::createMode; }
    void openBuildingWnd() override { PanelManager::open(Panels::ROLETE_DIALOG, {}, {.singleOpenDialog = true}); }
};

} // namespace

Ref<Building> Building::create(std::shared_ptr<model::BuildingInfo> info) {
    switch (info->type()) {
    case BuildingData::TYPE_ACADEMY: return make<BuildingAcademy>(std::move(info));
    case BuildingData::TYPE_ROLETE: return make<BuildingRolete>(std::move(info));
    default: return make<Building>(std::move(info));
    }
}

} // namespace qm
