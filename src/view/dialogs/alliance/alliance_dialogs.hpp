#pragma once

#include "game/core/panels/alliance.hpp"
#include "game/model/alliance_info.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class CreateAllianceTab;
class InfoSection;
class MembersSection;

/// "allianceDialog": the alliance of a player who is in one, behind a menu of its pages.
class AllianceDialog : public WithData<BaseDialogTab, AllianceTabsData> {
public:
    static constexpr int MY_ALLIANCE = 0;
    static constexpr int LIST = 1;
    static constexpr int WALL = 2;
    static constexpr int BATTLES = 3;
    static constexpr int REQUESTS = 4;
    static constexpr int PAGE_X = 24;
    static constexpr int PAGE_Y = 115;

    void applyTab(int index = -1) override;
    void saveTabForChain(const PanelData& chainData) override;

protected:
    void initialize() override;

private:
    void onMemberUpdate(const SharedList<UserDataObject>& members);
};

/// "createAllianceDialog": for a player in no alliance, founding one and the alliance list.
class CreateAllianceDialog : public WithData<BaseDialogTab, AllianceTabsData> {
public:
    static constexpr int CREATE = 0;
    static constexpr int LIST = 1;

    void applyTab(int index = -1) override;
    void saveTabForChain(const PanelData& chainData) override;

protected:
    void initialize() override;
    void header_dialogCloseHandler() override;

private:
    Ref<CreateAllianceTab> _founding;
};

/// The information page of an alliance's card.
class AllianceInfoTab : public Section {
public:
    explicit AllianceInfoTab(std::shared_ptr<model::AllianceInfo> info) : _info(std::move(info)) {}

protected:
    void initialize() override;
    void finalize() override;

private:
    std::shared_ptr<model::AllianceInfo> _info;
    Ref<InfoSection> _section;
};

/// The members page of an alliance's card.
class AllianceInfoMembersTab : public Section {
public:
    explicit AllianceInfoMembersTab(std::shared_ptr<model::AllianceInfo> info) : _info(std::move(info)) {}

protected:
    void initialize() override;
    void finalize() override;

private:
    std::shared_ptr<model::AllianceInfo> _info;
    Ref<MembersSection> _section;
};

/// "infoAllianceDialog": the card of an alliance, its own or another, as the server last sent it.
class AllianceInfoDialog : public WithData<BaseDialogTab, AllianceCardData> {
protected:
    void initialize() override;
};

} // namespace qm
