#pragma once

#include "view/widgets/texturized.hpp"

#include <memory>

namespace qm {

namespace model {
struct BookmarkInfo;
struct WorldLocation;
} // namespace model

/// A square icon button in the light border that the pop-ups' small actions share.
Ref<Button> iconButton(std::string_view icon);
/// A square icon button on a plate, as the lists' small actions are.
Ref<Button> platedButton(std::string_view icon);

/// Keeps or drops the player's bookmark on a cell. Without one it offers the form that adds it, over whatever is on
/// screen; with one it asks the server to remove it, and turns back only once the removal is told.
class BookmarkToggle : public TexturizedSprite {
public:
    enum Form {
        /// Two icon buttons at one place, of which one shows.
        TWO_BUTTONS,
        /// One button on a plate, whose icon is swapped.
        ONE_BUTTON,
    };

    BookmarkToggle(std::shared_ptr<model::WorldLocation> cell, Form form) : _cell(std::move(cell)), _form(form) {}

    /// A newer cell of the same place.
    void setLocation(std::shared_ptr<model::WorldLocation> cell) { _cell = std::move(cell); }
    /// The bookmark at the cell's place, as last looked up; null for none.
    const std::shared_ptr<model::BookmarkInfo>& bookmark() const { return _bookmark; }

protected:
    void visualize() override;

private:
    void update();
    void tapped();

    std::shared_ptr<model::WorldLocation> _cell;
    Form _form;
    std::shared_ptr<model::BookmarkInfo> _bookmark;
    Ref<Button> _add, _remove; ///< the remove control is the add one in the one-button form
};

} // namespace qm
