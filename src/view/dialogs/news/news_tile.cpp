/*
 * Draws one news tile and switches its parts by two things: whether its id is above zero and
 * whether it is selected. The list may hand a tile new data at any time, so setData sets every
 * part that depends on the data again.
 */
#include "view/dialogs/news/news_tile.hpp"

#include "view/graphics/gui_constants.hpp"

namespace qm {

void NewsTileItemRenderer::initialize() {
    setSize(SIDE, SIDE);
    _background = addImage("news_tile_empty_bg");
    _icon = addPictureIn({}, _background, 12);
    _outline = addImage("outline_156_156");
    place(_outline).centerIn(_background);
    _mark = addImage("news_read_mark");
    place(_mark).alignRight(_background).alignTop(_background);
}

// The new id is stored before isEmpty is asked, so the test judges the new data. An unchanged id,
// as when only the read flag flips, keeps the icon it has.
void NewsTileItemRenderer::setData(const NewsData& news) {
    // An empty slot keeps its plain ground: it has no picture to ask for.
    if (std::exchange(_id, news.id) != news.id && !isEmpty()) _icon->setUrl(GuiConstants::getNewsSmallIcon(_id));
    _icon->setVisible(!isEmpty());
    setName("news_" + std::to_string(_id));
    _outline->setVisible(!isEmpty());
    _mark->setVisible(!isEmpty() && !news.isRead);
    showBackground();
}

void NewsTileItemRenderer::setSelected(bool selected) {
    ListItemRenderer::setSelected(selected);
    // Selection may be set before initialize has made the background.
    if (_background) showBackground();
}

void NewsTileItemRenderer::trigger() {
    if (!isEmpty()) ListItemRenderer::trigger();
}

void NewsTileItemRenderer::showBackground() {
    // Empty is tested before selected, so a blank tile never takes the selected look.
    _background->setTexture(guiTexture(isEmpty()      ? "news_tile_empty_bg"
                                       : isSelected() ? "news_tile_selected_bg"
                                                      : "news_tile_bg"));
}

} // namespace qm
