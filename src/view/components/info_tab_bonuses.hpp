#pragma once

#include "view/widgets/fitted_label.hpp"
#include "view/widgets/progress_bars.hpp"

namespace qm {

/// One figure of something that has levels: what it is now, what the next level adds, and what it is at the top.
struct BonusRow {
    enum Form { PLAIN, PERCENT, TIME };
    /// As `current`: the row is its caption alone.
    static constexpr int NO_VALUE = -1;

    std::string icon{}; ///< a GUI texture, or empty
    std::string caption;
    int current = NO_VALUE;
    int bonus = 0;
    int max = 0;
    Form form = PLAIN;
    bool maxLevel = false; ///< the top level has been reached
    std::string unit{};    ///< follows a plain or percent figure

    /// "Defence: 40% + 10% "
    std::string text() const;
};

/// A row's icon and text, over a bar with two fills. It is made where the GUI textures are in.
class InfoTabBonusesTile : public View {
public:
    static constexpr int HEIGHT = 80;

    /// A `military` one is narrow, for two columns.
    explicit InfoTabBonusesTile(bool military = false) : _military(military) {}

    void update(const BonusRow& row);

protected:
    void onCreate() override;

private:
    bool _military;
    Ref<Image> _icon;
    Ref<FittedLabel> _label;
    Ref<Label> _sentence; ///< in place of the label and the bar
    Ref<DoubleMiniProgressBar> _progress;
};

/// What a building that trains no units gives, in up to two rows.
class InfoTabBonuses : public TexturizedSprite {
public:
    struct Characteristic {
        std::string icon; ///< a GUI texture
        std::string text;
    };

    /// `id` is that of the building's record. It may be called before the build.
    void update(int id, int level, bool isMaxLevel);

    static std::vector<BonusRow> rowsOf(int id, int level, bool isMaxLevel);
    /// What the first level of a residential building gives, in one or two lines; nothing for other types.
    static std::vector<Characteristic> getResourceBuildingsBonusesTrelliq(int id);

protected:
    void visualize() override;

private:
    void showRows();

    bool _built = false;
    std::vector<BonusRow> _rows;
    std::vector<Ref<InfoTabBonusesTile>> _list;
};

} // namespace qm
