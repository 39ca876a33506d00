#include "view/components/award_row.hpp"

#include "game/content/file_list.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/managers/item/shop_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/unit_data.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

std::vector<Award> awardsOf(const PresentData& present, AwardIcons icons) {
    namespace words = Language::common;
    const bool mini = icons == AwardIcons::MINI;
    std::vector<Award> awards;
    const auto add = [&](double count, const std::string& unit, std::string name, std::string icon) {
        awards.push_back({Language::countOf(MathEX::numberToString(count), unit), std::move(name), std::move(icon)});
    };

    // Crystals and experience are amounts that their name above says what of, not pieces ("Kristalle 10 Stück"): the
    // number stands alone.
    if (present.money() > 0)
        add(present.money(), {}, words::realMoney(), mini ? FileList::miniIconMoney() : FileList::bigIconMoney());
    if (present.xp() > 0) add(present.xp(), {}, words::hintXP(), FileList::miniIconXp());

    ShopManager::Items items;
    for (const auto& [id, count] : present.listItem()) {
        if (auto item = DictionaryInfo::items()[id]) items.push_back(std::move(item));
    }
    for (const auto& item : ShopManager::sortItemsBySortId(std::move(items))) {
        add(present.listItem().at(item->id), words::thingcut(present.listItem().at(item->id)), item->name(),
            mini ? item->miniIconSource() : item->iconSource());
    }
    for (const auto& [id, amount] : present.listResource()) {
        add(amount, words::shortcut(), GameUtils::getResourceName(id),
            mini ? GameUtils::getResourceMiniIcon(id) : GameUtils::getResourceIcon(id));
    }
    for (const auto& [id, count] : present.listUnit()) {
        if (const auto unit = DictionaryInfo::units()[id])
            add(count, words::shortcut(), unit->name(), mini ? unit->miniIconSource() : unit->iconSource());
    }
    for (const auto& [id, count] : present.listMaterial()) {
        if (const auto material = DictionaryInfo::materials()[id]) {
            add(count, words::thingcut(count), material->caption(), material->iconMobile120Source());
        }
    }
    return awards;
}

void AwardTile::onCreate() {
    View::onCreate();
    const auto frame = addStretched("outline_150_150_back", {0, 0, WIDTH, WIDTH});
    // At its own size: the awards' icons are drawn for the frame.
    addPicture(_award.icon, frame->bounds().center());

    const auto name =
        addLabel(_award.name, TextStyle::narrow(24, _textColor).centered().wrapped(WIDTH).withLeading(-6).limitedTo(2));
    // A name breaks between its words; a word longer than the tile is drawn smaller until it fits, down to the
    // smallest that is read.
    if (const double widest = name->textSize().width; widest > WIDTH) {
        const double size = name->style().size;
        name->setStyle(name->style().sized(std::max(size * FittedLabel::SMALLEST_SCALE, size * WIDTH / widest)));
    }
    place(name).below(frame);
    place(addLabel(_award.amount, TextStyle::white(26, _textColor).centered().wrapped(WIDTH))).below(name);
}

int AwardRow::firstTileX(int width, int tiles, Start start) {
    // Integer division cuts toward zero, as the halves of an odd width and of a row wider than the width are cut.
    if (start == Start::POP_UP) return (width - tiles * STEP) / 2 - BETWEEN_TILES;
    return (width - (tiles * STEP - BETWEEN_TILES)) / 2;
}

void AwardRow::onCreate() {
    View::onCreate();
    int x = firstTileX(_width, static_cast<int>(_awards.size()), _start);
    for (const auto& award : _awards) {
        addAt(make<AwardTile>(award, _textColor), {x, 0});
        x += STEP;
    }
}

} // namespace qm
