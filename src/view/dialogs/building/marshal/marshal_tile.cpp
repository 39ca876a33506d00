/*
 * Builds one row of the marshals' list: a hired marshal with his level, state, experience and
 * armour, the hire row, or a blank. The constructor's arguments settle the kind of row, and
 * visualize builds the matching layout. The state flags and the separator may be set before that;
 * they are stored and applied once the layout exists. The update methods read the marshal that the
 * tile holds and do nothing without a layout or a marshal, so callers need not check which kind of
 * row they have.
 */
#include "view/dialogs/building/marshal/marshal_tile.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/general_house_mobile.hpp"
#include "game/language/general_staff_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/widgets/fit_width.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 24;
constexpr double INFO_X = 214;
constexpr Size ARMOR_ICON{84, 84};
/// From this level on no threshold is shown.
constexpr int TOP_LEVEL = 20;
/// What an empty slot's name leaves free of its silhouette, on each side together.
constexpr double CAPTION_INSET = 12;

/// The next marshal to hire, or null.
std::shared_ptr<const MarshalData> nextMarshal() {
    // With two marshals hired the key is 3. MarshalTab::fillList uses the same sum to decide
    // whether a hire row is due.
    return DictionaryInfo::marshal()[static_cast<int>(UserProxy::listMarshals().size()) + 1];
}

} // namespace

void EmptySlotF::onCreate() {
    View::onCreate();
    back = addImage(_silhouette);
    // The label has no text yet, so its place is provisional; MarshalTile::visualize centres it
    // once the name is set and fitted.
    label = addAt(make<MeasurableLabel>("", TextStyle::of("titles_gold", 30).centered().wrapped(BOX.width)), {});
}

void MarshalInfoF::onCreate() {
    View::onCreate();
    back = addImage("marshal_info_back");
    nameLabel = addLabel("", TextStyle::white(34, INK).centered().boxed(back->width() - 40), {20, 8});
    progress = addAt(make<MarshalInfoProgressF>(), {10, 56});
    const std::array<std::pair<Ref<EmptySlotF>*, Ref<Sprite>*>, 3> places{
        {{&emptyHelmet, &headIcon}, {&emptyBody, &bodyIcon}, {&emptyWeapon, &weaponIcon}}};
    const std::array<Ref<EmptySlotF>, 3> made{make<EmptyHelmetF>(), make<EmptyBodyF>(), make<EmptyWeaponF>()};
    for (std::size_t index = 0; index < places.size(); ++index) {
        auto& [empty, holder] = places[index];
        // Cells start at 10, 178 and 346. Centring an 84 wide piece in a 158 wide cell adds 37, so
        // the silhouettes stand at 47, 215 and 383, and the icon holders 42 further right and
        // down, at the middle of the piece.
        const double cellX = 10 + static_cast<double>(index) * (EmptySlotF::BOX.width + 10);
        *empty = addAt(made[index], {cellX + (EmptySlotF::BOX.width - ARMOR_ICON.width) / 2, 96});
        *holder = addAt(make<Sprite>(), (*empty)->position() + Point{ARMOR_ICON.width / 2, ARMOR_ICON.height / 2});
    }
}

void HireMarshalF::onCreate() {
    View::onCreate();
    back = addImage("hire_marshal_back");
    nameLabel = addLabel("", TextStyle::white(34, 0xFCEFCC), {24, 10});
    hireLabel = addLabel("", TextStyle::of("titles_gold", 34).wrapped(300), {24, 56});
}

void MarshalTileTemplateIF::onCreate() {
    View::onCreate();
    icon = addAt(make<ImageContainer150x150>(), {MARGIN, 7});
    info = addAt(make<MarshalInfoF>(), {INFO_X, 7});
    hire = addAt(make<HireMarshalF>(), {INFO_X, 40});
    arrow = addImage("marshal_arrow_btn");
    // Placed by the bar inside the info block, so that block has to be made first.
    place(arrow).alignRight(*info, 6).centerVertically(*info->progress);
    separatorBottom = addImage("quest_block_separator", {MARGIN, HEIGHT - 10});
}

void MarshalTile::visualize() {
    // The flag defaults to true, so a hire row has to pass false along with its null record.
    if (!_data && _isEmptyTile) {
        _blank = add<EmptyMarshalTileTemplateIF>();
        return;
    }
    _layout = addAt(make<MarshalTileTemplateIF>(), {});
    auto& layout = *_layout;
    // The badge and the state lie over the portrait.
    auto& info = *layout.info;
    // These pictures are children of the tile, although the info block holds their references.
    // Hiding that block leaves them showing, which is why the hire row hides the level badge
    // separately.
    info.stateBg = addImage("marshal_info_state_back");
    place(info.stateBg).centerHorizontally(*layout.icon).alignBottom(*layout.icon, 12);
    info.iconAttack = addImage("marshal_attack_icon");
    info.iconReinforce = addImage("marshal_reinforce_icon");
    info.iconRune = addImage("marshal_undress_icon");
    for (const auto& icon : {info.iconAttack, info.iconReinforce, info.iconRune}) place(icon).centerIn(*info.stateBg);
    info.levelLabel = add<LevelTile>();
    info.levelLabel->setTouchable(false);
    place(info.levelLabel).alignRight(*layout.icon, 2).y(2);
    showStateIcons();

    if (_data) {
        layout.icon->setPicture(_data->mainFaceSource());
        info.nameLabel->setText(_data->name());
        layout.hire->setVisible(false);
        // The names count from 0 in the order weapon, body, helmet, one below the slot numbers of
        // updateArmorInfo.
        info.emptyHelmet->label->setText(Language::craftDialog::radioType(2));
        info.emptyBody->label->setText(Language::craftDialog::radioType(1));
        info.emptyWeapon->label->setText(Language::craftDialog::radioType(0));
        for (const auto& empty : {info.emptyHelmet, info.emptyBody, info.emptyWeapon}) {
            // A slot's name keeps within its silhouette: a longer one, as some languages have, is drawn smaller.
            fitWidth(*empty->label, empty->back->width() - CAPTION_INSET);
            // Centred after fitting, because a shrunken label has another size.
            place(empty->label).centerHorizontally(*empty->back).centerVertically(*empty->back);
        }
        updateLevel();
        updateArmorInfo();
        updateProgress();
    } else {
        const auto next = nextMarshal();
        layout.info->setVisible(false);
        layout.separatorBottom->setVisible(false);
        layout.arrow->setVisible(false);
        info.levelLabel->setVisible(false);
        auto& hire = *layout.hire;
        hire.setVisible(bool(next));
        if (next) {
            layout.icon->setPicture(next->mainFaceLockSource());
            hire.nameLabel->setText(next->name());
        }
        hire.hireLabel->setText(Language::generalHouseMobile::hireGeneral());
        hire.hireBtn = hire.add<GreenRegularButton>(Language::generalStaffDialog::addGeneralBtn());
        place(hire.hireBtn).alignRight(*hire.back, 20).centerVertically(*hire.back);
    }
    setSeparatorVisible(_separator);
    // Passes the public marshalData, which the list sets for hired marshals; on the hire row it
    // stays null.
    onTap(_layout, [this] {
        if (clickHandler) clickHandler(marshalData);
    });
}

