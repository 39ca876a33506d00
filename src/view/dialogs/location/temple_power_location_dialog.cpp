/*
 * Lays out, once and from top to bottom, a centred block of picture, name and position link, then
 * a separator and a description, and fits the window's height to the end of the text. It registers
 * no listeners of its own.
 */
#include "view/dialogs/location/temple_power_location_dialog.hpp"

#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

constexpr double GAP = 24;
constexpr Size PICTURE{152, 151};
constexpr double NAME_WIDTH = 380;
constexpr double TEXT_MARGIN = 20;
constexpr double FOOT = 60;

} // namespace

const PopupRow& TemplePowerLocationDialog::row() const {
    static const PopupRow row{.link = GoTo::OPEN_WORLD, .closing = Closing::ALL_BEFORE};
    return row;
}

std::string TemplePowerLocationDialog::title() const {
    return GameUtils::toUp(Language::location::name(record().type));
}

void TemplePowerLocationDialog::initializeContent() {
    const Rect area = window().area();
    auto block = window().add<View>();
    const auto frame = block->addImage("outline_150_150_back");
    const auto url = DictionaryInfo::locations().orEmpty(record().type).getIconSource(record().level);
    // Empty until it is in, at the frame's inner size; one that fails leaves the frame empty.
    block->addPicture(url, frame->bounds().center(), {.box = PICTURE, .cover = true});

    const auto name =
        block->addLabel(Language::location::name(record().type), TextStyle::white(40, INK).wrapped(NAME_WIDTH));
    place(name).rightOf(frame, GAP).y(frame->y() + 30);
    const auto link = addPositionLink(32);
    // Moved into the block so that it is positioned together with the picture and the name.
    block->addChild(link);
    place(link).rightOf(frame, GAP).below(name, 12);
    // Placed after its contents are in, so that centring and block->bottom() take all of them into
    // account.
    place(block).centerHorizontally(area).y(TOP);

    const auto line = addSeparator("resource_helper_separator", block->bottom() + GAP);
    // Wrapped at the window's width less 20 on either side: 700 gives lines of up to 660.
    const auto description =
        window().addLabel(Language::locationViewDialog::templeOfPower(),
                          TextStyle::narrow(30, INK).centered().wrapped(area.width - 2 * TEXT_MARGIN));
    place(description).centerHorizontally(area).below(line, GAP);
    // Comes last because the number of wrapped lines decides where the description ends.
    fitTemplateHeight(description->bottom() + FOOT);
}

} // namespace qm
