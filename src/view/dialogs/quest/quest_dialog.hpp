#pragma once

#include "view/dialogs/quest/quest_blocks.hpp"
#include "view/dialogs/quest/quest_section.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// The player's quests in groups, or one quest's page in their place.
class QuestsListUI : public Section {
public:
    /// With a quest, it starts on that quest's page.
    explicit QuestsListUI(std::shared_ptr<model::QuestInfo> firstPage) : _firstPage(std::move(firstPage)) {}

    void clickBackHandler() override;

protected:
    void visualize() override;

private:
    void rebuild();
    void onBlockRemoved(const QuestBlockEvent& event);
    void showWhetherEmpty();
    void openPage(std::shared_ptr<model::QuestInfo> quest);
    void closePage();
    void updateTutorial();

    std::shared_ptr<model::QuestInfo> _firstPage;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<QuestsAccessoryBlock>> _groups;
    Ref<View> _empty;
    Ref<QuestSection> _page;
};

/// It lies over the other dialogs, and stays out of the back chain.
class QuestDialog : public WithData<BaseDialog, std::shared_ptr<model::QuestInfo>> {
protected:
    void initialize() override;
    void header_dialogCloseHandler() override;
    void onDispose() override;

private:
    void closeDialog();

    Ref<QuestsListUI> _list;
};

} // namespace qm
