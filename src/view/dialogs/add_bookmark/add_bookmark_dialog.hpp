#pragma once

#include "game/core/panels/world.hpp"
#include "platform/kit/text_input.hpp"
#include "view/components/bookmark_category.hpp"
#include "view/dialogs/add_bookmark/bookmark_form_state.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/small_components.hpp"
#include "view/windows/base_popup.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

struct BookmarkFormSubmit {
    std::string message;
    std::string name;
    int currentCategory = 0;
    Point position;
    std::optional<std::string> key;
    bool isNew = true;
};

/// The bookmark form: the place's name and level, five flags, a comment of at most 30 characters, a button that looks
/// at the place and one that adds or saves.
class AddBookmarkDialogUI : public TexturizedSprite {
public:
    static constexpr LocalEvent<BookmarkFormSubmit> ADD_BUTTON_CLICK{"addButtonClick"};
    static constexpr LocalEvent<Point> LOOK_BUTTON_CLICK{"lookButtonClick"};
    static constexpr int MAX_CHARS = 30;

    AddBookmarkDialogUI(const AddBookmarkDialogData& data, double width)
        : _state(bookmarkFormState(data)), _width(width) {}

    const BookmarkFormState& state() const { return _state; }
    TextInput* field() const { return _field.get(); }
    const std::vector<Ref<bookmark::ItemCategory>>& flags() const { return _flags; }

protected:
    void visualize() override;

private:
    BookmarkFormState _state;
    double _width;
    Ref<ToggleGroup> _group = make<ToggleGroup>();
    std::vector<Ref<bookmark::ItemCategory>> _flags;
    Ref<TextInput> _field;
};

/// Keeps a place with a flag and a comment, or changes those of a bookmark. It hands the result on and closes at once;
/// the list and the pop-ups redraw when the server has taken it.
class AddBookmarkDialog : public WithData<BaseSmallDialog, AddBookmarkDialogData> {
public:
    AddBookmarkDialogUI* form() const { return _form.get(); }

protected:
    void template_visualizedHandler() override;

private:
    void submit(const BookmarkFormSubmit& form);
    void look(Point position);

    Ref<AddBookmarkDialogUI> _form;
};

} // namespace qm
