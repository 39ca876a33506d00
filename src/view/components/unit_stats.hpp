#pragma once

#include "view/widgets/progress_bars.hpp"
#include "view/widgets/sliders.hpp"
#include "view/widgets/texturized.hpp"

#include <optional>

namespace qm {

struct UnitData;
struct UnitLevel;

/// A unit's figures at its current level, each with a bar against its top level on which a darker fill shows what
/// the next level adds.
class CharacteristicsBlock : public TexturizedSprite {
public:
    static constexpr int TOP_LEVEL = 15;

    /// `level` only tells whether the unit is at its top. Nothing happens before the build.
    void update(const UnitData& unit, int level);

    /// The levels it reads: the current one, the next and the top, which the records must hold; the top is the
    /// highest they hold if they stop short of 15.
    struct Levels {
        const UnitLevel* current = nullptr;
        const UnitLevel* next = nullptr;
        const UnitLevel* top = nullptr;
    };
    static Levels levelsOf(const UnitData& unit);
    /// "Health: 1 234 + 40" of the records' figures at the current and the next level: the current one cut (or
    /// rounded) to a whole number, and the whole part of their difference only when it is above 0.
    static std::string figureText(const std::string& caption, double current, double next, bool atTop,
                                  bool rounded = false);

protected:
    void visualize() override;

private:
    struct Row {
        Ref<Label> text;
        Ref<DoubleMiniProgressBar> bar;
    };
    std::vector<Row> _rows;
};

/// Which groups a unit beats, and which beat it.
class EffectivenessBlock : public TexturizedSprite {
public:
    void update(const UnitData& unit, bool isUber);

protected:
    void visualize() override;

private:
    struct Row {
        Ref<View> pictures;
        Ref<Label> text;
    };
    void fill(Row& row, const std::vector<std::string>& pictures, const std::string& text);

    Ref<Label> _title;
    Row _strength;
    Row _weakness;
    Row _weaknessUber;
};

/// The training page's count slider. A typed number may pass the slider's end, up to `maxForBarracks` or, without
/// that, `maxForResources`; whenever the typed number changes it raises VALUE_CHANGE, even to the thumb's own value.
class TrainTabSlider : public MobileSlider {
public:
    void setMaxForBarracks(double value) { _maxForBarracks = value; }
    void setMaxForResources(double value) { _maxForResources = value; }
    void setRange(double min, double max) override;

    /// The cap that a typed number meets, if any.
    std::optional<double> typingCap() const { return _maxForBarracks ? _maxForBarracks : _maxForResources; }

protected:
    void visualize() override;
    void textInputChangeHandler() override {}
    void ChangeHandler() override;

private:
    void onTyped();

    std::optional<double> _maxForBarracks;
    std::optional<double> _maxForResources;
    std::optional<int> _typed; ///< the number last reported
    bool _typing = false;
};

} // namespace qm
