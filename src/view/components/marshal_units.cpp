/*
 * Draws a marshal together with his squad, and the smaller pieces of that view: owner line, armour
 * blocks, boost lines and unit lines. The base component takes one `MarshalSquad` from its
 * subclass in `onCreate`, built either from the player's own data or from a defence record, and
 * `visualize` lays everything out from that snapshot plus the rule dictionaries. The owner line
 * works the same way with its own `MarshalOwner`. Both steps depend on their order, since
 * `visualize` uses labels and data that `onCreate` made. Nothing is read again afterwards, so
 * later changes in the model do not reach a view that is already built.
 */
#include "view/components/marshal_units.hpp"

#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/command_center_allies_info.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/touch.hpp"
#include "view/components/location_links.hpp"
#include "view/components/marshal_card.hpp"
#include "view/widgets/fit_width.hpp"

namespace qm {

namespace {

constexpr Color SLOT_TITLE = 0xC69946;
constexpr Color PLATE_TEXT = 0xFCEFCC;
// The distance between armour blocks while no piece has boosts: 460, 550 and 640 from the top.
// With boosts, `updateArmorsPositions` replaces these places.
constexpr double BLOCK_STEP = 90;
// With the plates at x 20 and 395 this covers 20 to 375 and 395 to 750, inside the owner line's
// width of 768.
constexpr double PLATE_WIDTH = 355;
/// The room of a unit line's name, before its count.
constexpr double NAME_WIDTH = 136;
constexpr Point HEAD_AT{20, 460};
/// Protection ids.
constexpr int WEAPON = 1;
constexpr int BODY = 2;
constexpr int HELMET = 3;

/// The squad's own ids and levels, in the order of its map.
std::vector<MarshalSquad::Group> groupsOf(const UnitGroups& groups) {
    std::vector<MarshalSquad::Group> list;
    for (const auto& [id, group] : groups) {
        // Null groups are dropped here, so the list has no gaps and `addUnits` can place its lines
        // by index alone.
        if (group) list.push_back({.id = group->id, .count = group->count, .level = group->level});
    }
    return list;
}

} // namespace

// `wearArmor` reads the line's height straight after adding it, so the wrapped text has to be
// written here and not at some later step.
void MarshalArmorBlockCaption::onAddedToStage() {
    Sprite::onAddedToStage();
    // A line can enter a stage more than once; the label from the first time is kept.
    if (_label) return;
    _label = add<Label>(ArmorData::boostText(_boostData), TextStyle::narrow(28, INK).wrapped(WIDTH));
    // Raised last, so that a listener can already measure the finished line.
    raise(VALIDTATED);
}

void MarshalArmorBlock::onCreate() {
    TexturizedSprite::onCreate();
    // Applies to the constructor's caption alone: `setCaptionText` writes to the label directly.
    std::ranges::replace(_captionText, '\r', ' ');
    // Has to be made in `onCreate`, because the caption's setters and getter use the label without
    // a null test.
    _caption = add<Label>(_captionText, TextStyle::white(28).centered().boxed(WIDTH));
    _caption->setY(4);
    if (_showEmptyCaption) {
        _empty = add<Label>(_emptyText, TextStyle::narrow(26, 0x7A5A3A).centered().boxed(WIDTH));
        _empty->setY(BACK_HEIGHT + 10);
    }
}

void MarshalArmorBlock::visualize() {
    // Beneath whatever the user has added by now, boost lines too.
    // A dark plate, on which the captions of all five classes read.
    addChildAt(slicedImage("march_info_title_bg"), 0)->setSize({WIDTH, BACK_HEIGHT});
}

// The text is stored even when the block has no label for it, so `emptyText` returns it in either
// case.
void MarshalArmorBlock::setEmptyText(std::string text) {
    _emptyText = std::move(text);
    if (_empty) _empty->setText(_emptyText);
}

void MarshalArmorBlock::setCaptionColor(Color color) {
    // Starts from the current style, so the font, centring and box survive a change of colour.
    _caption->setStyle(_caption->style().colored(color));
}

void MiracleReinforceUnitTile::onAddedToStage() {
    Sprite::onAddedToStage();
    // An unknown unit leaves the line blank. It still takes its full row, since `height` is a
    // constant.
    if (_built || !_unit) return;
    _built = true;
    auto badge = add<LevelTileComponent>();
    badge->value->setText(std::to_string(_level) + (_hasAdditionalLevel ? "+" : ""));
    // A long name shrinks to its room rather than lose its end: the row has none for a second line.
    const auto name = add<Label>(_unit->name() + Language::common::doubleDot(), TextStyle::narrow(31, INK));
    fitWidth(*name, NAME_WIDTH);
    // The style is read back after the fit, so the box is added to the fitted font and not to the
    // original size.
    name->setStyle(name->style().boxed(NAME_WIDTH));
    name->setPosition({52, 2});
    // The name ends at 52 + 136 = 188, and the count's box runs from 190 to 350, so the two never
    // share room.
    const auto count = add<Label>(_count, TextStyle::white(31, INK).aligned(TextAlign::RIGHT).boxed(WIDTH - 190));
    count->setPosition({190, 2});
    onTap(this, [this] {
        PanelManager::open(Panels::UNIT_PARAMS_DIALOG,
                           {.id = _unit->id, .levelMail = _level, .upgrade = false, .hideCount = true});
    });
}

std::string MarshalOwner::nameLineOf(std::string_view tag, std::string_view first, std::string_view last) {
    const std::string name = GameUtils::fullName(first, last);
    // An empty tag stands for an owner without an alliance; both callers pass one in that case.
    return tag.empty() ? name : fmt::format("[{}] {}", tag, name);
}

MarshalOwner MyMarshalInfoTile::readOwner() const {
    const auto alliance = UserProxy::alliance();
    return {.nameLine =
                MarshalOwner::nameLineOf(alliance ? alliance->tag : "", UserProxy::firstName(), UserProxy::lastname()),
            .level = UserProxy::level(),
            .cityName = CityProxy::name(),
            .position = CityProxy::position()};
}

MarshalOwner MarshalInfoTile::readOwner() const {
    MarshalOwner owner;
    // Without a record the tile still builds, with empty names and level 0.
    if (!_defenceInfo) return owner;
    // A record must carry both its user and its `locationDefence`: neither is tested before use.
    const auto& user = *_defenceInfo->user;
    owner.nameLine = MarshalOwner::nameLineOf(user.alliance ? user.alliance->tag : "", user.firstName, user.lastName);
    owner.level = user.userLevel;
    const auto& city = *_defenceInfo->locationDefence;
    owner.cityName = city.name;
    owner.position = {static_cast<double>(city.x), static_cast<double>(city.y)};
    return owner;
}

int MarshalInfoTile::countUnits(const model::DefenceInfo& defenceInfo) {
    return GameUtils::countUnits(defenceInfo.units->listUnits);
}

void MarshalInfoTileBase::onCreate() {
    TexturizedSprite::onCreate();
    // Called here and not in the base constructor, where a virtual call cannot reach the
    // subclass's override.
    _owner = readOwner();
    _background = add<ColoredRectange>(SIZE.width, SIZE.height, SLOT_TITLE);
    _background->setVisible(_selected);
    _marshalLabel = add<Label>(_owner.nameLine, TextStyle::white(31, INK));
    _cityLabel = add<Label>(_owner.cityName, TextStyle::white(28, INK));
    _levelLabel = add<Label>(std::to_string(_owner.level), TextStyle::white(27, 0xD3D8EC).centered().boxed(40));
    _link = add<HyperLinkEX>(_owner.position, TextStyle::white(32, 0x0070D0));
    listen(_link, Events::TOUCH, [this](const TouchEvent& touch, const DisplayEvent& event) {
        if (!isTap(touch, _link, Tap::STILL)) return;
        // The tile may stand in a list that would take the tap too.
        event.stopPropagation();
        goThere();
    });
}

void MarshalInfoTileBase::visualize() {
    // Inserted at the level label's own index, which puts the plate beneath a label that was added
    // earlier, in `onCreate`.
    _levelBackground = addChildAt(addImage("level_bar_cn"), childIndex(_levelLabel));
    _separator = addImage("quest_block_separator", {10, 126});
    separatorTop = addImage("quest_block_separator", {10, 0});
    separatorTop->setVisible(false);
    _marshalLabel->setPosition({30, 5});
    _cityLabel->setPosition({30, 50});
    _link->setPosition({30, 80});
    // The level follows the measured name: a name 200 wide puts the plate at x 250 and the number
    // at 252.
    const double afterName = 30 + _marshalLabel->textSize().width + 20;
    _levelBackground->setPosition({afterName, 5});
    _levelLabel->setPosition({afterName + 2, 10});
    setSelected(_selected);
}

void MarshalInfoTileBase::setSelected(bool selected) {
    // May be called before the background exists; `onCreate` then applies the stored flag.
    _selected = selected;
    if (_background) _background->setVisible(selected);
}

void MarshalInfoTileBase::goThere() {
    goToPosition(_owner.position, GoTo::BY_SCREEN, Closing::ALL_BEFORE);
}

MarshalSquad MyMarshalUnitsComponent::readSquad() const {
    MarshalSquad squad{.marshalId = marshalID, .level = marshalLevel, .xp = marshalXP, .units = groupsOf(listUnits)};
    for (const auto& [slot, piece] : armors) {
        // The slot is the key under which the piece is worn, not the piece's own protection id.
        // `wearArmor` compares the two.
        if (piece) squad.armors.emplace_back(slot, piece->id);
    }
    // If none of the player's marshals has this id, `card.info` keeps its default.
    for (const auto& marshal : UserProxy::listMarshals()) {
        if (marshal->id == marshalID) squad.card.info = marshal;
    }
    return squad;
}

Ref<MarshalInfoTileBase> MyMarshalUnitsComponent::makeOwnerTile() const {
    return make<MyMarshalInfoTile>();
}

MarshalSquad MarshalUnitsComponent::readSquad() const {
    MarshalSquad squad;
    if (!info) return squad;
    // Only a record that lacks its marshal counts as hidden. Having no record at all gives an
    // empty squad that is not hidden.
    squad.hidden = !info->marshal;
    if (const auto& marshal = info->marshal) {
        squad.marshalId = marshal->id;
        squad.level = marshal->level;
        squad.xp = marshal->xp;
        SelectMarshalDialogData::IdsBySlot worn;
        for (const ArmorDataObject& piece : marshal->armors) {
            const auto& record = DictionaryInfo::armors()[piece.armorId];
            // The record names no slot, so it comes from the armour's rules. An armour unknown to
            // them gets 0: it stays in `armors`, where `wearArmor` passes over it, but is kept out
            // of the card's `worn`.
            const int slot = record ? record->protectionId : 0;
            squad.armors.emplace_back(slot, piece.armorId);
            if (slot != 0) worn[slot] = piece.armorId;
        }
        squad.card = {.id = marshal->id, .level = marshal->level, .xp = marshal->xp, .armors = worn};
    }
    // Read outside the marshal's branch, so a hidden marshal still shows his units and their
    // total.
    squad.units = groupsOf(info->units->listUnits);
    return squad;
}

Ref<MarshalInfoTileBase> MarshalUnitsComponent::makeOwnerTile() const {
    return make<MarshalInfoTile>(info);
}

int MarshalUnitsComponentBase::countUnits() const {
    int total = 0;
    // Group counts can be large, and a plain `int` sum that overflows is undefined behaviour.
    for (const auto& group : _squad.units) total = saturatingSum(total, group.count);
    return total;
}

void MarshalUnitsComponentBase::onCreate() {
    TexturizedSprite::onCreate();
    // `countUnits` answers 0 until this has run.
    _squad = readSquad();
    const TextStyle plate = TextStyle::white(28, PLATE_TEXT).centered();
    // Made now but added to the display only in `visualize`, after the plates, so that the plates
    // do not cover the text.
    _nameLabel = make<Label>("", plate);
    _unitsLabel = make<Label>("", plate);
    _clotheScroll = add<Sprite>();
    _scroll = add<Sprite>();
    _scroll->setPosition({400, 215});
    infoTile = makeOwnerTile();
}

void MarshalUnitsComponentBase::visualize() {
    // Null for an id outside the dictionary; the name and the picture's source are then empty
    // strings.
    const auto record = DictionaryInfo::marshal()[_squad.marshalId];

    // Two plates side by side within the page's width.
    const auto namePlate = addSliced("item_count_back", {0, 0, PLATE_WIDTH, 0});
    namePlate->setSize({PLATE_WIDTH, guiTexture("item_count_back").height() / 1.3});
    const auto unitsPlate = addSliced("item_count_back", {0, 0, PLATE_WIDTH, 0});
    unitsPlate->setSize(namePlate->size());
    // The labels get this width, about 323. Starting 15 to the right of the plate's edge, they end
    // before its right edge and their text sits close to the plate's middle.
    const Size box{namePlate->width() / 1.1, namePlate->height() / 1.3};
    const auto tile = addImage("armor_icon_container_back");
    // A hidden marshal has no face and nobody to show on a card: a "?" in the frame.
    const bool hidden = _squad.hidden;
    Ref<Label> unknownFace;
    if (hidden) {
        unknownFace = make<Label>("?", TextStyle::white(96, PLATE_TEXT).centered().boxed(150));
    } else {
        // `_image` stays null for a hidden marshal, so users of `image()` have to test it.
        _image = addPicture(record ? record->previewSource() : std::string(), {180, 310}, {.box = Size{150, 150}});
        _image->setName("marshalPortrait");
        onTap(
            _image, [this] { PanelManager::open(Panels::SELECT_MARSHAL_DIALOG, _squad.card); }, Tap::STILL);
    }
    auto level = add<LevelTileComponent>();
    _levelText = hidden ? "?" : std::to_string(_squad.level);
    level->value->setText(_levelText);

    _progress = add<LabeledProgressBar>(guiTexture("time_progress_back"), guiTexture("progress_small_green_ccc"));
    _progress->setSize({350, 30});
    _progress->setPadding({.top = 3.55, .right = 3.25, .bottom = 3.55, .left = 3.25});
    _progress->setTextFormat(TextStyle::narrow(28, 0xFCEED3).centered().withBold(TextStyle::white(28, 0xFCEED3)));
    // 0 means that the level table has no entry. It must not become the bar's maximum, hence the
    // last branch with its 1 of 1.
    const int needed = marshalThreshold(_squad.level);
    if (hidden) {
        // 0 of 1 leaves the bar empty, and the maximum is still not zero.
        _progress->update(0, Language::captionValue(Language::common::hintXP(), "?"), 1, true);
    } else if (needed > 0) {
        _progress->update(_squad.xp,
                          Language::captionValue(Language::common::hintXP(),
                                                 fmt::format("{}/{}", _squad.xp, MathEX::numberToString(needed))),
                          needed, true);
    } else {
        // A level beyond the table: the experience alone over a full bar.
        _progress->update(1, Language::captionValue(Language::common::hintXP(), _squad.xp), 1, true);
    }

    _nameLabel->setText(hidden ? Language::common::marshal() : record ? record->name() : std::string());
    _nameLabel->setStyle(_nameLabel->style().boxed(box.width));
    _unitsLabel->setText(StringUtils::format(Language::commandCenterAlliesInfo::alliesTroopsCount(),
                                             MathEX::numberToString(countUnits())));
    _unitsLabel->setStyle(_unitsLabel->style().boxed(box.width));

    // The titles are numbered one below the protection ids: weapon 0 for 1, body 1 for 2, helmet 2
    // for 3.
    const auto slotTitle = [](int entry) { return Language::craftDialog::radioType(entry); };
    const auto empty = Language::craftDialog::emptyAmmunition();
    _head = _clotheScroll->add<MarshalArmorBlock>(slotTitle(2), empty, true);
    _body = _clotheScroll->add<MarshalArmorBlock>(slotTitle(1), empty, true);
    _weapon = _clotheScroll->add<MarshalArmorBlock>(slotTitle(0), empty, true);
    for (const auto& block : {_head, _body, _weapon}) block->setCaptionColor(SLOT_TITLE);
    _head->setPosition(HEAD_AT);
    _body->setPosition(HEAD_AT + Point{0, BLOCK_STEP});
    _weapon->setPosition(HEAD_AT + Point{0, 2 * BLOCK_STEP});
    wearArmor();

    namePlate->setPosition({20, 160});
    unitsPlate->setPosition({395, 160});
    addChild(_nameLabel)->setPosition({35, 165});
    addChild(_unitsLabel)->setPosition({410, 165});
    place(_nameLabel).centerVertically(*namePlate);
    place(_unitsLabel).centerVertically(*unitsPlate);
    tile->setPosition({90, 220});
    // From here the order of adding is the order of drawing: portrait or "?" over the frame, then
    // the level badge over both.
    if (_image) addChild(_image);
    if (unknownFace) {
        addChild(unknownFace);
        place(unknownFace).centerIn(*tile);
    }
    level->setPosition({220, 220});
    addChild(level);
    _progress->setPosition({20, 410});
    addChild(_progress);
    addChild(infoTile)->setPosition({0, 15});

    // Boost lines differ in height, so the fixed step would let blocks overlap. This has to follow
    // `wearArmor`, which adds the lines and fills `_boostsList`.
    if (boostsExists()) updateArmorsPositions();
    addUnits();
}

void MarshalUnitsComponentBase::wearArmor() {
    for (const auto& [slot, armorId] : _squad.armors) {
        const auto& record = DictionaryInfo::armors()[armorId];
        // An armour that the dictionary does not know leaves its slot shown as empty.
        if (!record) continue;
        MarshalArmorBlock* block = slot == WEAPON   ? _weapon.get()
                                   : slot == BODY   ? _body.get()
                                   : slot == HELMET ? _head.get()
                                                    : nullptr;
        // Skips slots that have no block, and pieces filed under a slot other than their own. For
        // a defence record the slot was taken from the same `protectionId`, so the second test
        // matters only for the player's own armour map.
        if (!block || record->protectionId != slot) continue;
        block->setCaptionText(record->caption());
        block->setCaptionColor(ArmorData::getArmorTextColor(record->classId()));
        // Hidden rather than removed: `updateArmorsPositions` ignores invisible children, so the
        // text takes no room.
        if (block->empty()) block->empty()->setVisible(false);
        double y = MarshalArmorBlock::BACK_HEIGHT;
        for (const BoostDataObject& boost : record->classData.boosts) {
            auto line = block->add<MarshalArmorBlockCaption>(record, boost);
            line->setY(y);
            y += line->height();
            _boostsList.push_back(line);
        }
    }
}

// Restacks the three blocks so that each begins where the visible content of the one above ends.
// For example, a helmet block at 460 whose last line ends at 156 puts the body block at 616.
void MarshalUnitsComponentBase::updateArmorsPositions() {
    const auto bottomOf = [](const MarshalArmorBlock& block) {
        // The least height of a block, whatever its children measure.
        double bottom = MarshalArmorBlock::BACK_HEIGHT;
        for (const auto& child : block.children()) {
            if (child->visible()) bottom = std::max(bottom, child->y() + child->height());
        }
        return block.y() + bottom;
    };
    // With the bar at 410 this gives 460, the same place as `HEAD_AT`.
    _head->setY(_progress->y() + 50);
    // The order matters: each call reads the place just given to the block above.
    _body->setY(bottomOf(*_head));
    _weapon->setY(bottomOf(*_body));
}

void MarshalUnitsComponentBase::addUnits() {
    for (std::size_t index = 0; index < _squad.units.size(); ++index) {
        const auto& group = _squad.units[index];
        // A unit id outside the dictionary yields a blank line that keeps its place, so the lines
        // below do not move up.
        auto line = _scroll->add<MiracleReinforceUnitTile>(DictionaryInfo::units()[group.id],
                                                           MathEX::numberToString(group.count), group.level);
        // Rows follow each other without a gap: 0, 45, 90 and so on.
        line->setY(static_cast<double>(index) * MiracleReinforceUnitTile::HEIGTH);
    }
}

} // namespace qm
