/*
 * Builds the relocation popup with two interchangeable forms on the same spot: one buys the
 * relocation item, the other spends it. Both forms are created once, and showForm then picks one
 * by the number of items held. It runs again on each ITEM_UPDATE, so a purchase turns the buy form
 * into the relocate form without reopening the popup. The buttons only dispatch user actions and
 * play a click; neither changes the item count nor closes the popup here.
 */
#include "view/dialogs/move_city/move_city_dialog.hpp"

#include "game/core/events/city.hpp"
#include "game/core/events/item.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/move_city_dialog.hpp"
#include "game/language/notes.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "view/widgets/image_frames.hpp"

namespace qm {

namespace {

constexpr int ITEM = ItemData::CITY_RELOCATE;
constexpr int MARGIN = 50;
// Both forms align to these two areas, so the popup keeps its layout when they swap. LINE holds
// the price and buy button or the held count; NOTE holds the hint or the relocate button.
constexpr Rect LINE{130, 400, 460, 72};
constexpr Rect NOTE{30, 530, 660, 140};

const ItemData& item() {
    return DictionaryInfo::items().orEmpty(ITEM);
}

} // namespace

void MoveCityDialog::template_visualizedHandler() {
    auto& window = *template_();
    window.setTitle(Language::moveCityDialog::moveCityDialogName());

    const auto icon = window.add<OutlineImage>(OutlineImage::SIZE_120x120);
    place(icon).centerHorizontally(window.area()).y(125);
    icon->setContent(item().iconSource());
    window.addLabel(StringUtils::format(Language::moveCityDialog::needItemForMoveCaption(), item().name()),
                    TextStyle::narrow(34, INK).centered().wrapped(window.area().width - 2 * MARGIN), {MARGIN, 290});
    window.addSliced("label_bg", LINE);

    addBuyForm();
    addRelocateForm();
    // Must follow both add calls, because showForm uses the two forms and the count label that
    // they create.
    showForm();
    listen(ManagerStream::ITEM_UPDATE, &MoveCityDialog::showForm);
}

void MoveCityDialog::addBuyForm() {
    _buyForm = template_()->add<View>();
    const auto diamond = _buyForm->addImage("ico_diamond");
    place(diamond).alignLeft(LINE, 20).centerVertically(LINE);
    const auto button =
        onTrigger(_buyForm->add<BlueRegularButton>(Language::common::buyCaption()), &MoveCityDialog::buy);
    place(button).alignRight(LINE).centerVertically(LINE);
    // The price gets the room left between diamond and button, less 20: 10 for the gap after the
    // diamond and 10 before the button.
    const auto price = _buyForm->addLabel(MathEX::numberToString(item().money, false),
                                          TextStyle::white(36).boxed(button->x() - diamond->right() - 20));
    place(price).rightOf(diamond, 10).centerVertically(LINE);

    _buyForm->addSliced("refuge_title_back", NOTE);
    const auto flag = _buyForm->addImage("ico_flag");
    place(flag).alignLeft(NOTE, 30).centerVertically(NOTE);
    const auto note =
        _buyForm->addLabel(Language::notes::addMoveCityDialog(),
                           TextStyle::narrow(28).wrapped(NOTE.right() - flag->right() - 50).withLeading(-5));
    place(note).rightOf(flag, 20).centerVertically(NOTE);
}

void MoveCityDialog::addRelocateForm() {
    _relocateForm = template_()->add<View>();
    _count = _relocateForm->addLabel({}, TextStyle::white(36).centered().boxed(LINE.width));
    const auto button = onTrigger(_relocateForm->add<GreenRegularButton>(Language::locationViewDialog::relocateBtn()),
                                  &MoveCityDialog::relocate);
    place(button).centerIn(NOTE);
}

void MoveCityDialog::showForm() {
    const int held = HelperUserInfo::getItemCount(ITEM);
    // The two conditions are opposites, so exactly one form shows: a count of 0 gives the buy
    // form, 1 or more the relocate form.
    _buyForm->setVisible(held <= 0);
    _relocateForm->setVisible(held > 0);
    _count->setText(Language::speedUpDialog::totalAmountCaption() + " " + std::to_string(held));
    place(_count).centerIn(LINE);
}

void MoveCityDialog::buy() {
    dispatch(UserActionStream::ITEMS_BUY, {.id = ITEM});
    SoundData::playSound("main_click");
}

void MoveCityDialog::relocate() {
    // Without a target location the press does nothing, not even the click sound.
    if (!data().location) return;
    const auto& target = *data().location->location;
    dispatch(UserActionStream::RELOCATE_CITY, {target.x, target.y});
    SoundData::playSound("main_click");
}

} // namespace qm
