/*
 * Shows the news as a horizontal strip of tiles with a reading pane below. Selecting a tile runs
 * showSelected, which fills the title, text and picture and reports an unread item as read. The
 * read marks follow GameProxy's list instead: when GAME_NEWS_UPDATE arrives, updateMarks compares
 * the tiles with it. The strip, title band and reader are built in that order, since each is
 * positioned from the one above.
 */
#include "view/dialogs/news/news_dialog.hpp"

#include "game/core/events/game.hpp"
#include "game/language/game_news.hpp"
#include "game/language/game_news_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

namespace {

constexpr std::size_t MIN_TILES = 4;
constexpr int STRIP_MARGIN = 12;
constexpr int TEXT_MARGIN = 25;

bool isRead(int id) {
    return contains(GameProxy::newsReadId(), id);
}

} // namespace

void NewsImage::onCreate() {
    View::onCreate();
    const auto back = addImage("news_image_bg");
    _picture = addPictureIn({}, back, 12);
    // Added after the picture so that the outline lies over its edges.
    place(addImage("news_image_outline")).centerIn(back);
}

void NewsImage::setUrl(const std::string& url) {
    // Selecting news with the same picture again does not set the address a second time.
    if (url != _picture->url()) _picture->setUrl(url);
}

void NewsTab::visualize() {
    addStrip();
    _titleBand = addImage("news_title_bg");
    place(_titleBand).below(_strip, 10);
    _title = addLabel(
        {}, TextStyle::of("titles_gold", 33).centered().wrapped(_size.width - 2 * TEXT_MARGIN).withLeading(-10));
    addReader();

    listen(_strip, Events::CHANGE, &NewsTab::showSelected);
    listen(ManagerStream::GAME_NEWS_UPDATE, &NewsTab::updateMarks);
    // The CHANGE listener is already attached, so this first selection also fills the reader. The
    // strip is padded to at least four tiles, so front() is valid even without news; its id is
    // then -1 and nothing is selected.
    if (_strip->items().front().id > 0) _strip->setSelectedIndex(0);
}

void NewsTab::addStrip() {
    std::vector<NewsData> tiles;
    for (const int id : DictionaryInfo::listNews()) tiles.push_back({id, isRead(id)});
    // Reversing comes before padding so that the blanks end up last: ids 3, 5 become 5, 3, -1, -1.
    std::ranges::reverse(tiles);
    tiles.resize(std::max(tiles.size(), MIN_TILES));

    _strip = addAt(make<List<NewsData>>(), {STRIP_MARGIN, 0});
    _strip->setSize(_size.width - 2 * STRIP_MARGIN, NewsTileItemRenderer::SIDE);
    _strip->setLayout(ItemLayout::horizontal(8));
    _strip->scrollOnly(Axis::HORIZONTAL);
    _strip->setRenderer<NewsTileItemRenderer>();
    _strip->setItems(std::move(tiles));
}

void NewsTab::addReader() {
    _reader = addAt(make<ViewOf<ScrollContainer>>(), {0, _titleBand->bottom()});
    _reader->setSize(_size.width, _size.height - _reader->y());
    _reader->scrollOnly(Axis::VERTICAL);

    _picture = _reader->add<NewsImage>();
    place(_picture).centerHorizontally(Rect({}, _size)).y(10);
    _text = _reader->addLabel({}, TextStyle::narrow(33, INK).justified().wrapped(_size.width - 2 * TEXT_MARGIN),
                              {TEXT_MARGIN, _picture->bottom() + 10});
}

void NewsTab::showSelected() {
    SoundData::playSound("main_click");
    // With no selection the id is -1, and the method returns before asking for a picture or
    // reporting a read.
    const int id = _strip->selectedItem() ? _strip->selectedItem()->id : -1;

    _title->setText(Language::gameNewsMobile::caption(id));
    place(_title).centerIn(_titleBand);
    _text->setText(Language::gameNewsMobile::description(id));
    _reader->setVisible(!_text->text().empty());
    // Any scrolling still under way is stopped first, so it cannot carry the new text away from
    // the top.
    _reader->stopScrolling();
    _reader->scrollTo({});
    if (id < 0) return;

    _picture->setUrl(GuiConstants::getNewsPreview(id));
    if (!isRead(id)) dispatch(UserActionStream::NEWS_READ, {id});
}

void NewsTab::updateMarks() {
    for (int index = 0; index < _strip->length(); ++index) {
        const NewsData tile = *_strip->itemAt(index);
        // Only tiles whose state differs are replaced, so flipping the flag gives the current
        // state: tile 7 stored as unread, with 7 now in the read list, becomes {7, true}. Blanks
        // are skipped.
        if (tile.id > 0 && tile.isRead != isRead(tile.id)) _strip->setItemAt(index, {tile.id, !tile.isRead});
    }
}

void NewsDialog::initialize() {
    setCaption(GameUtils::capitalizeFirst(Language::gameNews::news()));
    drawImageBackground();
    constexpr int TOP = GuiConstants::SECTION_Y_IPHONEV;
    // The tab starts TOP below the dialog's top, so its height is reduced by the same amount.
    addAt(make<NewsTab>(Size(contentWidth(), contentHeight() - TOP)), {0, TOP});
}

} // namespace qm
