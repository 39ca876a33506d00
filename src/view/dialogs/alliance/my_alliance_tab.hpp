#pragma once

#include "game/model/alliance_info.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/dialogs/alliance/alliance_section.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/windows/section.hpp"

namespace qm {

class AllianceInfoComponent;
class EditSection;
class LeaderAllianceUI;
class MembersSection;

/// An alliance's admission and the button that asks to join it, for a player who is in none.
class RequestPanel : public TexturizedSprite {
public:
    static constexpr LocalEvent<> INVITE_BUTTON_CLICK{"inviteButtonClick"};

    explicit RequestPanel(int width) : _width(width) {}

    /// Anybody may join.
    void setFreeState();
    /// Joining is by application.
    void setOpenState();
    void setInviteButtonEnabled(bool enabled);
    bool inviteButtonEnabled() const { return _enabled; }
    Label* label() const { return _label.get(); }
    Button* button() const { return _button.get(); }

protected:
    void visualize() override;

private:
    void show();

    int _width;
    std::string _text;
    bool _enabled = true;
    Ref<Label> _label;
    Ref<Button> _button;
};

/// The information of an alliance: its block, description and leader, and for a player without an alliance the way
/// to ask to join it.
class InfoSectionUI : public TexturizedComplexSprite {
public:
    InfoSectionUI(int contentWidth, int contentHeight, std::shared_ptr<model::AllianceInfo> info)
        : _contentWidth(contentWidth), _contentHeight(contentHeight), _info(std::move(info)) {}

    Label* description() const { return _description.get(); }
    RequestPanel* requestPanel() const { return _request.get(); }
    LeaderAllianceUI* leaderBlock() const { return _leader.get(); }

protected:
    void addTexturizedChildren() override;
    void visualize() override;

private:
    void updateRequestState();
    void join();

    int _contentWidth;
    int _contentHeight;
    std::shared_ptr<model::AllianceInfo> _info;
    Ref<ScrollContainer> _scroll;
    Ref<AllianceInfoComponent> _block;
    Ref<Label> _description;
    Ref<LeaderAllianceUI> _leader;
    Ref<RequestPanel> _request;
};

class InfoSection : public BaseSection {
public:
    explicit InfoSection(std::shared_ptr<model::AllianceInfo> info) : _info(std::move(info)) {}

    InfoSectionUI* view() const { return static_cast<InfoSectionUI*>(_ui.get()); }

protected:
    void addUI() override;
    void onDispose() override;

private:
    std::shared_ptr<model::AllianceInfo> _info;
};

/// The player's own alliance: its information, for the leader the page that manages it, and its members, on a row of
/// small tabs.
class MyAllianceTab : public Section {
public:
    int shownSection() const { return _shown; }
    int sectionCount() const { return static_cast<int>(_sections.size()); }
    DialogTabsBar* subTabs() const { return _subTabs.get(); }
    /// Null until the page is built.
    MembersSection* membersSection() const { return _members.get(); }
    void applySubTab(int index);

    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void initialize() override;
    void onActivate() override;

private:
    std::vector<Ref<BaseSection>> _sections;
    int _shown = 0;
    Ref<DialogTabsBar> _subTabs;
    Ref<InfoSection> _info;
    Ref<EditSection> _edit;
    Ref<MembersSection> _members;
};

} // namespace qm
