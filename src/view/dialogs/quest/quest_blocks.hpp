#pragma once

#include "game/model/quest_info.hpp"
#include "view/widgets/texturized.hpp"

// The groups and rows of the quest list. They are made where the GUI textures are in.
namespace qm {

class QuestsAccessoryBlock;

struct QuestBlockEvent {
    Weak<QuestsAccessoryBlock> block{};
    int index = 0;
    std::shared_ptr<model::QuestInfo> info{};

    /// A group has changed its height.
    static constexpr BubblingEvent<QuestBlockEvent> BLOCK_EXPAND{"blockExpand"};
    static constexpr BubblingEvent<QuestBlockEvent> BLOCK_UNEXPAND{"blockUnexpand"};
    static constexpr BubblingEvent<QuestBlockEvent> BLOCK_SHOW_QUEST_CLICK{"blockShowQuestClick"};
    /// A quest has gone; it names the group if that was its last.
    static constexpr BubblingEvent<QuestBlockEvent> BLOCK_REMOVE{"blockRemove"};
};

class QuestProgressBar : public View {
public:
    /// `progress` is in percent.
    void update(int progress, std::string text = {});

protected:
    void onCreate() override;

private:
    Ref<Image> _line;
    Ref<Label> _label;
};

/// One quest: its icon and title, and its bar or the button that takes its award.
class QuestBlock : public TexturizedSprite {
public:
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 102;

    QuestBlock(std::shared_ptr<model::QuestInfo> quest, bool isNew) : _quest(std::move(quest)), _isNew(isNew) {}

    /// The quest's id.
    int index() const { return _quest->id; }
    Image& separator() const { return *_separator; }
    /// Asks for the tutorial's pointer, if there is an award to take.
    void updateTutorial();

    Rect localBounds() const override { return {0, 0, WIDTH, HEIGHT}; }

protected:
    void visualize() override;

private:
    void addProgress(const Rect& area);
    void takeAward();

    std::shared_ptr<model::QuestInfo> _quest;
    bool _isNew;
    bool _awardPressed = false;
    Ref<Image> _separator;
    Ref<Button> _award;
};

/// The quests of one kind under their heading.
class QuestsAccessoryBlock : public View {
public:
    static constexpr int WIDTH = 720;
    static constexpr int HEIGHT = 60; ///< of the heading

    QuestsAccessoryBlock(int index, int globalType) : _index(index), _globalType(globalType) {}

    int index() const { return _index; }
    int globalType() const { return _globalType; }
    /// Does nothing for an id that has a row.
    void addQuest(const std::shared_ptr<model::QuestInfo>& quest, bool isNew);
    void updateTutorial();

protected:
    void onCreate() override;

private:
    void removeQuest(const std::shared_ptr<model::QuestInfo>& quest);
    void stackRows();

    int _index;
    int _globalType;
    std::vector<Ref<QuestBlock>> _rows;
};

} // namespace qm
