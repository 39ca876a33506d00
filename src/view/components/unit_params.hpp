#pragma once

#include "game/core/panels/building.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized_controls.hpp"

namespace qm {

struct UnitData;
struct UnitLevel;

/// One line of the unit card: the owner puts a picture at its left, and the label marks figures with "<b>".
class UnitParamTile : public View {
public:
    static constexpr double LABEL_X = 53;

    /// The picture may be empty.
    explicit UnitParamTile(std::string picture = {}) : _picture(std::move(picture)) {}

    Ref<Label> label;

protected:
    void onCreate() override;

private:
    std::string _picture;
};

/// The card of one unit type: picture and level, group, upkeep and the count at home, four figures, what it beats
/// and what beats it, and the way to the building that raises its level. The whole of the unit parameters dialog.
class UnitParamsPanel : public TexturizedScrollContainer {
public:
    /// The card's height is the content's less the dialog's header.
    UnitParamsPanel(int contentWidth, int contentHeight, int levelMail = -1);

    /// Before it reaches the stage.
    void init(UnitParamsDialogData data);

    /// Null before the build.
    Button* upgradeButton() const { return _upgrade.get(); }

    /// The texts that a level changes, for a test to read.
    struct Texts {
        std::string name;
        std::string upkeep;
        std::string owned;
        std::string figures[4]; ///< health, attack, speed, load
    };
    Texts texts() const;

protected:
    void visualize() override;

private:
    void showLevel();
    void upgradeUnit();
    /// Whether the card may lead to the unit's building.
    bool offersUpgrade() const;

    int _contentWidth;
    int _levelMail;
    UnitParamsDialogData _data;
    const UnitData* _unit = nullptr;
    std::shared_ptr<const UnitLevel> _level;
    bool _locked = false;

    Ref<ImageURL> _picture;
    Ref<LevelTileComponent> _badge;
    Ref<Label> _name;
    Ref<UnitParamTile> _group;
    Ref<UnitParamTile> _upkeep;
    Ref<UnitParamTile> _owned;
    Ref<Image> _keyhole;
    Ref<Button> _upgrade;
    Ref<UnitParamTile> _figures[4];
    std::vector<Ref<UnitParamTile>> _effectiveness;
};

} // namespace qm
