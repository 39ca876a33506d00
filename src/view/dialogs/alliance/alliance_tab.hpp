#pragma once

#include "game/model/alliance_info.hpp"
#include "platform/kit/list.hpp"
#include "platform/kit/text_input.hpp"
#include "view/dialogs/alliance/base_alliance_tab_ui.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/tile_renderers.hpp"
#include "view/windows/section.hpp"

namespace qm {

struct AllianceListItem {
    std::shared_ptr<model::AllianceInfo> info;
};

/// One alliance of the list: its emblem, tag and name, leader, members and place, the relation that the player's
/// alliance keeps with it, and the buttons to apply, to open its card and to write to its leader.
class AllianceTabTile : public TexturizedSprite {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 220;

    static constexpr int NEUTRAL = model::AllianceInfo::RELATION_NONE;
    static constexpr int FRIEND = model::AllianceInfo::RELATION_FRIENDS;
    static constexpr int ENEMY = model::AllianceInfo::RELATION_ENEMY;

    /// The relation icon of an alliance to the player's own, or none when it shows no icon.
    static std::optional<int> relationShown(const model::AllianceInfo& listed, const model::AllianceInfo* own);
    /// Whether the player may apply to it now.
    static bool canApply(const model::AllianceInfo& listed);

    void setData(const AllianceListItem& item);
    void showSeparator(bool show);

    double width() const override { return WIDTH; }
    double height() const override { return HEIGHT; }

    // What it shows, for tests and scenarios.
    const std::shared_ptr<model::AllianceInfo>& info() const { return _info; }
    Label* tagLabel() const { return _tag.get(); }
    Label* nameLabel() const { return _name.get(); }
    Label* leaderLabel() const { return _leader.get(); }
    Label* membersLabel() const { return _members.get(); }
    Label* placeLabel() const { return _place.get(); }
    Image* relationIcon() const { return _relation.get(); }
    Button* joinButton() const { return _join.get(); }
    Button* infoButton() const { return _infoButton.get(); }
    Button* mailButton() const { return _mail.get(); }
    ImageURL* emblem() const { return _emblem.get(); }

protected:
    void visualize() override;

private:
    void fill();
    void showRelation();
    void showJoin();
    void openRelation();

    std::shared_ptr<model::AllianceInfo> _info;
    bool _showSeparator = true;
    bool _leads = false; ///< taken when the tile is built
    Ref<Image> _separator;
    Ref<Sprite> _content;
    Ref<Image> _frame;
    Ref<ImageURL> _emblem;
    Ref<Label> _tag, _name, _leader, _level, _members, _place;
    Ref<Image> _star;
    Ref<Image> _relation;
    Ref<Button> _join, _infoButton, _mail;
};

/// The search row over the list of alliances, and the plug that stands in for an empty list or a search too short.
class AllianceTabUI : public BaseAllianceTabUI {
public:
    static constexpr int PROBLEM_NO_FIND = 1;
    static constexpr int PROBLEM_NO_SUMBOLS = 2;
    /// A search of fewer characters asks for nothing.
    static constexpr int MIN_SEARCH = 3;

    using BaseAllianceTabUI::BaseAllianceTabUI;

    /// Shows them in this order. A list that comes before the view is built is shown when it is.
    void updateAlliancesList(std::vector<std::shared_ptr<model::AllianceInfo>> alliances);

    /// What the search button does with the field's text.
    void search();

    List<AllianceListItem>* list() const { return _list.get(); }
    TextInput* searchField() const { return _field.get(); }
    Button* searchButton() const { return _searchButton.get(); }
    /// Null while no plug is shown.
    EmptyUI* plug() const { return _plug.get(); }
    int plugReason() const { return _plugReason; }

protected:
    void visualize() override;
    void onRemovedFromStage() override;
    std::string getRibbonLabelText() const override;

private:
    void showPlug(int reason);
    void removePlug();

    std::vector<std::shared_ptr<model::AllianceInfo>> _alliances;
    bool _hasList = false;
    int _plugReason = 0;
    Ref<TextInput> _field;
    Ref<Button> _searchButton;
    Ref<Image> _separator;
    Ref<List<AllianceListItem>> _list;
    Ref<EmptyUI> _plug;
};

/// The page of the alliance list, in the alliance dialog and in the founding dialog. It asks for the whole list when
/// it is first shown, and afterwards shows what the searches bring.
class AllianceTab : public Section {
public:
    AllianceTabUI* view() const { return _ui.get(); }
    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void initialize() override;
    void onActivate() override;

private:
    Ref<AllianceTabUI> _ui;
};

} // namespace qm
