/*
 * Draws the strip's tiles and fills the class filter. A record passes from CombineListRender
 * through CombineTile to CombineTileUI, which stores it and redraws. The mark of the chosen tile
 * takes another way: each tile listens to ManagerStream::SELECT_TILE and compares the announcement
 * with its own record.
 */
#include "view/dialogs/building/forge/combine_widgets.hpp"

#include "game/core/game_constants.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"

namespace qm {

namespace {

constexpr int CLASSES = 5;
constexpr double TILE = 120;

} // namespace

void CombineTileUI::onCreate() {
    TexturizedSprite::onCreate();
    listen(ManagerStream::SELECT_TILE, &CombineTileUI::onSelect);
}

void CombineTileUI::visualize() {
    const auto plate = addImage("RecipieIcon120X1202", {4, 4});
    _selected = addImage("selected");
    // The five backs lie on one spot and redraw() shows the one of the tile's class; a class
    // outside 1 to 5 shows none.
    for (int grade = 1; grade <= CLASSES; ++grade) {
        const auto back = addImage("backRed1202000" + std::to_string(grade));
        place(back).centerIn(plate);
        _classBacks.push_back(back);
    }
    // The picture is aligned by its top left corner, so it is moved by half its side, 60 pixels,
    // to sit in the plate's middle.
    _icon = addPicture({}, plate->bounds().center() - Point(TILE / 2, TILE / 2),
                       {.align = ImageURL::ALIGN_TOP_LEFT, .alphaEffect = false});
    _front = addImage("I120front");
    place(_front).centerIn(plate);
    const auto counter = addImage("itemCounter");
    place(counter).alignRight(plate, 6).alignBottom(plate, 6);
    // A figure, so that the label is a line high when it is centred on the counter.
    _count = addLabel("x0", TextStyle::white(24).rightAligned().boxed(counter->width() - 10));
    place(_count).x(counter->x() + 4).centerVertically(counter, -1);
    _name = addLabel({}, TextStyle::narrow(24, INK).centered().boxed(CombineListRender::SIDE));
    place(_name).below(plate, 2);
    redraw();
}

void CombineTileUI::setData(const CombineTileInfo& info) {
    _info = info;
    redraw();
}

void CombineTileUI::redraw() {
    // Before the build _selected is null; the record then waits in _info for the redraw that ends
    // visualize().
    if (!_info || !_selected) return;
    const CombineTileInfo& info = *_info;
    // Both parts have to match, since one material has a separate tile for each class. Comparing
    // with the stored announcement also keeps the mark right when a tile is given another record.
    _selected->setVisible(info.id == _announced.id && info.classId == _announced.classId);
    for (int grade = 1; grade <= CLASSES; ++grade) _classBacks[grade - 1]->setVisible(grade == info.classId);
    _count->setText("x" + std::to_string(info.count));
    const MaterialData& record = DictionaryInfo::materials().orEmpty(info.id);
    _name->setText(record.caption());
    // Another class of the same material keeps the picture that has loaded.
    if (_iconId != info.id) {
        _iconId = info.id;
        _icon->setUrl(record.iconMobile120Source());
    }
}

void CombineTileUI::onSelect(const std::optional<CombineChoice>& choice) {
    // No choice becomes a pair of -1, so that the comparison in redraw() needs no case of its own.
    _announced = choice ? *choice : CombineChoice{-1, -1};
    redraw();
}

void CombineTile::onCreate() {
    Sprite::onCreate();
    _ui = add<CombineTileUI>();
}

void CombineListRender::initialize() {
    ListItemRenderer::initialize();
    _tile = add<CombineTile>();
}

void CombineListRender::setData(const CombineTileInfo& info) {
    _tile->setData(info);
    invalidate();
}

void CombineComboBox::addClasses() {
    const auto& ids = GameConstants::RECIPIES_LIST;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        // The last argument is true for the final id alone: with six ids, at index 5.
        addItem(Language::craftDialog::captionChangeType(ids[index]), ids[index], {}, index + 1 == ids.size());
    }
    updateBackground();
}

} // namespace qm
