/*
 * Shows the bookmarks of one category in a scrolling list and carries out what the rows ask for.
 * The dialog owns the full set of bookmarks, the category and the edit state; its view holds
 * copies of the last two and draws the rows it is given. Changes run one way: an event or a touch
 * alters the dialog's state, then a redraw filters the bookmarks and hands the result to the view.
 * Edit mode reaches the rows as a broadcast event, so they must exist before it is sent.
 */
#include "view/dialogs/bookmark/bookmark_dialog.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/bookmark.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/bookmark_dialog.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "view/components/bookmark_flags.hpp"
#include "view/components/location_links.hpp"
#include "view/components/march_shortcut.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

constexpr int VIEW_Y = 105;
constexpr int CATEGORY_Y = 10;
constexpr int CATEGORY_GAP = 12; ///< between the buttons and the line under them
/// Left of the button, so that the flag leaves its mark in sight.
constexpr double FLAG_X = -36;
constexpr double EDIT_BUTTON_WIDTH = 170;
constexpr double EDIT_BUTTON_Y = 22;
/// Before the list starts to scroll, so that a tap that moves a little is still a tap on a row's button.
constexpr double DRAG_INCHES = 0.2;

// The keys are the names that the march buttons of a row send with their request; a name without
// an entry here starts no march.
const std::map<std::string, int> MARCH_TYPES{
    {"attack", MARCH_ATTACK}, {"spy", MARCH_SPY}, {"reinforce", MARCH_REINFORCE}};

} // namespace

// The view

void BookmarkDialogUI::visualize() {
    // One equal column for each category, from 0 to LAST_FLAG. Were LAST_FLAG 4 and the width 750,
    // each of the five columns would be 150 wide and the third would start at 300.
    const double column = static_cast<double>(_width) / (bookmark::LAST_FLAG + 1);
    double bottom = 0;
    for (int index = 0; index <= bookmark::LAST_FLAG; ++index) {
        auto button = make<bookmark::ItemCategory>(_group);
        button->label = index + 1;
        button->setName("bookmarkCategory" + std::to_string(index));
        if (index == bookmark::ALL) button->setTextValue(Language::bookmarkDialog::typeAllCaption());
        button->setEnable(index == _category);
        addChild(button);
        if (const auto flag = bookmark::flagOf(index)) button->addIcon(flag->icon, FLAG_X, 0);
        place(button).centerHorizontally(Rect(column * index, 0, column, 0)).y(CATEGORY_Y);
        // Attached after the stored category is set on the button, so that setting up is not taken
        // for a touch.
        listen(button, bookmark::ItemCategory::SELECTED, [this, index] { selectCategory(index); });
        _categories.push_back(button);
    }
    // The flags' buttons carry no label: line them up with the all button's.
    for (const auto& button : _categories) {
        place(button).alignBottom(*_categories.front());
        bottom = std::max(bottom, button->bounds().bottom());
    }

    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(Rect(0, 0, _width, 0)).y(bottom + CATEGORY_GAP);

    const double top = _separator->bounds().bottom();
    _list = addAt(make<List<BookmarkListItem>>(), {0, top});
    // The list gets the height left under the separator, so its top must be known first.
    _list->setSize(_width, _height - top);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVirtual(false);
    _list->setMinimumDragDistance(DRAG_INCHES);
    _list->setRenderer<ItemListRenderer<BookmarkTile>>();
    // Raised last: the dialog's redraw gives up while the list is null, and this event makes it
    // try again.
    raise(BUILT);
}

void BookmarkDialogUI::selectCategory(int index) {
    // Also turns away every index before the build, while there are no buttons yet.
    if (index < 0 || index >= static_cast<int>(_categories.size())) return;
    _categories[index]->setEnable(true);
    _category = index;
    raise(UPDATE_CATEGORY, index);
    // Kept as a plain number in text, such as "2", which the dialog reads back through categoryOf
    // when it initializes.
    GameProxy::settings().setParams(GameSettings::SHARED_BOOCKMARKS, std::to_string(index));
}

void BookmarkDialogUI::update(const SharedList<model::BookmarkInfo>& bookmarks) {
    if (!_list) return;
    std::vector<BookmarkListItem> items;
    items.reserve(bookmarks.size());
    // The size is read before the item goes in, so the rows are numbered 0, 1, 2 in the order
    // given.
    for (const auto& each : bookmarks) items.push_back({each, static_cast<int>(items.size())});
    _list->setItems(std::move(items));
    // Brings the rows up to date at once. They learn the edit state from the event that follows,
    // and a row made after it would not hear it.
    _list->validate();
    dispatch(ManagerStream::MAIL_EDIT_MODE_TOGGLE,
             {.editState = _editState, .tween = false, .typeIndex = TYPE_BOOKMARK});
    showPlug(bookmarks.empty());
}

// The plug is made on the first empty list and kept from then on, hidden while there are rows.
// Until that first time there is nothing to hide or place.
void BookmarkDialogUI::showPlug(bool show) {
    _separator->setVisible(!show);
    if (show && !_plug) {
        _plug = add<EmptyListPlug>(Language::mailDialog::noBookmarks(), GuiConstants::EMPTY_BOOKMARK());
    }
    if (!_plug) return;
    _plug->setVisible(show);
    place(_plug).centerIn(Rect(0, _list->y(), _width, _list->height()));
}

