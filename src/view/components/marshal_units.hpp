#pragma once

#include "game/core/panels/army.hpp"
#include "game/model/holdings.hpp"
#include "game/protocol/records/boost.hpp"
#include "game/rules/fwd.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace model {
struct DefenceInfo;
}

/// One boost of a worn piece, as a line under the piece's name. It writes its text when it first reaches a stage and
/// says so; only then has it its height.
class MarshalArmorBlockCaption : public Sprite {
public:
    static constexpr int WIDTH = 350;
    static constexpr int HEIGHT = 50;
    static constexpr LocalEvent<> VALIDTATED{"validated"};

    MarshalArmorBlockCaption(std::shared_ptr<const ArmorData> armorData, BoostDataObject boostData)
        : _armorData(std::move(armorData)), _boostData(boostData) {}

protected:
    void onAddedToStage() override;

private:
    std::shared_ptr<const ArmorData> _armorData;
    BoostDataObject _boostData;
    Ref<Label> _label;
};

/// One armour slot of a marshal: the slot's or the piece's name, the empty slot's text, and the piece's boost lines,
/// which its user adds below `BACK_HEIGHT`. The labels exist from the start, so they can be set at once.
class MarshalArmorBlock : public TexturizedSprite {
public:
    static constexpr int WIDTH = 350;
    static constexpr int BACK_HEIGHT = 48;

    MarshalArmorBlock(std::string captionText, std::string emptyText, bool showEmptyCaption)
        : _captionText(std::move(captionText)), _emptyText(std::move(emptyText)), _showEmptyCaption(showEmptyCaption) {}

    const std::string& captionText() const { return _caption->text(); }
    void setCaptionText(std::string text) { _caption->setText(std::move(text)); }
    const std::string& emptyText() const { return _emptyText; }
    void setEmptyText(std::string text);
    /// Null without the empty slot's text.
    Label* empty() const { return _empty.get(); }
    void setCaptionColor(Color color);

protected:
    void onCreate() override;
    void visualize() override;

private:
    std::string _captionText;
    std::string _emptyText;
    bool _showEmptyCaption;
    Ref<Label> _caption;
    Ref<Label> _empty;
};

/// One unit line of a squad: level, name and count; a tap opens the unit's card at that level.
class MiracleReinforceUnitTile : public Sprite {
public:
    static constexpr int WIDTH = 350;
    static constexpr int HEIGTH = 45;

    MiracleReinforceUnitTile(std::shared_ptr<const UnitData> unit, std::string count, int level = 0,
                             bool hasAdditionalLevel = false)
        : _unit(std::move(unit)), _count(std::move(count)), _level(level), _hasAdditionalLevel(hasAdditionalLevel) {}

    double height() const override { return HEIGTH; }

protected:
    void onAddedToStage() override;

private:
    std::shared_ptr<const UnitData> _unit;
    std::string _count;
    int _level;
    bool _hasAdditionalLevel;
    bool _built = false;
};

/// What the owner line of a squad shows, read once.
struct MarshalOwner {
    std::string nameLine;
    int level = 0;
    std::string cityName;
    Point position;

    /// "[TAG] First Last", without the brackets for an owner outside any alliance.
    static std::string nameLineOf(std::string_view tag, std::string_view first, std::string_view last);
};

/// The owner line at the top of a marshal's view: name and level, city, and a link to the city on the world map.
class MarshalInfoTileBase : public TexturizedSprite {
public:
    static constexpr Size SIZE{768, 130};

    bool selected() const { return _selected; }
    void setSelected(bool selected);

    Ref<Image> separatorTop;
    ColoredRectange* backround() const { return _background.get(); }
    Label* marshalLabel() const { return _marshalLabel.get(); }
    Label* cityLabel() const { return _cityLabel.get(); }
    Label* marshalLevelLabel() const { return _levelLabel.get(); }
    Image* separator() const { return _separator.get(); }
    Image* marshalLevelBackground() const { return _levelBackground.get(); }
    HyperLinkEX* link() const { return _link.get(); }
    const MarshalOwner& owner() const { return _owner; }

protected:
    /// Read once, as the tile is made.
    virtual MarshalOwner readOwner() const = 0;
    void onCreate() override;
    void visualize() override;

private:
    void goThere();

    MarshalOwner _owner;
    bool _selected = false;
    Ref<ColoredRectange> _background;
    Ref<Label> _marshalLabel;
    Ref<Label> _cityLabel;
    Ref<Label> _levelLabel;
    Ref<Image> _levelBackground;
    Ref<Image> _separator;
    Ref<HyperLinkEX> _link;
};

