#pragma once

#include "game/model/city_info.hpp"
#include "game/model/task.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <span>

namespace qm {

/// A page that the buildings of one type have after their info page. It finds its building in
/// `dialogData<BuildingDialog::Data>()`.
struct BuildingPage {
    int buildingType;
    Ref<Section> (*create)();
    const std::string& (*title)();
    int x;
    int y;

    template <class Page>
    static Ref<Section> of() {
        return make<Page>();
    }
};

/// The dialog of one building: its info page and the pages of its type, under a row of tabs or a vertical menu. To
/// open it on a certain page, first write that index into the setting GameSettings::SHARED_BUILDING of its record.
class BuildingDialog : public WithData<BaseDialogTab, std::shared_ptr<model::BuildingInfo>> {
public:
    /// The pages of all types, which must outlive the dialog. Those of one type are shown in their order.
    explicit BuildingDialog(std::span<const BuildingPage> pages = {}) : _pages(pages) {}

    void applyTab(int index = -1) override;
    void saveTabForChain(const PanelData& chainData) override;

protected:
    void initialize() override;
    void onDispose() override;
    void rememberTab(int index) override;
    void header_dialogCloseHandler() override;

private:
    void createTabs();
    int firstTab() const;
    void checkQuest();
    void onTaskAdded(const std::shared_ptr<model::Task>& task);
    void onTaskRemoved(const std::shared_ptr<model::Task>& task);

    std::span<const BuildingPage> _pages;
    std::shared_ptr<const BuildingData> _record;
};

} // namespace qm
