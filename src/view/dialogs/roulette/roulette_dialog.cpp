/*
 * Builds the prize wheel's screen and carries a spin from click to result. spin() puts the wheel
 * into its waiting state and asks for an award over the user action bus. The answer comes back
 * through UserProxy::rolete() and a manager event, which hands the award's id to the wheel. The
 * wheel's own two events then bring the button and the prize set up to date. The counts that
 * spin() checks are copies kept by updateControls(), so that method has to run whenever chips or
 * free spins change.
 */
#include "view/dialogs/roulette/roulette_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/user.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/roulette_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/text.hpp"
#include "view/windows/logical_stage.hpp"

namespace qm {
namespace {

/// The dialog's header, which the frame stays clear of.
constexpr double HEADER = 105;
// How far the plate's top reaches up over the frame's bottom edge. It is taken off the total
// height as well, so that the pair is centred as it is seen.
constexpr double PLATE_OVERLAP = 36;

} // namespace

void RouletteTab::visualize() {
    _frame = add<RouletteBackgroundTile>();
    _roulette = add<Roulette>();

    _plate = add<View>();
    const auto plate = _plate->addImage("item_count_back");
    _chip = _plate->addImage("roulette_tab_fishka");
    // The price and the free text share the strip left of the button; updateControls() shows one
    // of them at a time.
    _price = _plate->addLabel("", TextStyle::white(34));
    _free = _plate->addLabel("", TextStyle::white(34));
    place(_chip).x(24).centerVertically(*plate);

    const auto border = _plate->addImage("regular_btn_border");
    _button = _plate->addChild(make<ButtonBuyEX>(0, Language::rouletteDialog::btnCaption()));
    place(border).alignRight(*plate, 4).centerVertically(*plate);
    place(_button).centerIn(*border);
    _button->setName("spinButton");
    onTrigger(_button, &RouletteTab::spin);

    _owned = add<View>();
    const auto block = _owned->addImage("roulette_tile_info_background");
    _ownedCaption = _owned->addLabel(Language::common::owned() + Language::common::doubleDot(), TextStyle::narrow(28));
    _ownedValue = _owned->addLabel("0", TextStyle::white(30));
    place(_ownedCaption).x(20).centerVertically(*block);
    place(_ownedValue).rightOf(*_ownedCaption, 10).centerVertically(*block);

    // Comes after the button is placed, because the texts are laid out against its x.
    updateControls();
    bringToFront(_roulette);
    // The first filling is quick, which keeps the restart sound from playing as the dialog opens.
    _roulette->update(UserProxy::rolete(), true);

    const double stageWidth = LogicalStage::WIDTH;
    const double room = _height;
    const double total = RouletteBackgroundTile::SIDE + plate->height() - PLATE_OVERLAP;
    // Frame and plate are centred as one block: with a room of 1000 and a total of 900 the frame
    // starts at 50. With a room of 800 the difference is negative and the frame stays at 0, clear
    // of the header.
    _frame->setPosition({(stageWidth - RouletteBackgroundTile::SIDE) / 2, std::max(0.0, (room - total) / 2)});
    place(_roulette).centerIn(*_frame);
    place(_plate).centerHorizontally(*_frame).y(_frame->bottom() - PLATE_OVERLAP);
    // Inside the ring, under the centre's prize and its text.
    place(_owned).centerHorizontally(*_frame).y(_roulette->y() + 3 * Roulette::PITCH - _owned->height() - 30);
    bringToFront(_owned);

    // The wheel drops an award that it is not waiting for, so this event needs no check here.
    listen(ManagerStream::USER_ROLETE_AWARD_UPDATE, [this] { _roulette->rotate(UserProxy::rolete().roleteIdAward); });
    listen(ManagerStream::ITEM_UPDATE, &RouletteTab::updateControls);
    // The last chip spent goes as a deletion, which must not leave it on the plate.
    listen(ManagerStream::ITEM_DELETE, &RouletteTab::updateControls);
    listen(ManagerStream::USER_UPDATE_ROLETE, [this] {
        updateControls();
        // A set that changes while the wheel is idle shows at once.
        if (_roulette->isIdle()) _roulette->update(UserProxy::rolete(), false);
    });
    // A refused spin leaves the wheel as it was before.
    for (const auto& refusal : {ManagerStream::ERROR, ManagerStream::WARNING}) {
        listen(refusal, [this] {
            // refuse() is true only between the request and its award, so an error that comes at
            // another time leaves the button alone.
            if (_roulette->refuse()) updateButton();
        });
    }
    listen(_roulette, Roulette::GET_AWARD, &RouletteTab::updateButton);
    // A set that arrived while the wheel was busy was passed over above and is put on the tiles
    // here. If the set is still the same, update() returns at once.
    listen(_roulette, Roulette::UI_UPDATE_AWARDS, [this] {
        _roulette->update(UserProxy::rolete(), false);
        updateButton();
    });
}

void RouletteTab::updateControls() {
    _freeCount = UserProxy::rolete().roleteFreeCount;
    const bool free = _freeCount > 0;
    _owned->setVisible(!free);
    _chip->setVisible(!free);
    _price->setVisible(!free);
    _free->setVisible(free);
    // The part of the plate left of the button, in the plate's own coordinates.
    const Rect plate(0, 0, _button->x(), _plate->height());
    if (free) {
        _free->setText(text::toUpper(Language::common::free()));
        place(_free).centerIn(plate);
        return;
    }
    // Reached only without free spins, so the chip count may be out of date while there are some.
    // spin() reads it only when the free count is 0, and by then this line has refreshed it.
    _ownedChips = UserProxy::getItemValue(FISHKA);
    _price->setText(std::to_string(DictionaryInfo::roulettePrice()));
    place(_price).rightOf(*_chip, 12).centerVertically(plate);
    _ownedValue->setText(MathEX::numberToString(_ownedChips, false));
    // On the caption's line, whose font is narrower.
    _ownedValue->setY(_ownedCaption->y() + _ownedCaption->height() - _ownedValue->height());
}

void RouletteTab::spin() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Either a free spin or a chip is enough; with neither, the player is offered the shop, opened
    // at the chips.
    if (_freeCount == 0 && _ownedChips == 0) {
        PanelManager::open(Panels::ALERT_DIALOG,
                           {.caption = Language::alertDialogCaptions::notification(),
                            .description = Language::alertDialogDescription::notEnoughCoins(),
                            .yes = {Language::common::btnYes(),
                                    [] { PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = FISHKA}); }},
                            .no = {Language::common::btnNo()}});
        return;
    }
    if (!_roulette->isRotate()) {
        // The wheel must be waiting before the request goes out, since rotate() ignores an award
        // that comes while no spin is pending.
        _roulette->preRotate();
        dispatch(UserActionStream::ROLLETETE_GET_AWARD);
    }
    updateButton();
}

void RouletteTab::updateButton() {
    _button->setEnabled(_roulette->isIdle());
}

void RouletteTab::onDispose() {
    // The bus goes first, so that no award reaches a wheel that is going.
    scope().clear();
    discard(_plate);
    discard(_owned);
    discard(_frame);
    discard(_roulette);
    TexturizedSprite::onDispose();
}

void RouletteDialog::initialize() {
    setCaption(Language::rouletteDialog::name());
    drawImageBackground(contentWidth(), contentHeight(), false, 1);
    // The tab is given only the height under the header, which is the room it centres itself in.
    _tab = addAt(make<RouletteTab>(contentHeight() - HEADER), {0, HEADER});
    bringToFront(_header);
}

void RouletteDialog::onDispose() {
    discard(_tab);
    BaseDialog::onDispose();
}

} // namespace qm
