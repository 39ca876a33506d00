#pragma once

#include "view/components/military/march_entry.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class Button;
class HyperLinkEX;
class LabeledProgressBar;
class MeasurableLabel;

/// One line of the marches page: who goes where, what kind of march to which place, the coordinates of the other end
/// and how far it is, and the countdown; for the player's own marches also speed-up and recall. A notice of an attack
/// tells only as much as the watchtower sees. It leaves every dialog to the page, except the way to the map.
class MarchTabTile : public TexturizedSprite {
public:
    static constexpr double SQUARE = 124;
    static constexpr double BODY_HEIGHT = 170;

    MarchTabTile(MarchEntry entry, int levelTower, double width)
        : _entry(std::move(entry)), _levelTower(levelTower), _width(width) {}

    const MarchEntry& entry() const { return _entry; }
    const std::string& key() const { return _entry.key(); }
    bool isNotes() const { return _entry.isNotes(); }
    /// 1 on the way out; -1 waiting, coming back, and for every notice.
    int direction() const { return _direction; }

    /// Takes the watchtower's level again and redraws what a changed march shows: its caption, direction and bar.
    void update(int levelTower);
    /// Puts the body under the caption, however many lines that took.
    void updateTitlePosition();

    // Null before the build.
    MeasurableLabel* caption() const { return _caption.get(); }
    HyperLinkEX* link() const { return _link.get(); }
    Label* distance() const { return _distance.get(); }
    LabeledProgressBar* bar() const { return _bar.get(); }
    Button* speedUpButton() const { return _speedUp.get(); }
    Button* cancelButton() const { return _cancel.get(); }
    bool speedUpVisible() const { return _speedUp && _speedUp->visible(); }
    bool cancelVisible() const;

protected:
    void visualize() override;
    /// Its own extent, so that the list need not measure every part of every line whenever a bar moves.
    Rect localBounds() const override;

private:
    void refreshBar(bool quickly);
    void onTouch(const TouchEvent& event);
    void onLink();
    bool elapsedAllowsRecall() const;
    /// Whether any of it shows within the list that scrolls it.
    bool inSight() const;

    MarchEntry _entry;
    std::shared_ptr<model::Task> _task;
    int _levelTower;
    double _width;
    /// From its top to the end of its body, once built.
    double _extent = BODY_HEIGHT;
    int _direction = -1;
    Ref<Image> _separator;
    Ref<MeasurableLabel> _caption;
    Ref<Sprite> _body;
    Ref<HyperLinkEX> _link;
    Ref<Label> _distance;
    Ref<LabeledProgressBar> _bar;
    Ref<Button> _speedUp;
    Ref<Sprite> _cancelHolder;
    Ref<Button> _cancel;
    Ref<Image> _ornament;
    /// In the bar's place while the march stands: its men.
    Ref<Label> _troops;
};

} // namespace qm
