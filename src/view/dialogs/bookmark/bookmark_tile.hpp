#pragma once

#include "game/core/events/mail.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/world_location.hpp"
#include "view/widgets/image_url.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// One row of the bookmark list: the bookmark with its 0-based place there.
struct BookmarkListItem {
    std::shared_ptr<model::BookmarkInfo> bookmarkInfo;
    int index = 0;
};

/// Look at the place ("" as `type`), or march there ("attack", "spy", "reinforce", with the place as a cell).
struct BookmarkLookAt {
    std::shared_ptr<model::BookmarkInfo> info;
    std::string type;
    bool noSound = false;
    std::shared_ptr<model::WorldLocation> location;
};

/// A row of the bookmark list: the place's picture in its flag's frame, its names and comment, a link to it, and the
/// march and edit buttons, which edit mode swaps for a delete button. A row is filled again with other bookmarks, so
/// every fill sets all of it.
class BookmarkTile : public TexturizedSprite {
public:
    static constexpr BubblingEvent<std::shared_ptr<model::BookmarkInfo>> EDIT_CLICK{"editClick"};
    static constexpr BubblingEvent<std::shared_ptr<model::BookmarkInfo>> REMOVE_CLICK{"removeClick"};
    static constexpr BubblingEvent<BookmarkLookAt> LOOCK_AT_CLICK{"loockAtClick"};
    static constexpr double EDIT_TWEEN_DURATION = 0.5;
    static constexpr int WIDTH = 768;
    static constexpr int HEIGHT = 170;
    /// Of the bookmark list on the mail's edit-mode notice.
    static constexpr int TYPE_BOOKMARK = 5;

    void setData(const BookmarkListItem& item);
    void showSeparator(bool show);
    const std::shared_ptr<model::BookmarkInfo>& info() const { return _info; }
    bool editState() const { return _editState; }

    Rect localBounds() const override { return {0, 0, WIDTH, HEIGHT}; }

protected:
    void visualize() override;

private:
    void fill();
    void look();
    void march(std::string type);
    void askToRemove();
    void onEditModeToggle(const MailEditMode& mode);
    void applyEditState(bool tween);

    std::shared_ptr<model::BookmarkInfo> _info;
    int _index = 0;
    bool _showSeparator = true;
    bool _editState = false;
    std::vector<Token> _fades;

    Ref<Image> _separator;
    Ref<Sprite> _content; ///< all but the separator; it moves up in the first row
    Ref<Image> _frame;
    Ref<Sprite> _pictureHolder;
    Ref<ImageURL> _picture; ///< made at the first fill, since it loads as soon as it is on the stage
    Ref<Image> _border;
    Ref<LevelTileComponent> _level;
    Ref<Label> _firstLine;
    Ref<Label> _secondLine;
    Ref<HyperLinkEX> _link;
    Ref<Sprite> _buttons;
    Ref<Button> _attack;
    Ref<Button> _spy;
    Ref<Button> _reinforce;
    Ref<Button> _delete;
};

} // namespace qm
