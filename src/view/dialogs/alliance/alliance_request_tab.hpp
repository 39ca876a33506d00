#pragma once

#include "game/model/alliance_info.hpp"
#include "game/model/profile_records.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/dialog_tabs_bar.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/tile_renderers.hpp"
#include "view/windows/section.hpp"

namespace qm {

struct AllianceRequestItem {
    int category = 0;
    std::shared_ptr<model::AllianceRequest> request;
    int index = 0; ///< its place in the list, from 1
};

struct RequestDecline {
    std::string key;
    std::shared_ptr<UserDataObject> user;
};

/// An application to the alliance or an invitation from it: who, his level, the message, where his city is, the
/// contact button and the buttons of its category.
class AllianceRequestTile : public TexturizedSprite {
public:
    static constexpr BubblingEvent<std::string> TILE_ACCEPT_CLICK{"tileAcceptClick"};
    static constexpr BubblingEvent<RequestDecline> TILE_DECLINE_CLICK{"tileDeclineClick"};
    static constexpr BubblingEvent<std::string> TILE_CANCEL_CLICK{"tileCancelClick"};
    static constexpr BubblingEvent<Point> TILE_GOTO_CLICK{"tileGotoClick"};

    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 230;

    void setData(const AllianceRequestItem& item);
    void showSeparator(bool show);

    double width() const override { return WIDTH; }
    double height() const override { return HEIGHT; }

    // What it shows, for tests and scenarios.
    const AllianceRequestItem& item() const { return _item; }
    Label* nameLabel() const { return _name.get(); }
    Label* textLabel() const { return _text.get(); }
    Label* indexLabel() const { return _index.get(); }
    Button* acceptButton() const { return _accept.get(); }
    Button* declineButton() const { return _decline.get(); }
    Button* cancelButton() const { return _cancel.get(); }
    Button* addContactButton() const { return _addContact.get(); }
    Button* removeContactButton() const { return _removeContact.get(); }
    HyperLinkEX* link() const { return _link.get(); }

protected:
    void visualize() override;

private:
    void fill();
    void showContact();
    void onContactChange(const std::vector<std::shared_ptr<model::ContactInfo>>& contacts);

    AllianceRequestItem _item;
    bool _hasItem = false;
    bool _showSeparator = true;
    Ref<Image> _separator;
    Ref<Sprite> _content;
    Ref<Label> _index, _name, _level, _text;
    Ref<Image> _star;
    Ref<HyperLinkEX> _link;
    Ref<Button> _addContact, _removeContact;
    Ref<Button> _accept, _decline, _cancel;
};

/// Ranks 1 and 2 answer the applications to their alliance and withdraw its invitations here, and switch how it
/// admits members. The category on screen stays chosen between openings.
class AllianceRequestTab : public Section {
public:
    static constexpr int RECEIVED = 0;
    static constexpr int SENT = 1;

    /// What the settings hold, read as a category; anything but 1 is the first.
    static int categoryOf(const std::optional<std::string>& stored);
    /// Newest key first, by the number it holds; equal keys keep their order. Numbered from 1.
    static std::vector<AllianceRequestItem> itemsOf(int category, const SharedList<model::AllianceRequest>& requests);

    int category() const { return _category; }
    DialogTabsBar* tabs() const { return _strip.get(); }
    List<AllianceRequestItem>* list() const { return _list.get(); }
    Label* bandLabel() const { return _bandLabel.get(); }
    Button* bandButton() const { return _bandButton.get(); }
    bool plugShown() const { return _plug && _plug->visible(); }
    /// What a tap on the other tab of the strip does.
    void switchCategory(int category);
    void clickBackHandler() override { applyTabHandler(-1); }

protected:
    void visualize() override;
    void onActivate() override;

private:
    SharedList<model::AllianceRequest> modelList(int category) const;
    void showList();
    void askIfMissing();
    void renumber();
    void updatePlug();
    void showAdmission();
    void onWholeList(int category);
    /// The requests of one push: each goes on top in turn, and the rows are numbered again once.
    void onInserted(int category, const SharedList<model::AllianceRequest>& requests);
    void onRemoved(int category, const SharedList<model::AllianceRequest>& requests);
    void onGoto(Point position);

    int _category = RECEIVED;
    bool _atHand[2] = {false, false};
    int _admissionShown = 0;
    Ref<DialogTabsBar> _strip;
    Ref<SlicedImage> _band;
    Ref<Label> _bandLabel;
    Ref<BaseRegularButton> _bandButton;
    Ref<List<AllianceRequestItem>> _list;
    Ref<EmptyUI> _plug;
};

} // namespace qm
