#pragma once

#include "view/components/requirement_slot.hpp"
#include "view/dialogs/building/research/research_item_view.hpp"
#include "view/dialogs/building/research/research_items_list.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The academy's page as drawn: the list of researches, or the card of one of them in its place. Its operations on
/// the card do nothing while no card is open.
class ResearchTabUI : public TexturizedScrollContainer {
public:
    static constexpr LocalEvent<> COMPLETE{"complete"};

    ResearchTabUI(double width, double height, std::vector<std::shared_ptr<const ResearchData>> records,
                  std::vector<int> levels)
        : _width(width), _height(height), _records(std::move(records)), _levels(std::move(levels)) {}

    void setCloseHandler(Callback<> handler) { _closeHandler = std::move(handler); }

    void createTileView(std::shared_ptr<const ResearchData> record, int level);
    void displayTilesList(bool visible);
    void updateActive(const SharedList<model::QueueResearch>& queue) { _list->updateActive(queue); }
    void updateResearchesLevel(const std::vector<int>& levels);
    void createActiveItemView(std::shared_ptr<const ResearchData> record, int level) {
        _list->selectItem(std::move(record), level);
    }
    /// Back to the list, or out of the dialog.
    void backHandler();
    void updateTutorial() { _list->updateTutorial(); }

    ResearchItemsList& list() const { return *_list; }
    /// Null while the list shows.
    ResearchItemView* card() const { return _card.get(); }

protected:
    void visualize() override;

private:
    double _width;
    double _height;
    std::vector<std::shared_ptr<const ResearchData>> _records;
    std::vector<int> _levels;
    Callback<> _closeHandler;
    Ref<ResearchItemsList> _list;
    Ref<ResearchItemView> _card;
};

/// The academy's research page. It lists every research that the game offers with the player's level, opens the card
/// of one, and turns the card's taps into the research manager's intents.
class ResearchTab : public Section {
public:
    ResearchTab();

    void clickBackHandler() override;
    ResearchTabUI* ui() const { return _ui.get(); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    void updateRequirements();
    void updateResources();
    void onTick();
    void onResearchChanged();
    void onTaskChanged(const std::shared_ptr<model::Task>& task);
    void openCard();
    void showResearch(int id);
    void start(bool real);
    void goToObtain();
    std::vector<int> currentLevels() const;

    Ref<ResearchTabUI> _ui;
    std::shared_ptr<const Obtains> _obtains;
    std::shared_ptr<model::Task> _task;
    int _premiumPrice = 0;
    RequirementSlots _icons;
};

} // namespace qm
