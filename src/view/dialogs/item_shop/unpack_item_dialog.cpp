/*
 * Shows the contents of an opened chest as a grid of tiles under a line that names the chest. The
 * dialog's data gives the chest's id and a map of item ids to counts; tilesOf turns the map into
 * sorted icon and caption pairs, and the list draws each pair with an UnpackItemRenderer. The grid
 * scrolls sideways by whole pages and shrinks when the items fit in one row.
 */
#include "view/dialogs/item_shop/unpack_item_dialog.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/common.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/managers/item/shop_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/kit/list.hpp"
#include "view/widgets/image_frames.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr Size TILE{164, 230};
// Room for four columns and two rows with their gaps: 4 * 164 + 3 * 10 = 686 and 2 * 230 + 10 =
// 470. A change to TILE, GAP or COLUMNS has to be carried over here.
constexpr Size GRID{686, 470};
constexpr int GAP = 10;
constexpr int COLUMNS = 4;

struct UnpackItemData {
    std::string icon;
    std::string caption;
};

class UnpackItemRenderer : public ListItemRenderer {
public:
    void setData(const UnpackItemData& data) {
        _iconImage->setContent(data.icon);
        _captionLabel->setText(data.caption);
    }

private:
    void initialize() override {
        ListItemRenderer::initialize();
        setSize(TILE);
        _iconImage = add<OutlineImage>(OutlineImage::SIZE_120x120);
        place(_iconImage).centerHorizontally(Rect({}, TILE));
        const auto style = TextStyle::narrow(27, INK).centered().wrapped(TILE.width).withLeading(-8).limitedTo(3);
        // The bold style colours the part of the caption that tilesOf puts between b tags, the
        // count and its unit. The caption is cut at three lines, which keeps it inside the tile.
        _captionLabel = add<Label>("", style.withBold(TextStyle::white(27, INK)));
        _captionLabel->setY(142);
    }

    Ref<OutlineImage> _iconImage;
    Ref<Label> _captionLabel;
};

// An id that the item dictionary lacks is dropped without a tile. Sorting works on the items
// alone, so each count is looked up again by id afterwards; at cannot fail there as long as an
// item's own id equals its dictionary key.
std::vector<UnpackItemData> tilesOf(const std::map<int, int>& counts) {
    ShopManager::Items items;
    for (const auto& [id, count] : counts)
        if (const auto& item = DictionaryInfo::items()[id]) items.push_back(item);

    std::vector<UnpackItemData> tiles;
    for (const auto& item : ShopManager::sortItemsBySortId(std::move(items))) {
        const auto count = MathEX::numberToString(counts.at(item->id));
        tiles.push_back({item->iconSource(), fmt::format("{}\n<b>{} {}</b>", item->name(), count,
                                                         Language::common::thingcut(counts.at(item->id)))});
    }
    return tiles;
}

} // namespace

void UnpackItemDialog::template_visualizedHandler() {
    auto& window = *template_();
    window.setTitle(GameUtils::capitalizeFirst(Language::alertDialogCaptions::congrats()));

    const auto band = window.addImage("unpack_description_bg");
    place(band).centerHorizontally(window.area()).y(104);
    const auto text = StringUtils::format(Language::shopItemDialog::unpackDescriptionDD(),
                                          DictionaryInfo::items().orEmpty(data().chestId).name());
    const auto style = TextStyle::of("titles_gold", 31).centered().wrapped(580).withLeading(-10);
    place(window.addLabel(text, style)).centerIn(band).movedBy(0, -5);

    const auto grid = window.add<List<UnpackItemData>>();
    grid->setRenderer<UnpackItemRenderer>();
    grid->setItems(tilesOf(data().list));
    grid->setLayout(ItemLayout::tiledRows(GAP, GAP).withItemSize(TILE).paged());
    grid->scrollOnly(Axis::HORIZONTAL);
    grid->setSnapToPages(true);
    grid->setSelectable(false);

    // A single row stands in the middle.
    const int count = grid->length();
    // Three items give 3 * 174 - 10 = 512 by 230, the last gap being taken off. Five or more, and
    // an empty list, get the full grid.
    grid->setSize(count > 0 && count <= COLUMNS ? Size(count * (TILE.width + GAP) - GAP, TILE.height) : GRID);
    // Vertical centring uses the full grid's area below the band, not the list's own height, so a
    // single row sits midway in the space of two.
    place(grid).centerHorizontally(window.area()).centerVertically(Rect({0, band->bottom() + GAP}, GRID));
}

} // namespace qm
