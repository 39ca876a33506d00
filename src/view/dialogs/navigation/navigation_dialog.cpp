/*
 * Prefills two number fields with the city's own position and, on submit, sends the entered pair
 * to the world map as the new place to look at. Both fields come from addCoordinate, which filters
 * what can be typed, so submit only has to check that neither is empty.
 */
#include "view/dialogs/navigation/navigation_dialog.hpp"

#include "game/core/events/world.hpp"
#include "game/language/common.hpp"
#include "game/language/navigation_dialog_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

// The minus counts as a character, so a field takes values from -999 to 9999.
constexpr int MAX_LENGTH = 4;
constexpr int FIELD_OFFSET = 150;
constexpr int FIELD_Y = 205;

} // namespace

void NavigationDialog::template_visualizedHandler() {
    _x = addCoordinate("X", CityProxy::position().x, -FIELD_OFFSET);
    _y = addCoordinate("Y", CityProxy::position().y, FIELD_OFFSET);
    addFrame(Language::navigationDialogMobile::enterCoordinate(), Language::navigationDialogMobile::labelGoto());
}

Ref<TextInput> NavigationDialog::addCoordinate(const std::string& axis, double value, double offset) {
    auto field = addField(axis, "alliance_tag_back", MAX_LENGTH);
    field->setRestrict("0-9\\-");
    // The conversion to a whole number matters: std::to_string of a double 12 gives "12.000000",
    // which has a dot and exceeds the field's length.
    field->setText(std::to_string(toInt(value)));
    place(field).centerHorizontally(template_()->area(), offset).y(FIELD_Y);
    place(template_()->addLabel(axis + Language::common::doubleDot(), TextStyle::white(40, INK)))
        .leftOf(field, 10)
        .centerVertically(field);

    // A minus anywhere but in front is taken back.
    listen(field, Events::CHANGE, [source = field.get(), accepted = std::make_shared<std::string>(field->text())] {
        // The search starts at index 1, so "-12" is accepted. If "12" becomes "1-2", the minus is
        // found at index 1 and the field returns to "12", the last accepted text.
        if (source->text().find('-', 1) != std::string::npos) return source->setText(*accepted);
        *accepted = source->text();
    });
    return field;
}

void NavigationDialog::submit() {
    // With either field empty nothing is sent and the dialog stays open.
    if (_x->text().empty() || _y->text().empty()) return;
    const Point position(toInt(parseInt(_x->text())), toInt(parseInt(_y->text())));
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = position});
    AnaliticsManager::uiClick("world_go");
    close();
    SoundData::playSound("main_click");
}

} // namespace qm
