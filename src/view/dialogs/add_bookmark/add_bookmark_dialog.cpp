/*
 * Builds the form for a bookmark and turns its result into a request. The dialog makes the form
 * from its data, listens to its two events and sizes the window around it. The form keeps the
 * picked flag in _state and the comment in _field, and packs both with the place into one event
 * when the add or save button is pressed, so submit needs nothing from the widgets. Both handlers
 * close the dialog: submit after it has sent an add or an update, look before it moves to the
 * place.
 */
#include "view/dialogs/add_bookmark/add_bookmark_dialog.hpp"

#include "game/core/events/bookmark.hpp"
#include "game/language/add_bookmark_dialog.hpp"
#include "game/language/bookmark_dialog.hpp"
#include "game/language/bookmark_dialog_mobile.hpp"
#include "game/language/common.hpp"
#include "view/components/bookmark_flags.hpp"
#include "view/components/location_links.hpp"

namespace qm {

namespace {

constexpr double NAME_Y = 0;
constexpr double FLAGS_GAP = 24;
constexpr double FIELD_GAP = 24;
constexpr double LOOK_GAP = 12;
constexpr double BUTTON_GAP = 36;
constexpr double LEVEL_GAP = 10;
/// Left of the button, so that the flag leaves its mark in sight.
constexpr double FLAG_X = -36;
constexpr int NAME_SIZE = 28;
constexpr double FORM_Y = 130;   ///< below the window's title
constexpr double FOOT = 60;      ///< under the add button
constexpr double NAME_ROOM = 80; ///< of the window's width, kept free beside the name

} // namespace

// Lays the form out from top to bottom. Later parts are placed from the measured bounds of earlier
// ones (flags under the name, field under the flags, button under the field), so the order of the
// blocks matters.
void AddBookmarkDialogUI::visualize() {
    const Rect row(0, 0, _width, 0);
    const auto name = addLabel(_state.nameLine(), TextStyle::white(NAME_SIZE, INK).centered());
    Ref<LevelTile> level;
    if (_state.showsLevel()) {
        level = add<LevelTile>();
        level->value->setText(std::to_string(_state.level));
    }
    // The level tile and its gap count against the name's room. With a width of 600 and a tile of
    // 50, the name may take 600 - 80 - 60 = 460, and one of 920 is squeezed to a scale of 0.5.
    const double maxName = _width - NAME_ROOM - (level ? level->width() + LEVEL_GAP : 0);
    if (name->width() > maxName) name->setScaleX(maxName / name->width());
    // Measured after the squeeze, so that name and tile are centred together as one line.
    const double lineWidth = name->width() + (level ? LEVEL_GAP + level->width() : 0);
    place(name).x(std::trunc((_width - lineWidth) / 2)).y(NAME_Y);
    if (level) place(level).rightOf(*name, LEVEL_GAP).centerVertically(*name);

    const auto background = guiTexture("text_field_background");
    const auto look =
        addButton("search_button_up", "search_button_down", [this] { raise(LOOK_BUTTON_CLICK, _state.position); });
    // Field, gap and look button are centred as one block; the flags take their centre from the
    // field alone.
    const double fieldX = std::trunc((_width - background.width() - LOOK_GAP - look->width()) / 2);

    // The five centred over the field, a fifth of it apart, which leaves each flag and its mark room.
    const double step = background.width() / bookmark::LAST_FLAG;
    // Collects the lowest edge of the flags, so the field clears the tallest of them.
    double flagsBottom = 0;
    for (int index = 0; index < bookmark::LAST_FLAG; ++index) {
        auto flag = make<bookmark::ItemCategory>(_group);
        flag->label = index + 1;
        flag->setName("bookmarkFlag" + std::to_string(index + bookmark::FIRST_FLAG));
        flag->setEnable(index == _state.category);
        addChild(flag);
        flag->addIcon(bookmark::flagOf(index + bookmark::FIRST_FLAG)->icon, FLAG_X, 0);
        // Index 2 stands on the field's middle. With a field 400 wide the step is 80, and the five
        // centres lie at -160, -80, 0, 80 and 160 from it.
        const double centre = fieldX + background.width() / 2 + (index - 2) * step;
        place(flag).x(std::trunc(centre - flag->width() / 2)).below(*name, FLAGS_GAP + (level ? 4 : 0));
        // The index is captured by value, as the loop variable is gone when the event comes. The
        // choice lives in _state until the button is pressed.
        listen(flag, bookmark::ItemCategory::SELECTED, [this, index] { _state.category = index; });
        flagsBottom = std::max(flagsBottom, flag->bounds().bottom());
        _flags.push_back(std::move(flag));
    }

    _field =
        add<TextInput>(VectorStyle{.face = "PT Sans Narrow", .size = 32, .color = INK, .align = TextAlign::CENTER});
    _field->setName("comment");
    _field->setBackgroundSkin(background);
    _field->setSize(background.size());
    _field->setPadding({.right = 12, .left = 12});
    _field->setMaxChars(MAX_CHARS);
    _field->setText(_state.comment);
    place(_field).x(fieldX).y(flagsBottom + FIELD_GAP);
    place(look).rightOf(*_field, LOOK_GAP).centerVertically(*_field);
    // Both focus handlers hold their own copy of this text. Entering the field clears the
    // placeholder, and leaving it empty puts the placeholder back; a real comment is left alone.
    const std::string placeholder = Language::bookmarkDialogMobile::enterComment();
    listen(_field, Events::FOCUS_IN, [this, placeholder] {
        if (_field->text() == placeholder) _field->setText({});
    });
    listen(_field, Events::FOCUS_OUT, [this, placeholder] {
        if (_field->text().empty()) _field->setText(placeholder);
    });

    const auto caption = _state.isNew ? Language::addBookmarkDialog::addCaption() : Language::common::saveCaption();
    const auto add = addButton<GreenRegularButton>(caption, [this] {
        // Read at the moment of the click, so the event carries the latest text and flag.
        raise(ADD_BUTTON_CLICK, {.message = _field->text(),
                                 .name = _state.name,
                                 .currentCategory = _state.category,
                                 .position = _state.position,
                                 .key = _state.key,
                                 .isNew = _state.isNew});
    });
    place(add).centerHorizontally(row).below(*_field, BUTTON_GAP);
}

void AddBookmarkDialog::template_visualizedHandler() {
    auto& window = *template_();
    window.setTitle(Language::bookmarkDialog::addBookmarkCaption());
    _form = window.addAt(make<AddBookmarkDialogUI>(data(), window.area().width),
                         {window.area().x, window.area().y + FORM_Y});
    listen(_form, AddBookmarkDialogUI::ADD_BUTTON_CLICK, &AddBookmarkDialog::submit);
    listen(_form, AddBookmarkDialogUI::LOOK_BUTTON_CLICK, &AddBookmarkDialog::look);
    // Read after the form is in the window. A form 400 high gives 130 + 400 + 60 = 590.
    fitTemplateHeight(FORM_Y + _form->height() + FOOT);
}

// A new bookmark is sent with its cell and name; an existing one goes by its key, with just the
// flag and comment. With neither isNew nor a key nothing is sent, and the dialog closes all the
// same.
void AddBookmarkDialog::submit(const BookmarkFormSubmit& form) {
    const std::string message = sentComment(form.message);
    // Undoes the shift made when the state was filled: category 0 is sent as type 1, category 4 as
    // type 5.
    const int type = form.currentCategory + bookmark::FIRST_FLAG;
    if (form.isNew) {
        dispatch(UserActionStream::ADD_BOOKMARK, {.x = static_cast<int>(form.position.x),
                                                  .y = static_cast<int>(form.position.y),
                                                  .type = type,
                                                  .name = form.name,
                                                  .msg = message});
    } else if (form.key) {
        dispatch(UserActionStream::UPDATE_BOOKMARK, {.key = *form.key, .type = type, .msg = message});
    }
    close();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// The point is a copy, so it stays valid after the form that raised it has closed.
void AddBookmarkDialog::look(Point position) {
    close();
    goToPosition(position, GoTo::BY_SCREEN, Closing::ALL_AFTER);
}

} // namespace qm
