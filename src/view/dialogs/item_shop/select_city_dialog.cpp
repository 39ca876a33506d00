/*
 * Lays out one card per city of the player, marks the chosen one and hands its id to the callback
 * from the dialog's data. A tap on a card goes through select, which stores the id and updates the
 * marks; the button goes through confirm, which closes the dialog and reports that id.
 */
#include "view/dialogs/item_shop/select_city_dialog.hpp"

#include "game/language/shop_item_dialog.hpp"
#include "game/language/small_city_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

// Creates _tick, which setSelected dereferences, so a card can be marked only after this has run.
void CityCard::onCreate() {
    View::onCreate();
    setTouchGroup(true);
    const auto frame = addImage("main_menu_tile_skin");
    place(frame).centerHorizontally(localBounds());
    const auto castle = HelperUserInfo::getCastleBuildingForCity(_city->id);
    // Without a castle or its record the card keeps an empty frame.
    if (const auto record = castle ? castle->data() : nullptr)
        addPicture(record->iconSource(), frame->bounds().center(), {.alphaEffect = false});
    place(addImage("border_120x120")).centerIn(frame);

    const auto box = addImage("checkbox_round_disabled");
    place(box).alignRight(frame, -20).alignBottom(frame, -4);
    _tick = addImage("checkbox_round_selected", box->position());
    add<FittedLabel>(TextStyle::white(30, INK).centered(), Rect(0, frame->bottom() + 4, SIZE.width, 40), _city->name);
}

void SelectCityDialog::template_visualizedHandler() {
    auto& window = *template_();
    const Rect area = window.area();
    window.setTitle(Language::smallCityDialog::selectCityCaption());
    window.add<FittedLabel>(TextStyle::white(32, INK).centered(), Rect(40, 106, area.width - 80, 56),
                            data().description);

    std::vector<DisplayPtr> row;
    for (const auto& city : UserProxy::citiesData()) {
        const auto card = _cards[city->id] = window.add<CityCard>(city);
        // The id is captured by value because the loop's city reference is gone by the time of a
        // tap.
        onTap(card, [this, id = city->id] {
            SoundData::playSound("main_click");
            select(id);
        });
        row.emplace_back(card);
    }
    centerRow(row, Rect(0, 176, area.width, CityCard::SIZE.height), 16);
    // This must follow the loop, since _cards tells whether the requested city is among the
    // player's; if it is not, the main city is chosen.
    select(_cards.contains(data().selectCity) ? data().selectCity : model::MAIN_CITY);

    const auto& label = data().btnCaption.empty() ? Language::shopItemDialog::btnUse() : data().btnCaption;
    const auto button = onTrigger(window.add<GreenRegularButton>(label), &SelectCityDialog::confirm);
    place(button).centerHorizontally(area).alignBottom(area, 40);
}

void SelectCityDialog::select(int cityId) {
    _selectedId = cityId;
    // Walking through all the cards clears the old mark and sets the new one in a single pass.
    for (const auto& [id, card] : _cards) card->setSelected(id == cityId);
}

void SelectCityDialog::confirm() {
    const auto callback = data().callback;
    SoundData::playSound("main_click");
    close();
    // An empty callback is allowed; confirming then just closes the dialog.
    if (callback) callback(_selectedId);
}

} // namespace qm
