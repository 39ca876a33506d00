#pragma once

#include "game/rules/fwd.hpp"
#include "view/widgets/sliders.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class BaseRegularButton;

/// The unit tile's count slider: a shorter track, the number just after it, and the maximum lifted to the tile's
/// caption line.
class AttackMobileSlider : public SimpleMobileSlider {
public:
    static constexpr double FIELD_GAP = 10;

    /// From the track's start to the number's end.
    explicit AttackMobileSlider(double length) : _length(length) {}

    TextInput* field() const { return _textInput.get(); }
    /// Where the maximum stands, from the slider's origin; kept for a build that comes later.
    void setTotalPosition(Point at);

protected:
    void addElements() override;

private:
    double _length;
    std::optional<Point> _totalAt;
};

/// The unit tile's layout: its picture on a plate with the level, the name, the caption of the maximum, the slider
/// and the maximum button, over a separator.
class AttackUnitTileUI : public TexturizedSprite {
public:
    static constexpr double HEIGHT = 176;

    Sprite* iconConatainer() const { return _icon.get(); }
    Label* levelLabel() const { return _level.get(); }
    Label* nameLabel() const { return _name.get(); }
    Label* militaryLabel() const { return _military.get(); }
    AttackMobileSlider* slider() const { return _slider.get(); }
    BaseRegularButton* btnMax() const { return _max.get(); }
    Sprite* separatorContainer() const { return _separator.get(); }

    double height() const override { return HEIGHT; }

protected:
    void onCreate() override;
    void visualize() override;

private:
    Ref<Sprite> _icon;
    Ref<Label> _level;
    Ref<Label> _name;
    Ref<Label> _military;
    Ref<AttackMobileSlider> _slider;
    Ref<BaseRegularButton> _max;
    Ref<Sprite> _separator;
};

/// One unit type of a march being composed, or of units to hide or bring back: how many go, out of a maximum that the
/// page sets. A still tap on the picture opens the unit's card.
class AttackUnitTileI : public Sprite {
public:
    /// The player moved the slider, typed a number or took the maximum; also when a call moved the count.
    static constexpr LocalEvent<> UNITS_CHANGE{"unitsChange"};

    void update(int type = -1, int value = -1, int allUnits = 0, int level = 1);
    void updateCount(int value);
    /// Lowers the count to the new maximum first when it is above it.
    void updateMaxCount(int value);

    int type() const { return _type; }
    int count() const { return _count; }
    int value() const { return _value; }
    int allUnits() const { return _allUnits; }
    void setAllUnits(int units) { _allUnits = units; }
    const std::shared_ptr<const UnitData>& unitData() const { return _unitData; }
    AttackUnitTileUI& layout() const { return *_layout; }
    Sprite* separator() const { return _layout->separatorContainer(); }

    double height() const override { return AttackUnitTileUI::HEIGHT; }

protected:
    void onCreate() override;

private:
    void fill();
    void onSliderChange();
    void showMaximumState();
    void openCard();
    void takeMaximum();

    int _type = -1;
    int _value = -1;
    int _count = 0;
    int _allUnits = 0;
    int _level = 1;
    std::shared_ptr<const UnitData> _unitData;
    Ref<AttackUnitTileUI> _layout;
    Ref<ImageURL> _picture;
    bool _listening = false;
};

} // namespace qm