/// The player's own squad: the player, and the city on screen.
class MyMarshalInfoTile : public MarshalInfoTileBase {
protected:
    MarshalOwner readOwner() const override;
};

/// A squad of a defence record: its owner and the owner's city.
class MarshalInfoTile : public MarshalInfoTileBase {
public:
    explicit MarshalInfoTile(std::shared_ptr<const model::DefenceInfo> defenceInfo)
        : _defenceInfo(std::move(defenceInfo)) {}

    static int countUnits(const model::DefenceInfo& defenceInfo);

protected:
    MarshalOwner readOwner() const override;

private:
    std::shared_ptr<const model::DefenceInfo> _defenceInfo;
};

/// All that a marshal unit component shows.
struct MarshalSquad {
    struct Group {
        int id = 0;
        int count = 0;
        int level = 0;
    };

    int marshalId = 0;
    int level = 0;
    int xp = 0;
    /// Armour ids by slot, in the order of the marshal's list.
    std::vector<std::pair<int, int>> armors;
    std::vector<Group> units;
    /// What the marshal's card opens with.
    SelectMarshalDialogData card;
    /// A record without a marshal: he shows as one whom the watchtower does not show, "?" for all but his word.
    bool hidden = false;
};

/// A marshal with his squad: the owner line, name and unit total, portrait, level and experience, the three armour
/// slots with their boosts, and a line for each unit group. It is drawn once; an owner with new data makes a new one.
class MarshalUnitsComponentBase : public TexturizedSprite {
public:
    Ref<MarshalInfoTileBase> infoTile;
    int countUnits() const;
    const std::vector<Ref<MarshalArmorBlockCaption>>& boostsList() const { return _boostsList; }
    bool boostsExists() const { return !_boostsList.empty(); }
    MarshalArmorBlock* head() const { return _head.get(); }
    MarshalArmorBlock* body() const { return _body.get(); }
    MarshalArmorBlock* weapon() const { return _weapon.get(); }
    LabeledProgressBar* progress() const { return _progress.get(); }
    Label* unitsLabel() const { return _unitsLabel.get(); }
    Sprite* scroll() const { return _scroll.get(); }
    DisplayObject* image() const { return _image.get(); }
    Label* nameLabel() const { return _nameLabel.get(); }
    const std::string& levelText() const { return _levelText; }

protected:
    virtual MarshalSquad readSquad() const = 0;
    virtual Ref<MarshalInfoTileBase> makeOwnerTile() const = 0;
    void onCreate() override;
    void visualize() override;

private:
    void wearArmor();
    void updateArmorsPositions();
    void addUnits();

    MarshalSquad _squad;
    Ref<Label> _nameLabel;
    Ref<Label> _unitsLabel;
    Ref<Sprite> _scroll;
    Ref<Sprite> _clotheScroll;
    Ref<MarshalArmorBlock> _head;
    Ref<MarshalArmorBlock> _body;
    Ref<MarshalArmorBlock> _weapon;
    Ref<LabeledProgressBar> _progress;
    Ref<ImageURL> _image;
    std::string _levelText;
    std::vector<Ref<MarshalArmorBlockCaption>> _boostsList;
};

/// One of the player's marshals with a composition of units that the caller chose.
class MyMarshalUnitsComponent : public MarshalUnitsComponentBase {
public:
    MyMarshalUnitsComponent(UnitGroups listUnits, model::WornArmors armors, int marshalID, int marshalLevel,
                            int marshalXP)
        : listUnits(std::move(listUnits)),
          armors(std::move(armors)),
          marshalID(marshalID),
          marshalLevel(marshalLevel),
          marshalXP(marshalXP) {}

    UnitGroups listUnits;
    model::WornArmors armors;
    int marshalID;
    int marshalLevel;
    int marshalXP;

protected:
    MarshalSquad readSquad() const override;
    Ref<MarshalInfoTileBase> makeOwnerTile() const override;
};

/// The marshal and units of a defence record.
class MarshalUnitsComponent : public MarshalUnitsComponentBase {
public:
    explicit MarshalUnitsComponent(std::shared_ptr<const model::DefenceInfo> marshalInfo)
        : info(std::move(marshalInfo)) {}

    std::shared_ptr<const model::DefenceInfo> info;

protected:
    MarshalSquad readSquad() const override;
    Ref<MarshalInfoTileBase> makeOwnerTile() const override;
};

} // namespace qm
