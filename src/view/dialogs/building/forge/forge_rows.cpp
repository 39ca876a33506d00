#include "view/dialogs/building/forge/forge_rows.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"

#include <numbers>

namespace qm {

namespace {

constexpr Point PICTURE_CENTER{100, 82};
constexpr double SQUARE = 118;
constexpr double TEXT_X = 178;
constexpr double STRIP_DROP = 40;
/// The recipe list and the inventory cut their descriptions apart.
constexpr int RECIPE_CUT = 1;
constexpr int INVENTORY_CUT = 5;

} // namespace

void ForgeItemRow::initialize() {
    ListItemRenderer::initialize();
    _parts = add<View>();
    _separator = _parts->addImage("resource_helper_separator");
    _separator->setWidth(WIDTH - 24);
    _separator->setX(12);

    const auto back = _parts->addImage("recipe_item_back_border");
    place(back).centerHorizontally(Rect(PICTURE_CENTER.x, 0, 0, 0)).centerVertically(Rect(0, PICTURE_CENTER.y, 0, 0));
    _square = _parts->addAt(make<Quad>(SQUARE, SQUARE), {PICTURE_CENTER.x - SQUARE / 2, PICTURE_CENTER.y - SQUARE / 2});
    place(_parts->addImage("recipe_item_back_line_square")).centerIn(back);
    _picture = _parts->addPicture({}, PICTURE_CENTER, {.alphaEffect = false});
    place(_parts->addImage("outline_120_120_cn")).centerIn(back);

    _strip = _parts->addAt(make<Quad>(117, 37, BLACK), {PICTURE_CENTER.x - 58.5, PICTURE_CENTER.y + STRIP_DROP - 18.5});
    _strip->setAlpha(0.6);
    _count = _parts->addLabel({}, TextStyle::white(26).rightAligned().boxed(105));
    place(_count).x(_strip->x() + 4).centerVertically(_strip);
    _progress = _parts->addImage("craft_progress");
    place(_progress).centerIn(_strip);

    _name = _parts->addAt(make<MeasurableLabel>(std::string(), TextStyle::white(36, INK).boxed(450)), {TEXT_X, 11});
    _class = _parts->addLabel({}, TextStyle::narrow(30, INK));
    _description =
        _parts->addLabel({}, TextStyle::narrow(28, INK).wrapped(528).limitedTo(2).withLeading(-4), {TEXT_X, 61});

    const auto arrow = _parts->addImage("ico_back_btn");
    arrow->setPivot(arrow->width() / 2, arrow->height() / 2);
    arrow->setRotation(std::numbers::pi);
    arrow->setPosition({750 - arrow->width() / 2, 49.05 + arrow->height() / 2});
}

void ForgeItemRow::show(const ForgeRowSource& source) {
    _separator->setVisible(index() != 0);
    if (!source.caption.empty()) _name->setText(source.caption);
    _class->setText(" (" + Language::craftDialog::captionChangeTypeOne(source.classId) + ")");
    place(_class).x(_name->x() + _name->textWidth()).alignBottom(*_name, 2);
    _description->setText(source.description);
    if (_picture->url() != source.picture) _picture->setUrl(source.picture);
    _square->setColor(ArmorData::getArmorTextColor(source.classId));

    _count->setText("x" + MathEX::numberToString(source.count, false));
    _count->setVisible(source.count > 0);
    _progress->setVisible(source.progressed);
    _strip->setVisible(source.count > 0 || source.progressed);
    invalidate();
}

void RecipeTile::setData(const RecipeRowData& row) {
    if (!row.armorData) return;
    const ArmorData& record = *row.armorData;
    show({.classId = record.classId(),
          .picture = record.iconSmallSource(),
          .caption = record.caption(),
          .description = ForgeRules::cutDescription(record.description(), RECIPE_CUT),
          .count = HelperUserInfo::getArmorCount(record.id),
          .progressed = row.isProgressed});
}

void InventoryTile::setData(const InventoryRowData& row) {
    if (row.armor) {
        const ArmorData& record = DictionaryInfo::armors().orEmpty(row.armor->id);
        return show({.classId = record.classId(),
                     .picture = record.iconSmallSource(),
                     .caption = record.caption(),
                     .description = ForgeRules::cutDescription(record.description(), INVENTORY_CUT),
                     .count = HelperUserInfo::getArmorCount(record.id)});
    }
    const MaterialData& record = DictionaryInfo::materials().orEmpty(row.material.id);
    show({.classId = row.material.classId,
          .picture = record.iconSource(),
          .caption = record.caption(),
          .description = ForgeRules::cutDescription(record.description(), INVENTORY_CUT),
          .count = row.material.count});
}

} // namespace qm
