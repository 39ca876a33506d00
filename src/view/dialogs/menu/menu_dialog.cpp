/*
 * Lays the menu's entries out as a scrolling grid and runs an entry's action when its tile is
 * tapped. A tile knows only its id and raises it; the list uses that id as an index into its
 * entries, so the two must keep the same order. While the tutorial guides to renaming, the list
 * also points at that tile, and hands the arrow back to the bottom panel when it is disposed of.
 */
#include "view/dialogs/menu/menu_dialog.hpp"

#include "game/core/panels/hud.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/quest_guide.hpp"
#include "game/rules/quest_data.hpp"
#include "view/components/tutorial_pointer.hpp"

namespace qm {

namespace {

constexpr int COLUMNS = 4;
constexpr int MARGIN = 24;

// False once the rename dialog is open, so a menu that goes away after that leaves the pointer
// alone.
bool guidesToRename() {
    return TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_RENAME_USER}) &&
           !PanelManager::isOpen(Panels::RENAME_USER_DIALOG);
}

} // namespace

void MenuDialogTile::onCreate() {
    View::onCreate();
    _back = addImage("main_menu_tile_skin");
    place(addImage(_icon)).centerIn(_back);
    place(addImage("border_120x120")).centerIn(_back);
    place(addLabel(_caption, TextStyle::white(25, INK).centered().wrapped(150).limitedTo(2)))
        .below(_back, 5)
        .centerHorizontally(_back);
    onTap(
        this, [this] { raise(SELECT, _id); }, Tap::SHORT);
}

void MenuList::visualize() {
    scrollOnly(Axis::VERTICAL);
    for (int id = 0; id < std::ssize(_entries); ++id) {
        // Ids fill the rows from left to right: id 10 lands in column 2 of row 2, at y = 2 * 229 =
        // 458.
        const Point position(MARGIN + id % COLUMNS * contentWidth() / COLUMNS, id / COLUMNS * MenuDialogTile::HEIGHT);
        _tiles.push_back(addAt(make<MenuDialogTile>(id, _entries[id]), position));
        listen(_tiles.back(), MenuDialogTile::SELECT, [this](int selected) { _entries[selected].action(); });
    }

    updateTutorial();
    listen(ManagerStream::QUEST_UPDATE, &MenuList::updateTutorial);
    listen(PanelEvent::CLOSE_NEW_GUI, [this](const std::string& closed) {
        // updateTutorial closes the quest help itself, so reacting to that closing would start it
        // over again.
        if (closed != Panels::QUEST_HELP_DIALOG) updateTutorial();
    });
}

void MenuList::updateTutorial() {
    if (!guidesToRename()) return;
    const auto& tile = _tiles[MenuEntry::RENAME_PLAYER];
    const Point center = tile->position() + tile->iconArea().center();
    TutorialPointer::showIn(this, center - Point(TutorialPointer::RADIUS, TutorialPointer::RADIUS), 245);
    PanelManager::close(Panels::QUEST_HELP_DIALOG);
}

void MenuList::onDispose() {
    if (guidesToRename()) {
        TutorialPointer::remove();
        GameProxy::questHelp()->updateArrow(Panels::BOTTOM_PANEL);
    }
    Section::onDispose();
}

void MenuDialog::initialize() {
    setCaption(Language::menuDialogMobile::captionMenu());
    drawImageBackground();
    hideResources();

    const auto list = addAt(make<MenuList>(), {0, MENU_ITEMS_CONTAINER_SHIFT});
    list->setContentWidth(contentWidth());
    // The list starts below the top by the shift, so it is shorter by as much and ends where the
    // content does.
    list->setContentHeight(contentHeight() - MENU_ITEMS_CONTAINER_SHIFT);
}

} // namespace qm
