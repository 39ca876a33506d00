/*
 * Builds the column that shows who led a march. leaderOf() decides between wall, marshal and
 * neither, and both the caption and the picture follow that one decision, so they agree.
 * buildLeader() works downwards from the given y and returns the lowest edge, from which a caller
 * can go on. For a marshal it also adds a level badge, an experience bar for the lower types and
 * three armour slots, which are stacked last because their heights depend on the boost lines drawn
 * in them.
 */
#include "view/dialogs/report/section/march_block.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/army.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/rules/marshal_data.hpp"
#include "view/components/marshal_units.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr Color STRIP_TEXT = 0xFCEFCC;
constexpr Color SLOT_TITLE = 0xC69946;
constexpr double FRAME_GAP = 6;
constexpr double BAR_HEIGHT = 30;
constexpr double SQUARE_PICTURE = 150;
constexpr int WEAPON = 1;
constexpr int BODY = 2;
constexpr int HELMET = 3;

// Hidden children do not count, and the back's height is the least a block takes. A block at y 300
// whose lowest visible child stands at 90 with a height of 25 ends at 300 + 115 = 415, provided
// the back is no taller than 115.
double bottomOf(const MarshalArmorBlock& block) {
    double bottom = MarshalArmorBlock::BACK_HEIGHT;
    for (const auto& child : block.children()) {
        if (child->visible()) bottom = std::max(bottom, child->y() + child->height());
    }
    return block.y() + bottom;
}

} // namespace

MarchLeader MarchBlock::leaderOf(const model::MarchBattleObject& march) {
    // The wall comes first: a march with both a wall bonus and a marshal shows the wall.
    if (march.fortpostDefence() > 0) return MarchLeader::WALL;
    return march.marshalId() > 0 ? MarchLeader::MARSHAL : MarchLeader::NONE;
}

std::string MarchBlock::illustrationOf(int result, int typeLocationLeft, bool isBotAttacker) {
    const bool city = typeLocationLeft == LocationData::TYPE_CITY;
    // Result 1 is a victory unless the left place is a city, and result 2 is one only if it is. So
    // 2 with a city gives victory, 2 elsewhere gives defeat, and -1, for no report, gives defeat.
    bool won = (result == 1 && !city) || (result == 2 && city);
    // Replaces the answer above whatever the place: with a bot attacking, anything but 1 is a
    // victory, -1 included.
    if (isBotAttacker) won = result != 1;
    return std::string(won ? GuiConstants::ILLUSTRATION_VICTORY() : GuiConstants::ILLUSTRATION_DEFEAT());
}

double MarchBlock::experienceFill(int xp, int need) {
    // Keeps a zero need out of the division. Otherwise 150 of 400 gives 0.375, and 500 of 400 is
    // held at 1.
    if (need <= 0) return 1;
    return std::clamp(static_cast<double>(xp) / need, 0.0, 1.0);
}

std::string MarchBlock::experienceText(int xp, int need) {
    std::string text = Language::common::hintXP() + Language::common::doubleDot() + " " + MathEX::numberToString(xp);
    if (need > 0) text += "/" + MathEX::numberToString(need);
    return text;
}

int MarchBlock::experienceNeed(int level) {
    // Level 20 and above, like a level the table lacks, gives 0, which experienceFill() turns into
    // a full bar and experienceText() into a figure without a slash.
    if (level >= TOP_LEVEL) return 0;
    const auto& levels = DictionaryInfo::marshalLevels();
    const auto found = levels.find(level);
    return found == levels.end() ? 0 : found->second;
}

int MarchBlock::result() const {
    return _mail ? _mail->result : -1;
}

// Null for an id outside 1 to 3, and for a known id as long as no marshal column has been built.
MarshalArmorBlock* MarchBlock::slot(int protectionId) const {
    switch (protectionId) {
    case WEAPON: return _weapon.get();
    case BODY: return _body.get();
    case HELMET: return _helmet.get();
    default: return nullptr;
    }
}

std::string MarchBlock::leaderCaption() const {
    const auto* place = MailCaptions::placeOf(_info.get());
    switch (leaderOf(*_march)) {
    case MarchLeader::WALL:
        return Language::captionValue(Language::battleReportDialog::defenceBonusLabel(),
                                      "+" + Language::percentOf(_march->fortpostDefence()));
    case MarchLeader::MARSHAL: {
        const auto record = DictionaryInfo::marshal()[_march->marshalId()];
        return record ? record->name() : std::string();
    }
    case MarchLeader::NONE:
        // The city's own name goes before the bot army's caption, and the general place name comes
        // last. `place` may be null; the last case then uses type 0.
        if (place && place->type == LocationData::TYPE_CITY) return place->name;
        if (_isBotAttacker) return Language::battleReportDialog::detritArmy();
        return MailCaptions::locationFullName(place ? place->type : 0, _mail ? _mail->eventType : -1);
    }
    return {};
}

