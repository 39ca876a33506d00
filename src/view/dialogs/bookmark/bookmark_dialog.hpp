#pragma once

#include "game/core/events/mail.hpp"
#include "platform/kit/list.hpp"
#include "view/components/bookmark_category.hpp"
#include "view/dialogs/bookmark/bookmark_tile.hpp"
#include "view/widgets/buttons.hpp"
#include "view/windows/base_dialog_tab.hpp"

namespace qm {

/// The category buttons over the list of bookmarks, and the plug that stands in for an empty list.
class BookmarkDialogUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<int> UPDATE_CATEGORY{"updateCategory"};
    /// The buttons and the list are there.
    static constexpr LocalEvent<> BUILT{"built"};
    static constexpr int TYPE_BOOKMARK = BookmarkTile::TYPE_BOOKMARK;

    BookmarkDialogUI(int contentWidth, int contentHeight) : _width(contentWidth), _height(contentHeight) {}

    /// Before the build.
    void initialize(int category) { _category = category; }
    int category() const { return _category; }
    void setEditState(bool enabled) { _editState = enabled; }
    /// Shows these rows, in this order.
    void update(const SharedList<model::BookmarkInfo>& bookmarks);
    List<BookmarkListItem>* list() const { return _list.get(); }
    const std::vector<Ref<bookmark::ItemCategory>>& categories() const { return _categories; }
    /// Null until the list was first empty.
    EmptyListPlug* plug() const { return _plug.get(); }
    /// What a touch on the category's button does: the list follows, and the settings keep it.
    void selectCategory(int index);

protected:
    void visualize() override;

private:
    void showPlug(bool show);

    int _width;
    int _height;
    int _category = 0;
    bool _editState = false;
    Ref<ToggleGroup> _group = make<ToggleGroup>();
    std::vector<Ref<bookmark::ItemCategory>> _categories;
    Ref<Image> _separator;
    Ref<List<BookmarkListItem>> _list;
    Ref<EmptyListPlug> _plug;
};

/// The player's bookmarks, nearest to the city first, by flag or all of them; the category stays chosen between
/// openings. From a row the player looks at the place, marches on it, edits it, or deletes it in edit mode.
class BookmarkDialog : public BaseDialogTab {
public:
    static constexpr auto& EDIT_CLICK = BookmarkTile::EDIT_CLICK;
    static constexpr auto& REMOVE_CLICK = BookmarkTile::REMOVE_CLICK;
    static constexpr auto& LOOCK_AT_CLICK = BookmarkTile::LOOCK_AT_CLICK;
    static constexpr auto& UPDATE_CATEGORY = BookmarkDialogUI::UPDATE_CATEGORY;

    void toggleEditState(bool tween = true);
    bool editState() const { return _editState; }
    BookmarkDialogUI* view() const { return _view.get(); }
    Button* editButton() const { return _editButton.get(); }

protected:
    void initialize() override;
    void visualize() override;
    void header_validatedHandler() override;

private:
    void redraw();
    void onBookmarksChanged();
    void onCategory(int category);
    void onLookAt(const BookmarkLookAt& request);
    void onEdit(const std::shared_ptr<model::BookmarkInfo>& info);
    void onRemove(const std::shared_ptr<model::BookmarkInfo>& info);

    int _category = 0;
    bool _editState = false;
    bool _built = false;
    SharedList<model::BookmarkInfo> _bookmarks;
    Ref<BookmarkDialogUI> _view;
    Ref<GreenRegularButton> _editButton;
};

} // namespace qm
