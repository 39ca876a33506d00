#pragma once

#include "game/core/panels/alliance.hpp"
#include "view/widgets/texturized.hpp"
#include "view/windows/base_popup.hpp"
#include "view/windows/panel_data.hpp"

#include <functional>

namespace qm {

/// The parts of a rank's tile: its back, the marker of the current rank, the picture, an outline, a second marker of
/// the same look that is never shown, and the rank's name under the picture.
class EditMemberTileTemplateIF : public TexturizedSprite {
public:
    static constexpr double LABEL_WIDTH = 200;

    Ref<Image> back;
    Ref<Image> current;
    Ref<Sprite> iconSlot;
    Ref<Image> outline;
    Ref<Image> selected;
    Ref<Label> label;

protected:
    void visualize() override;
};

/// One of the nine ranks. A touch that ends inside it picks it, unless it is disabled.
class EditMemberTile : public TexturizedSprite {
public:
    EditMemberTile(std::string text, std::string source, int role)
        : _text(std::move(text)), _source(std::move(source)), _role(role) {}

    int role() const { return _role; }
    bool disabled() const { return _disabled; }
    void setDisabled(bool disabled);
    void setSelection(bool selection);
    bool selection() const { return _selection; }
    void setOver(bool over);
    void setClickHandler(std::function<void(EditMemberTile&)> handler) { _clickHandler = std::move(handler); }
    void destroy();

protected:
    void visualize() override;

private:
    void showState();

    std::string _text;
    std::string _source;
    int _role;
    bool _disabled = false;
    bool _selection = false;
    bool _over = false;
    std::function<void(EditMemberTile&)> _clickHandler;
    Ref<EditMemberTileTemplateIF> _layout;
    Ref<ImageURL> _picture;
};

/// The name line, the grid's place and the two buttons of the rank dialog.
class EditAllianceMemberDialogTemplateIF : public TexturizedSprite {
public:
    explicit EditAllianceMemberDialogTemplateIF(double width) : _width(width) {}

    Ref<Label> textName;
    Ref<Sprite> scrollSlot;
    Ref<Button> btnApply;
    Ref<Button> btnCancel;

protected:
    void visualize() override;

private:
    double _width;
};

/// "editMemberDialog": an officer gives a member of his alliance another rank.
class EditMemberDialog : public WithData<BaseMediumDialog, std::shared_ptr<UserDataObject>> {
public:
    static constexpr int COLUMN_PITCH = 200;
    static constexpr int ROW_PITCH = 160;

    int pendingRank() const { return _pendingRank; }
    const std::vector<Ref<EditMemberTile>>& tiles() const { return _tiles; }
    EditAllianceMemberDialogTemplateIF* layout() const { return _layout.get(); }

    /// The name in bold, then its level part in the normal font.
    static std::string nameLine(const UserDataObject& member);

protected:
    void template_visualizedHandler() override;
    void onDispose() override;

private:
    const UserDataObject& member() const { return *_member; }
    void applyPermissions();
    void pick(EditMemberTile& tile);
    void save();
    void cancel();
    void onAllianceChange();

    /// The record that the dialog was opened with, which the manager updates in place; an empty one without it.
    std::shared_ptr<UserDataObject> _member;
    int _pendingRank = 0;
    std::vector<Ref<EditMemberTile>> _tiles;
    Ref<EditAllianceMemberDialogTemplateIF> _layout;
};

} // namespace qm
