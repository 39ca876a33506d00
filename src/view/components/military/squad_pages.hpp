#pragma once

#include "game/core/panels/army.hpp"
#include "view/components/military/marshal_badge.hpp"
#include "view/components/military/squad_tiles.hpp"
#include "view/windows/section.hpp"

namespace qm {

class BattleUnitTile;
class ScrollContainer;

/// The layout that both squad pages fill: the two sides, the squad's picture, a title band, the total, the marshal,
/// and a bar at the bottom with a note and the page's one action, green for a recall and red for sending home.
class InfoTabTemplateUI : public TexturizedSprite {
public:
    InfoTabTemplateUI(bool reinforce, double width, std::string buttonLabel = {})
        : _reinforce(reinforce), _width(width), _buttonLabel(std::move(buttonLabel)) {}

    Ref<MeasurableLabel> nameLeft, nameRight;
    Ref<Label> locationNameLeft, locationNameRight, titleTop, totalMilitary, blueTitle;
    Ref<LevelTextUI> leftLevel, leftLocationLevel, rightLevel, rightLocationLevel;
    Ref<Sprite> positionLeft, positionRight;
    Ref<SlotUI> logoSlot;
    Ref<Image> totalBorder;
    Ref<MarshalBadge> marshalTemplate;
    Ref<Sprite> blueTitleContainer;
    Ref<Button> confirmButton;
    /// Where the unit list starts.
    double unitsTop = 0;

protected:
    void visualize() override;

private:
    bool _reinforce;
    double _width;
    std::string _buttonLabel;
};

/// A squad standing away from its home, in place of the list that showed it: where it comes from and where it stands,
/// its marshal and units, and one action. It closes itself when its squad leaves the model, and says so.
class SquadInfoTab : public Section {
public:
    void updateMarshal();

    SquadSides sides() const;
    int total() const;
    InfoTabTemplateUI* layout() const { return _template.get(); }
    HyperLinkEX* leftLink() const { return _leftLink.get(); }
    HyperLinkEX* rightLink() const { return _rightLink.get(); }
    const std::vector<Ref<BattleUnitTile>>& rows() const { return _rows; }
    /// What a tap on the portrait opens; none for a marshal that the model does not know.
    virtual std::optional<SelectMarshalDialogData> cardData() const = 0;

protected:
    explicit SquadInfoTab(bool reinforce) : _reinforce(reinforce) {}

    /// Builds once, on the stage.
    void visualize() override;
    /// Looks up what the page needs before it fills anything, and listens for its squad's removal.
    virtual void prepare() = 0;

    virtual SquadSides pageSides() const = 0;
    virtual MarshalBadgeContent marshal() const = 0;
    virtual const UnitsDataObject& units() const = 0;
    virtual std::string totalText(const std::string& sum) const = 0;
    virtual std::string note() const = 0;
    virtual std::string buttonLabel() const = 0;
    virtual std::string alertText() const = 0;
    virtual void confirm() const = 0;
    /// Raises the page's close event.
    virtual void announceClose() = 0;
    void closeFor(const std::string& removedKey, const std::string& ownKey);
    void onDispose() override;

private:
    void ask();
    void openCard();

    bool _reinforce;
    bool _closed = false;
    Ref<ScrollContainer> _scroll;
    Ref<InfoTabTemplateUI> _template;
    Ref<HyperLinkEX> _leftLink, _rightLink;
    std::vector<Ref<BattleUnitTile>> _rows;
};

/// An ally's squad at one of the player's places; its action sends the squad home.
class InfoAlliesTab : public SquadInfoTab {
public:
    static constexpr LocalEvent<> CLOSE_ALLIES_INFO_TAB{"closeAlliesInfoTab"};

    explicit InfoAlliesTab(std::shared_ptr<model::DefenceInfo> defence)
        : SquadInfoTab(false), _defence(std::move(defence)) {}

    const std::shared_ptr<model::DefenceInfo>& defence() const { return _defence; }
    std::optional<SelectMarshalDialogData> cardData() const override;

protected:
    void prepare() override;
    SquadSides pageSides() const override;
    MarshalBadgeContent marshal() const override;
    const UnitsDataObject& units() const override { return *_defence->units; }
    std::string totalText(const std::string& sum) const override;
    std::string note() const override;
    std::string buttonLabel() const override;
    std::string alertText() const override;
    void confirm() const override;
    void announceClose() override { raise(CLOSE_ALLIES_INFO_TAB); }

private:
    std::shared_ptr<model::DefenceInfo> _defence;
};

/// One of the player's squads standing elsewhere; its action calls the squad back.
class InfoReinforcementTab : public SquadInfoTab {
public:
    static constexpr LocalEvent<> CLOSE_REINFORCEMENT_INFO_TAB{"closeReinforcementInfoTab"};

    explicit InfoReinforcementTab(std::shared_ptr<model::ReinforceInfo> reinforce)
        : SquadInfoTab(true), _reinforce(std::move(reinforce)) {}

    const std::shared_ptr<model::ReinforceInfo>& reinforce() const { return _reinforce; }
    std::optional<SelectMarshalDialogData> cardData() const override;

protected:
    void prepare() override;
    SquadSides pageSides() const override;
    MarshalBadgeContent marshal() const override;
    const UnitsDataObject& units() const override { return *_reinforce->units; }
    std::string totalText(const std::string& sum) const override;
    std::string note() const override;
    std::string buttonLabel() const override;
    std::string alertText() const override;
    void confirm() const override;
    void announceClose() override { raise(CLOSE_REINFORCEMENT_INFO_TAB); }

private:
    std::shared_ptr<model::ReinforceInfo> _reinforce;
    std::shared_ptr<model::MarshalInfo> _marshal;
};

} // namespace qm
