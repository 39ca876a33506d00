#pragma once

#include "game/core/panels/army.hpp"
#include "view/dialogs/march/army_composition.hpp"
#include "view/windows/section.hpp"

namespace qm {

class AttackTabUI;
class AttackUnitTileI;
class SelectMarhalTile;

/// The page on which a march against one location is put together: first a free marshal, then the units, with the
/// army against its limit, the load and the time, and the button that hands the march to the march manager.
///
/// What the player chose lives in the dialog's data ("restoreData"), so that it comes back with the dialog after a
/// visit to a marshal's or a unit's card.
class AttackTab : public Section {
public:
    /// How far apart the marshal rows stand.
    static constexpr double MARSHAL_ROW = 222;

    void clickBackHandler() override;
    bool showResources() const override { return false; }
    void updateLanguage();

    bool showingMarshals() const { return _showMarshals; }
    int generalId() const { return _generalId; }
    int maxUnits() const { return _composition.limit(); }
    const ArmyComposition& composition() const { return _composition; }
    const std::vector<Ref<SelectMarhalTile>>& marshalTiles() const { return _marshalTiles; }
    /// In the order they were made.
    const std::vector<Ref<AttackUnitTileI>>& unitTiles() const { return _tiles; }
    AttackTabUI& layout() const { return *_layout; }
    ScrollContainer& marshalList() const { return *_marshalList; }
    ScrollContainer& unitList() const { return *_unitList; }

protected:
    void visualize() override;
    void onDispose() override;

private:
    AttackDialogData& target() const { return dialogData<AttackDialogData>(); }
    AttackTabRestoreData& restore() const { return *target().restoreData; }
    int marchType() const { return target().mType; }

    void updateMarshalsTiles();
    void update(bool fromChoice = false);
    void updateTab(bool fromChoice);
    void updateTiles();
    void updateEnemy();
    void updateCounts();
    void applyComposition();
    void chooseMarshal(const std::shared_ptr<model::MarshalInfo>& marshal);
    void scrollToMarked();

    void onRadioClick(const Weak<DisplayObject>& tile);
    void onMarshalClick(const MarshalClick& click);
    void onArmorUpdate(const std::shared_ptr<model::MarshalInfo>& marshal);
    void onUnitsChange(int type);
    void onSelect();
    void selectAll();
    void onNext();
    void onAttack();
    void showMarshals(bool visible);
    void applyRestoreData();

    bool tutorialApplies() const;
    void pointArrowAt(DisplayObject* view);
    void followArrow();

    std::shared_ptr<model::MarshalInfo> _chosen;
    std::shared_ptr<model::MarshalInfo> _marked;
    int _generalId = 0;
    ArmyComposition _composition;
    bool _showMarshals = true;
    bool _syncing = false;
    bool _arrowAtAttack = false;
    std::optional<AttackTabRestoreData> _saved; ///< until it is brought back

    Ref<AttackTabUI> _layout;
    Ref<ScrollContainer> _marshalList;
    Ref<ScrollContainer> _unitList;
    std::vector<Ref<SelectMarhalTile>> _marshalTiles;
    std::vector<Ref<AttackUnitTileI>> _tiles;
};

} // namespace qm