// A state that matches none of the three clears all flags, and the backing disappears with the
// icons.
void MarshalTile::showState(int state) {
    setAttack(state == model::MarshalInfo::TYPE_STATE_ATTACK);
    setReinforce(state == model::MarshalInfo::TYPE_STATE_REINFORCE);
    setRuneRemove(state == model::MarshalInfo::TYPE_STATE_RUNE_REMOVE);
}

// Redraws only on a change. Going from attack to reinforce, showState redraws twice: first with no
// icon, then with the new one.
void MarshalTile::setState(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    showStateIcons();
}

void MarshalTile::showStateIcons() {
    if (!_layout || !_layout->info->stateBg) return;
    auto& info = *_layout->info;
    info.iconAttack->setVisible(_attack);
    info.iconReinforce->setVisible(_reinforce);
    info.iconRune->setVisible(_runeRemove);
    info.stateBg->setVisible(_attack || _reinforce || _runeRemove);
}

void MarshalTile::updateLevel() {
    if (!_layout || !_info) return;
    _layout->info->levelLabel->value->setText(std::to_string(_info->level));
}

void MarshalTile::updateProgress() {
    if (!_layout || !_info) return;
    auto& bar = *_layout->info->progress;
    std::string text = fmt::format("<b>{}{}</b> {}", Language::common::hintXP(), Language::common::doubleDot(),
                                   MathEX::numberToString(_info->xp));
    const int threshold = marshalThreshold(_info->level);
    // Below level 20 the text ends in the threshold and the bar shows the share: 300 of 1200 gives
    // 25. The test for a positive threshold also keeps the division from a zero.
    if (_info->level < TOP_LEVEL && threshold > 0) {
        text += fmt::format("/<b>{}</b>", MathEX::numberToString(threshold));
        bar.setValue(100.0 * _info->xp / threshold);
    } else {
        // At the top, or past the level table: nothing more to earn.
        bar.setValue(bar.maximum());
    }
    bar.setText(std::move(text));
}

void MarshalTile::updateArmorInfo() {
    if (!_layout || !_info) return;
    auto& info = *_layout->info;
    const std::array<std::pair<EmptySlotF*, Sprite*>, 3> places{{{info.emptyWeapon.get(), info.weaponIcon.get()},
                                                                 {info.emptyBody.get(), info.bodyIcon.get()},
                                                                 {info.emptyHelmet.get(), info.headIcon.get()}}};
    for (int slot = 1; slot <= 3; ++slot) {
        auto [empty, holder] = places[slot - 1];
        // Each slot starts as empty, and an icon replaces the silhouette only when both the piece
        // and its record are found. Slots run weapon, body, helmet, the reverse of their order on
        // screen.
        empty->setVisible(true);
        // Removes the previous icon; otherwise each update would stack another one on it.
        holder->disposeChildren();
        const auto piece = valueAt(_info->armors, slot);
        const auto record = piece ? DictionaryInfo::armors()[piece->id] : nullptr;
        if (!record) continue;
        empty->setVisible(false);
        holder->add<ImageURL>(record->iconSmallSource(), ImageURL::Options{.alphaEffect = false, .box = ARMOR_ICON});
    }
}

// On the hire row the value is only stored, so the line that visualize hid there stays hidden.
void MarshalTile::setSeparatorVisible(bool visible) {
    _separator = visible;
    if (_layout && _data) _layout->separatorBottom->setVisible(visible);
}

// The pointer belongs to the very first hire: with one marshal in service, or on a row of another
// kind, nothing is offered.
void MarshalTile::updateQuestHelp() {
    if (!_layout || _data || !_layout->hire->hireBtn || !UserProxy::listMarshals().empty()) return;
    TutorialPointer::offer(_layout->hire->hireBtn, {34, -38}, 90);
}

// Runs from MarshalList::finalize and again from onDispose, so it must bear being called twice.
void MarshalTile::destroy() {
    clickHandler = nullptr;
    discard(_layout);
    discard(_blank);
}

void MarshalTile::onDispose() {
    destroy();
    TexturizedSprite::onDispose();
}

} // namespace qm