// The dialog

void BookmarkDialog::initialize() {
    drawImageBackground();
    _category = bookmark::categoryOf(GameProxy::settings().getParams(GameSettings::SHARED_BOOCKMARKS).value_or(""));
    // The category is read at each call, but the listeners and children are added only once; a
    // second pass would double them.
    if (_built) return;
    _built = true;

    listen(ManagerStream::USER_BOOKMARK_ADD, &BookmarkDialog::onBookmarksChanged);
    listen(ManagerStream::USER_BOOKMARK_UPDATE, &BookmarkDialog::onBookmarksChanged);
    listen(ManagerStream::USER_BOOKMARK_REMOVE, &BookmarkDialog::onBookmarksChanged);
    hideResources();

    _editButton = add<GreenRegularButton>(Language::mailDialogMobile::btnChange());
    _editButton->setName("bookmarkEditMode");
    _editButton->setWidth(EDIT_BUTTON_WIDTH);
    _editButton->setLabelStyle(TextStyle::white(32));
    listen(_editButton, Events::TRIGGERED, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        toggleEditState(true);
    });

    // Starts at VIEW_Y and takes the rest of the content's height, which keeps the top strip free
    // for the edit button.
    _view = addAt(make<BookmarkDialogUI>(contentWidth(), contentHeight() - VIEW_Y), {0, VIEW_Y});
    _view->initialize(_category);
    listen(_view, BookmarkDialogUI::BUILT, &BookmarkDialog::redraw);
    listen(_view, BookmarkDialogUI::UPDATE_CATEGORY, &BookmarkDialog::onCategory);
    listen(_view, LOOCK_AT_CLICK, &BookmarkDialog::onLookAt);
    listen(_view, EDIT_CLICK, &BookmarkDialog::onEdit);
    listen(_view, REMOVE_CLICK, &BookmarkDialog::onRemove);
    _bookmarks = UserProxy::listBookmark();
    setCaption(Language::bookmarkDialog::bookmarkDialogName());
}

void BookmarkDialog::visualize() {
    place(_editButton).alignRight(contentArea(), 20).y(EDIT_BUTTON_Y);
    redraw();
}

void BookmarkDialog::header_validatedHandler() {
    if (auto* bank = header().bankPanel()) bank->setVisible(false);
}

// Filters the whole set anew each time, so a change of category needs no fresh query. The city's
// position goes in because the rows are ordered by their distance from it.
void BookmarkDialog::redraw() {
    if (!_view->list()) return;
    const auto shown = bookmark::shown(_bookmarks, _category, CityProxy::position());
    _editButton->setEnabled(!shown.empty());
    // An empty list disables the edit button, so edit mode has to end here or the player could not
    // leave it. It comes before the update, which broadcasts the view's copy of the state again.
    if (shown.empty() && _editState) toggleEditState(false);
    _view->update(shown);
}

void BookmarkDialog::toggleEditState(bool tween) {
    using namespace Language::mailDialogMobile;
    _editState = !_editState;
    _editButton->setLabel(_editState ? btnDone() : btnChange());
    // The view keeps the state for its later updates; the dispatch below tells the rows that are
    // already there.
    _view->setEditState(_editState);
    dispatch(ManagerStream::MAIL_EDIT_MODE_TOGGLE,
             {.editState = _editState, .tween = tween, .typeIndex = BookmarkDialogUI::TYPE_BOOKMARK});
}

void BookmarkDialog::onBookmarksChanged() {
    _bookmarks = UserProxy::listBookmark();
    redraw();
}

void BookmarkDialog::onCategory(int category) {
    _category = category;
    // A new category starts from its first page, whatever page was stored for the one before.
    GameProxy::settings().setParams(GameSettings::SHARED_BOOCKMARKS_PAGE, "1");
    redraw();
}

void BookmarkDialog::onLookAt(const BookmarkLookAt& request) {
    if (!request.info) return;
    // An empty type means only to look: the map moves to the place and the dialog closes. Any
    // other type is a march, which also needs the location that the row made.
    if (request.type.empty()) {
        const Point position(request.info->locationX, request.info->locationY);
        goToPosition(position, GoTo::BY_SCREEN);
        PanelManager::closeNewGuiByInstance(*this, false);
        return;
    }
    const auto type = MARCH_TYPES.find(request.type);
    if (type == MARCH_TYPES.end() || !request.location) return;
    marchTo(request.location, type->second, MarchSource::BOOKMARK);
}

void BookmarkDialog::onEdit(const std::shared_ptr<model::BookmarkInfo>& info) {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    PanelManager::open(Panels::ADD_BOOKMARK_DIALOG, AddBookmarkDialogData{.info = info});
}

void BookmarkDialog::onRemove(const std::shared_ptr<model::BookmarkInfo>& info) {
    if (!info) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Only the key is sent and the list stays as it is; the row goes when USER_BOOKMARK_REMOVE
    // comes back and the bookmarks are read again.
    dispatch(UserActionStream::REMOVE_BOOKMARK, {.key = info->key});
}

} // namespace qm
