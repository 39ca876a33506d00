#pragma once

#include "game/core/panel_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/components/mail/base_mail_tile.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/header_dialog.hpp"
#include "view/windows/section.hpp"

#include <optional>

namespace qm {

class BaseMailTab;

/// A mail key as the lists order by it: its number, wrapped to 32 bits; a key that is no number reads as 0.
int mailKeyNumber(const std::string& key);
/// The mails of those types, largest key first; equal keys keep the model's order.
SharedList<model::Mail> mailsOfTypes(const SharedList<model::Mail>& mails, const std::vector<int>& types);

struct MailTileSelected {
    std::shared_ptr<BaseMailData> mailTileData;
    int index = -1;
};

/// The rows of a page: a list of the kit that allows many rows to be selected in edit mode, over the page's models.
class MailTabList : public View {
public:
    static constexpr LocalEvent<MailTileSelected> TILE_SELECTED{"itemSelected"};

    MailTabList(MailTileRenderer::Factory tiles, BaseMailTab& tab, double width, double height)
        : _tiles(std::move(tiles)), _tab(&tab), _size(width, height) {}

    void createTiles(std::vector<std::shared_ptr<BaseMailData>> models);
    /// Each becomes the first row in turn, as if added one by one, in one rebuild.
    void addTiles(std::vector<std::shared_ptr<BaseMailData>> models);
    void removeTile(const BaseMailData* model);
    void removeAllTiles();
    void updateTiles();
    void setEditState(bool editState);
    void toggleSelectAll();
    void deselectAll();
    bool isEnyUnreadMailsSelected() const;

    const std::vector<std::shared_ptr<BaseMailData>>& itemsList() const { return _itemsList; }
    /// The selected models, in the order of their selection.
    std::vector<std::shared_ptr<BaseMailData>> selectedModels() const;
    bool isAllSelected() const { return _isAllSelected; }
    List<MailListItem>& list() const { return *_list; }

protected:
    void onCreate() override;

private:
    void onSelectionChange();

    MailTileRenderer::Factory _tiles;
    Weak<BaseMailTab> _tab;
    Size _size;
    Ref<List<MailListItem>> _list;
    std::vector<std::shared_ptr<BaseMailData>> _itemsList;
    bool _isAllSelected = false;
    bool _editState = false;
    bool _selecting = false; ///< the list's selection is being set from here
};

/// The bar that slides up from the page's bottom edge in edit mode: select all, read, remove. It stands on the page's
/// last 72 pixels; hidden, it draws nothing there and takes no touch.
class MailTabEditBar : public TexturizedSprite {
public:
    static constexpr LocalEvent<> SELECT_ALL{"selectAll"};
    static constexpr LocalEvent<> REMOVE_SELECTED_TILES{"removeSelected"};
    static constexpr LocalEvent<> READ_SELECTED_TILES{"readSelected"};
    static constexpr double DISABLED_ALPHA = 0.7;
    static constexpr double WIDTH = 768;
    static constexpr double HEIGHT = 72;
    static constexpr double LABEL_SIZE = 40;
    /// The least room at either end of the bar and between two buttons; words that leave less are drawn smaller.
    static constexpr double LEAST_GAP = 16;

    explicit MailTabEditBar(int typeIndex) : _typeIndex(typeIndex) {}

    void show(bool shown, bool tween = true);
    void selectAllState(bool selected);
    void setReadSelectedEnableState(bool enabled);
    void setRemoveSelectedEnableState(bool enabled);
    bool isShown() const { return _shown; }

    Rect localBounds() const override { return {0, 0, WIDTH, HEIGHT}; }

protected:
    TextureNames listTextureNames() const override;
    void visualize() override;

private:
    void layOutButtons();
    Ref<Button> addBarButton(std::string label, std::string_view icon, const LocalEvent<>& event);
    static void enable(Button* button, bool enabled);

