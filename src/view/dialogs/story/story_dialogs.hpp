#pragma once

#include "game/model/quest_info.hpp"
#include "view/dialogs/story/story_panel.hpp"
#include "view/windows/base_dialog.hpp"

namespace qm {

/// The tutorial's guide tells a story over the dimmed screen.
class StoryDialog : public BaseDialog {
public:
    int layer() const override { return UILayerManager::TOP_LAYER; }
    int contentHeight() const override { return LogicalStage::height(); }

protected:
    void initialize() override { _header->setVisible(false); }
    void visualize() override;

    virtual Story story() const = 0;
    /// The player has read it.
    virtual void finish() { close(); }
};

class StartDialog : public StoryDialog {
protected:
    Story story() const override;
};

class EndTutorialDialog : public StoryDialog {
protected:
    Story story() const override;
};

/// Tells a new tutorial quest, and begins it. One that arrives during the welcome waits unseen for its end.
class TutorialDialog : public WithData<StoryDialog, std::shared_ptr<model::QuestInfo>> {
public:
    /// The welcome under it has the key while it waits.
    bool takesBackKey() const override { return !_waiting; }

protected:
    void initialize() override;
    void visualize() override;
    void header_dialogCloseHandler() override;

    Story story() const override;
    void finish() override;

private:
    bool _waiting = false;
};

} // namespace qm
