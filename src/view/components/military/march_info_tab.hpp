#pragma once

#include "view/components/military/march_entry.hpp"
#include "view/components/military/march_marshal_block.hpp"
#include "view/widgets/labels.hpp"
#include "view/windows/section.hpp"

namespace qm {

class HyperLinkEX;
class LabeledProgressBar;
class LevelTextUI;
class SlotUI;

/// One march of the player's, or one notice of a march coming at him, in full: both parties and places, what goes on,
/// the countdown, a block for each squad, and for his own march recall and speed-up. A notice of an attack tells as
/// much as the watchtower sees. It closes itself, a frame later, when its entry goes or its countdown ends there.
class MarchInfoTab : public Section {
public:
    static constexpr LocalEvent<> CLOSE_INFO_TAB{"closeInfoTab"};

    explicit MarchInfoTab(MarchEntry entry) : _entry(std::move(entry)) {}
    explicit MarchInfoTab(std::shared_ptr<model::QueueMarch> march) : _entry{.march = std::move(march)} {}

    const MarchEntry& entry() const { return _entry; }
    /// 1 out, 0 waiting at the target, -1 coming back and for every notice.
    int displayDirection() const { return _direction; }
    void updateDirection();

    /// The squads of the entry as the blocks show them: its own, then a joint attack's allies.
    static std::vector<MarchSquad> squadsOf(const MarchEntry& entry);

    // Null before the build.
    Label* caption() const { return _textTop.get(); }
    LabeledProgressBar* bar() const { return _bar.get(); }
    HyperLinkEX* leftLink() const { return _leftLink.get(); }
    HyperLinkEX* rightLink() const { return _rightLink.get(); }
    Button* cancelButton() const { return _cancel.get(); }
    Button* speedUpButton() const { return _speedUp.get(); }
    bool cancelVisible() const;
    const std::vector<Ref<MarchInfoTabMarshalTile>>& blocks() const { return _blocks; }
    /// Of the right column: the other party, his level, his place, its level.
    Label* enemyName() const;
    Label* enemyPlace() const;
    LevelTextUI* enemyLevel() const { return _rightLevel.get(); }

protected:
    void visualize() override;

private:
    void updateTexts();
    void fillBlocks();
    void updateProgress(bool quickly);
    void updateTimeGui();
    bool checkClose();
    void refreshEntry();
    void onDeleted(const std::string& key);
    void closeSoon();
    void goTo(Point at);
    void onRightLink();
    void askRecall();

    MarchEntry _entry;
    std::shared_ptr<model::Task> _task;
    int _levelTower = 0;
    int _direction = 1;
    bool _closing = false;
    /// What the blocks were filled with, to tell when a refresh brings other units.
    std::vector<std::map<int, std::pair<int, int>>> _shownUnits;
    Point _myPlace;
    Point _rightTarget;

    Ref<MeasurableLabel> _textTop;
    Ref<MeasurableLabel> _myName, _myCity, _enemyName, _enemyCity;
    Ref<LevelTextUI> _leftLevel, _leftLevelLocation, _rightLevel, _rightLevelLocation;
    Ref<HyperLinkEX> _leftLink, _rightLink;
    Ref<SlotUI> _logo;
    Ref<Sprite> _cancelHolder;
    Ref<Button> _cancel;
    Ref<Button> _speedUp;
    Ref<LabeledProgressBar> _bar;
    Ref<Label> _trophy;
    Ref<Sprite> _blocksHolder;
    std::vector<Ref<MarchInfoTabMarshalTile>> _blocks;
    double _barLeft = 0;
    double _barRight = 0;
    Token _refresh;
};

} // namespace qm
