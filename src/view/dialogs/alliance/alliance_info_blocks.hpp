#pragma once

#include "game/model/alliance_info.hpp"
#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

namespace model {
struct ContactInfo;
}

/// The top of an alliance's information: its emblem, tag and name, might and members against the limit. While the
/// player is in an alliance it asks for his alliance's present might when it is built.
class AllianceInfoComponent : public TexturizedSprite {
public:
    AllianceInfoComponent(std::shared_ptr<model::IAllianceInfo> info, int contentWidth, int contentHeight)
        : _info(std::move(info)), _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    Label* nameLabel() const { return _name.get(); }
    Label* mightValue() const { return _mightValue.get(); }
    Label* membersValue() const { return _membersValue.get(); }
    ImageURL* emblem() const { return _emblem.get(); }

protected:
    void visualize() override;

private:
    void refresh();
    void showEmblem();
    void placeValues();

    std::shared_ptr<model::IAllianceInfo> _info;
    int _contentWidth;
    int _contentHeight;
    Ref<Image> _frame;
    Ref<ImageURL> _emblem;
    Ref<Label> _name;
    Ref<Image> _strip;
    Ref<Image> _mightIcon, _membersIcon;
    Ref<Label> _mightLabel, _mightValue, _membersLabel, _membersValue;
};

/// The alliance's leader: his rank's picture, name, level, place on the map and might, with a letter to him and his
/// place among the player's contacts.
class LeaderAllianceUI : public TexturizedSprite {
public:
    LeaderAllianceUI(std::shared_ptr<model::IAllianceInfo> info, int contentWidth)
        : _info(std::move(info)), _contentWidth(contentWidth) {}

    Label* nameLabel() const { return _name.get(); }
    Label* mightLabel() const { return _might.get(); }
    HyperLinkEX* positionLink() const { return _position.get(); }
    Button* mailButton() const { return _mail.get(); }
    Button* contactButton() const { return _contact.get(); }
    /// The contact entry for the leader as last looked up; null for none.
    const std::shared_ptr<model::ContactInfo>& contact() const { return _contactEntry; }

protected:
    void visualize() override;

private:
    const UserDataObject& leader() const { return *_info->leader; }
    bool leaderIsPlayer() const;
    void refresh();
    void updateContact();
    void tapContact();
    void writeToLeader();
    void goToLeader(const LinkClick& click);

    std::shared_ptr<model::IAllianceInfo> _info;
    int _contentWidth;
    std::shared_ptr<model::ContactInfo> _contactEntry;
    Ref<Image> _frame;
    Ref<ImageURL> _rankPicture;
    Ref<Label> _name;
    Ref<LevelTileComponent> _level;
    Ref<Label> _rank;
    Ref<HyperLinkEX> _position;
    Ref<Label> _might;
    Ref<Button> _mail;
    Ref<Button> _contact;
    double _textX = 0;
};

/// The might of a player's record, 0 for a record without one.
int mightOf(const UserDataObject& user);

} // namespace qm