    int _typeIndex;
    Ref<Sprite> _container;
    Ref<Button> _selectAll;
    Ref<Button> _remove;
    Ref<Button> _read;
    Token _slide;
    bool _shown = false;
    bool _allSelected = false;
    bool _readEnabled = false;
    bool _removeEnabled = false;
};

/// A page of the mail dialog: its own header, an edit button, the rows, an edit mode with its bar, and for the pages
/// of mails the opening, reading, removing and leafing of them, in step with the mail manager's notices.
class BaseMailTab : public Section {
public:
    static constexpr int TYPE_BATTLE = 0;
    static constexpr int TYPE_PRIVATE = 1;
    static constexpr int TYPE_CONTACT = 2;
    static constexpr int TYPE_BLACKLIST = 3;
    static constexpr int TYPE_SYSTEM = 4;

    BaseMailTab(std::optional<std::vector<int>> labels, std::optional<std::vector<int>> groups,
                MailTileRenderer::Factory tiles, int tabType);

    void updateBottomBarButtonState();
    bool isEditStateEnable() const { return _isEditStateEnable; }
    bool isMailTab() const { return _isMailTab; }
    int tabType() const { return _tabType; }
    const std::optional<std::vector<int>>& groups() const { return _groupId; }
    MailTabList* list() const { return _list.get(); }

    void clickBackHandler() override;

protected:
    TextureNames listTextureNames() const override;
    void visualize() override;
    void finalize() override;

    virtual SharedList<model::Mail> getMailList();
    /// Builds the models of the rows and hands them to the list, then updates the empty state. Here one for each
    /// mail of the page's list.
    virtual void createTiles();
    /// The records of one push that arrived while the page is open: each that the page lists becomes its first row,
    /// in one rebuild.
    virtual void addMail(const std::vector<std::shared_ptr<model::Mail>>& mails);
    virtual void readMail(const std::shared_ptr<BaseMailData>& model, int index) = 0;
    /// The records of one push whose read flag was set: the rows show it in one refresh.
    virtual void updateMail(const std::vector<std::shared_ptr<model::Mail>>& mails);
    /// The records of one removal push: the rows go in one rebuild.
    virtual void removeMail(const std::vector<std::shared_ptr<model::Mail>>& mails);
    virtual void tileSelectedHandler(const MailTileSelected& selected);
    virtual void updateTab();
    virtual void resetSelection();
    virtual void toggleEditState(bool tween = true);
    virtual void updateEmpty(bool show);
    virtual void onRemoveSelectedHandler();
    virtual void handleMailReading(const std::shared_ptr<BaseMailData>& model, int index);
    virtual void mailLeafHandler(const MailLeaf& leaf);
    /// A model of a row for a record that this page lists; null for one it does not.
    virtual std::shared_ptr<BaseMailData> modelOf(const std::shared_ptr<model::Mail>& mail) = 0;

    bool servesGroup(int group) const;
    /// The first row whose mail is that one, or -1.
    int rowOf(const model::Mail& mail) const;
    /// What a viewer opened on the row needs to leaf.
    bool isFirstRow(int index) const { return index <= 0; }
    bool isLastRow(int index) const { return index >= static_cast<int>(_list->itemsList().size()) - 1; }
    void markRead(const model::Mail& mail);

    Ref<HeaderDialog> _header;
    Ref<MailTabEditBar> _bottomBar;
    Ref<MailTabList> _list;
    Ref<GreenRegularButton> _editBtn;
    SharedList<model::Mail> _mailList;
    std::optional<std::vector<int>> _labels;
    std::optional<std::vector<int>> _groupId;
    MailTileRenderer::Factory _tilesClass;
    int _tabType;
    Ref<EmptyUI> _emptyUI;
    int _listPosition = 100;
    bool _isEditStateEnable = false;
    bool _isMailTab;
    std::string _emptyText;
    std::string _emptyIcon;
    std::string _headerCaption;

private:
    void onReadSelected();
    void onSelectAll();
    void onContentArrived(const std::shared_ptr<model::BattleMail>& mail);
    void onDeleteBattleMail(const MailDelete& mail);
    void onGroupRemoved(int group);
    /// Sends the keys of these models, each under its own mail's group.
    void sendByGroup(const std::vector<std::shared_ptr<BaseMailData>>& models,
                     const Event<UserActionStream::Bus, MailSelection>& request) const;
};

} // namespace qm