double MarchBlock::buildLeader(double x, double y) {
    const auto strip = addSliced("march_info_title_bg", {x, y, WIDTH, STRIP_HEIGHT});
    _leaderName =
        addLabel(leaderCaption(), TextStyle::white(28, STRIP_TEXT).centered().boxed(WIDTH - 12).atMost(WIDTH - 12));
    _leaderName->setName("leaderName");
    place(_leaderName).x(x + 6).centerVertically(*strip);
    double bottom = y + STRIP_HEIGHT + FRAME_GAP;
    const MarchLeader leader = leaderOf(*_march);
    // A march without a leader ends here, so its experience bar and slots stay null.
    if (leader == MarchLeader::NONE) {
        const Rect frame(x + (WIDTH - TALL_WIDTH) / 2, bottom, TALL_WIDTH, TALL_HEIGHT);
        addSliced("armor_icon_container_back", frame);
        _portrait = addPictureIn(illustrationOf(result(), _typeLocationLeft, _isBotAttacker), frame, 12);
        return frame.bottom();
    }
    // The square is centred in the column: (350 - 180) / 2 = 85 from x.
    const Rect frame(x + (WIDTH - SQUARE) / 2, bottom, SQUARE, SQUARE);
    addSliced("armor_icon_container_back", frame);
    if (leader == MarchLeader::WALL) {
        const auto wall = [] {
            // Takes the first wall in the table's order; with none, the picture path is empty.
            for (const auto& [id, building] : DictionaryInfo::buildings())
                if (building && building->type == BuildingData::TYPE_WALL) return building->iconSource();
            return std::string();
        }();
        _portrait = addPictureIn(wall, frame, (SQUARE - SQUARE_PICTURE) / 2);
        return frame.bottom();
    }

    const auto record = DictionaryInfo::marshal()[_march->marshalId()];
    _portrait = addPictureIn(record ? record->mainFaceSource() : std::string(), frame, (SQUARE - SQUARE_PICTURE) / 2);
    _portrait->setName("marshalPortrait");
    onTap(_portrait, &MarchBlock::openMarshal, Tap::INSIDE);
    auto level = add<LevelTileComponent>();
    level->value->setText(std::to_string(_march->marshalLevel()));
    // Half the badge's width is taken off, so it straddles the frame's right edge.
    level->setPosition({frame.right() - level->width() / 2, frame.y - 4});
    bottom = frame.bottom();
    // Where the slots start without a bar. With one they start at 6 + 50 = 56 below the picture
    // instead of 52.
    double slotsTop = bottom + 52;
    if (_march->marshalId() <= LAST_TYPE_WITH_EXPERIENCE) {
        _experience = add<LabeledProgressBar>(guiTexture("time_progress_back"), guiTexture("progress_small_green_ccc"));
        _experience->setSize({WIDTH, BAR_HEIGHT});
        _experience->setPadding({.top = 3.55, .right = 3.25, .bottom = 3.55, .left = 3.25});
        _experience->setTextFormat(TextStyle::narrow(24, 0xFCEED3).centered());
        const int need = experienceNeed(_march->marshalLevel());
        _experience->update(experienceFill(_march->marshalXP(), need), experienceText(_march->marshalXP(), need), 1,
                            true);
        _experience->setPosition({x, bottom + FRAME_GAP});
        slotsTop = _experience->y() + 50;
    }

    // Titles count from 0 and protection ids from 1, so the helmet, id 3, takes entry 2, the body
    // entry 1 and the weapon entry 0.
    const auto slotTitle = [](int entry) { return Language::craftDialog::radioType(entry); };
    const auto empty = Language::craftDialog::emptyAmmunition();
    _helmet = add<MarshalArmorBlock>(slotTitle(2), empty, true);
    _body = add<MarshalArmorBlock>(slotTitle(1), empty, true);
    _weapon = add<MarshalArmorBlock>(slotTitle(0), empty, true);
    for (const auto& block : {_helmet, _body, _weapon}) {
        block->setCaptionColor(SLOT_TITLE);
        block->setX(x);
    }
    if (_march->armors()) {
        for (const auto& [protection, armorId] : *_march->armors()) {
            const auto armor = DictionaryInfo::armors()[armorId];
            MarshalArmorBlock* block = slot(protection);
            // An armour missing from the dictionary, or an id without a slot, is passed over, and
            // the slot keeps its empty text.
            if (!armor || !block) continue;
            block->setCaptionText(armor->caption());
            block->setCaptionColor(ArmorData::getArmorTextColor(armor->classId()));
            // Hidden, the empty text also drops out of bottomOf().
            if (block->empty()) block->empty()->setVisible(false);
            double lineY = MarshalArmorBlock::BACK_HEIGHT;
            for (const BoostDataObject& boost : armor->classData.boosts) {
                auto line = block->add<MarshalArmorBlockCaption>(armor, boost);
                line->setY(lineY);
                // Rounded down so that lines start on whole units: a line at 60 with a height of
                // 21.5 puts the next at floor(85.5) = 85.
                lineY = std::floor(lineY + line->height() + 4);
                ++_boostLines;
            }
        }
    }
    // Done after all boost lines are in, and in this order, because each slot's y comes from the
    // finished bottom of the one above.
    _helmet->setY(slotsTop);
    _body->setY(bottomOf(*_helmet));
    _weapon->setY(bottomOf(*_body));
    return bottomOf(*_weapon);
}

void MarchBlock::openMarshal() {
    SelectMarshalDialogData card{.id = _march->marshalId(), .level = _march->marshalLevel(), .xp = _march->marshalXP()};
    // A march without armours opens the card with an empty map.
    card.armors = _march->armors().value_or(std::map<int, int>());
    PanelManager::open(Panels::SELECT_MARSHAL_DIALOG, std::move(card), {.isFromQueue = _cardsFromQueue});
}

} // namespace qm
