#pragma once

#include "game/model/alliance_info.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/dialogs/alliance/alliance_section.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class EmptyUI;

/// One member of an alliance other than its leader: his rank's picture and name, his name, level, city and state,
/// and the actions that the player may take on him. Only the state and the contact buttons change after the build.
class MemberTile : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 150;

    /// `myAlliance` is the player's own alliance outside an alliance's card, with presence and officers' actions.
    MemberTile(std::shared_ptr<UserDataObject> data, bool isLead, int contentWidth, bool myAlliance);

    void setIndex(int index);
    int memberRang() const { return _memberRang; }
    const std::string& memberName() const { return _memberName; }
    const UserDataObject& member() const { return *_data; }

    Label* stateLabel() const { return _state.get(); }
    Button* rankButton() const { return _rank.get(); }
    Button* mailButton() const { return _mail.get(); }
    Button* addContactButton() const { return _addContact.get(); }
    Button* removeContactButton() const { return _removeContact.get(); }
    Button* removeButton() const { return _remove.get(); }

protected:
    void visualize() override;

private:
    bool isSelf() const;
    void showState();
    void updateContact();
    void changeRank();
    void write();
    void addContact();
    void removeContact();
    void removeMember();
    void goToCity(const LinkClick& click);
    void onPresence(int userId);

    std::shared_ptr<UserDataObject> _data;
    bool _isLead;
    int _contentWidth;
    bool _myAlliance;
    int _memberRang;
    std::string _memberName;
    int _index = 0;
    Ref<Image> _separator;
    Ref<ImageURL> _rankPicture;
    Ref<Label> _name;
    Ref<Label> _state;
    Ref<Button> _rank, _mail, _addContact, _removeContact, _remove;
};

/// The member list of an alliance, by rank and then by name; its leader stands in the leader block instead.
class MembersSectionUI : public View {
public:
    MembersSectionUI(int contentWidth, int contentHeight, std::shared_ptr<model::AllianceInfo> info,
                     bool fromAllianceInfo)
        : _contentWidth(contentWidth),
          _contentHeight(contentHeight),
          _info(std::move(info)),
          _fromAllianceInfo(fromAllianceInfo) {}

    /// Builds the list again from the record.
    void update();
    const std::vector<Ref<MemberTile>>& tiles() const { return _tiles; }
    EmptyUI* plug() const { return _plug.get(); }
    ScrollContainer* scroller() const { return _scroll.get(); }

protected:
    void onAddedToStage() override;

private:
    bool isOwnAlliance() const;

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<model::AllianceInfo> _info;
    bool _fromAllianceInfo;
    bool _built = false;
    Ref<ScrollContainer> _scroll;
    std::vector<Ref<MemberTile>> _tiles;
    Ref<EmptyUI> _plug;
};

class MembersSection : public BaseSection {
public:
    explicit MembersSection(std::shared_ptr<model::AllianceInfo> info, bool fromAllianceInfo = false)
        : _info(std::move(info)), _fromAllianceInfo(fromAllianceInfo) {}

    MembersSectionUI* view() const { return static_cast<MembersSectionUI*>(_ui.get()); }

protected:
    void addUI() override;

private:
    std::shared_ptr<model::AllianceInfo> _info;
    bool _fromAllianceInfo;
};

} // namespace qm
