/*
 * Two pop-ups on the shared base: the player's own city, whose button enters it, and an empty
 * waste cell, whose button opens the panel for moving the city there. Both put the picture at the
 * left with the texts beside it, then fit the window's height to the content before the button is
 * laid at the bottom. The first also listens for alliance changes to keep its emblem current, and
 * finds the city to enter from the cell's position.
 */
#include "view/dialogs/location/my_location_view_dialog.hpp"

#include "game/core/events/alliance.hpp"
#include "game/core/events/city.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

constexpr double FOOT = 150;

const LocationData& rulesOf(int type) {
    return DictionaryInfo::locations().orEmpty(type);
}

} // namespace

int cityAt(Point place) {
    // A single city is taken to have the id 1, so its position is not compared and an outdated
    // cell does no harm.
    if (UserProxy::countCities() == 1) return 1;
    for (const auto& city : UserProxy::citiesData()) {
        // The coordinates are cut to whole cells before the comparison: 12.7 becomes 12.
        if (city->standsAt(int(place.x), int(place.y))) return city->id;
    }
    return CityProxy::cityId();
}

const PopupRow& MyLocationViewDialog::row() const {
    static const PopupRow row{.link = GoTo::OPEN_WORLD, .hides = true};
    return row;
}

std::string MyLocationViewDialog::title() const {
    return record().name;
}

void MyLocationViewDialog::initializeContent() {
    const auto picture = addFramedPicture(rulesOf(record().type).getIconSource(record().skinId), record().level);
    place(picture).x(MARGIN).y(TOP);

    const auto caption = addOwnerCaption(30);
    place(caption).x(TEXT_X).y(TOP + 4);
    const auto owner = window().addLabel(getOwnerName(record().user.get()),
                                         TextStyle::white(32, INK).boxed(window().area().width - TEXT_X - 160));
    place(owner).x(TEXT_X).below(caption, 4);
    const auto link = addPositionLink(26);
    place(link).x(TEXT_X).below(owner, 10);

    const auto emblem = addEmblem();
    place(emblem).alignRight(window().area(), MARGIN).centerVertically(picture);
    addSeparator("separator_big", picture->bottom() + 20);

    const auto button =
        addWindowButton<GreenRegularButton>(Language::locationViewDialog::viewBtn(), &MyLocationViewDialog::view);
    // Comes before layButtons(), which measures from the window's bottom. A picture ending at 250
    // and a button 60 high ask for 250 + 150 + 60 = 460.
    fitTemplateHeight(picture->bottom() + FOOT + button->height());
    layButtons({button.get()});

    // Fills in the emblem for the first time; it has to follow addEmblem(), as showEmblem() uses
    // the frame unchecked.
    updateAlliance();
    listen(ManagerStream::ALLIANCE_UPDATE, &MyLocationViewDialog::updateAlliance);
}

void MyLocationViewDialog::updateAlliance() {
    // The city is the player's, so its emblem is his own alliance's, even where the cell was stored before he joined.
    const auto alliance = UserProxy::alliance();
    if (alliance && alliance->id > 0) {
        showEmblem(alliance->id, alliance->armsName);
    } else {
        showEmblem(0, {});
    }
}

void MyLocationViewDialog::view() {
    // Found before close(), while the cell that position() reads is surely still held.
    const int city = cityAt(position());
    close();
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    dispatch(UserActionStream::CITY_OPEN, city);
}

const PopupRow& EmptyLocationViewDialog::row() const {
    static const PopupRow row{.link = GoTo::BY_SCREEN};
    return row;
}

std::string EmptyLocationViewDialog::title() const {
    return Language::location::name(LocationData::TYPE_WASTE);
}

void EmptyLocationViewDialog::initializeContent() {
    // A waste's picture is chosen by its level, not by a skin as for a city, and the -1 leaves out
    // the badge.
    const auto picture = addFramedPicture(rulesOf(record().type).getIconSource(record().level), -1);
    place(picture).x(MARGIN).y(TOP);
    const double textWidth = window().area().width - TEXT_X - MARGIN;
    const auto description = window().addLabel(Language::locationViewDialog::wildsBonusDescription(),
                                               TextStyle::narrow(28, INK).wrapped(textWidth));
    place(description).x(TEXT_X).y(TOP);
    const auto link = addPositionLink(28);
    place(link).x(TEXT_X).below(description, 12);

    const auto button = addWindowButton<GreenRegularButton>(Language::locationViewDialog::relocateBtn(), [this] {
        // Holding the shared pointer here keeps the cell alive past close() until the panel
        // receives it.
        const auto target = cell();
        close();
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::open(Panels::MOVE_CYTY_DIALOG, {.location = target});
    });
    // A long description can push the link below the picture, so the lower of the two counts: with
    // 250 and 300 and a button 60 high, the height asked for is 300 + 150 + 60 - 40 = 470.
    const double content = std::max(picture->bottom(), link->bottom());
    fitTemplateHeight(content + FOOT + button->height() - 40);
    layButtons({button.get()});
}

} // namespace qm
