/*
 * Shows a wonder or an obelisk in a scrolling tab: its picture, coordinates with a bookmark,
 * description, rating, owner and a help strip. The view waits for its background picture to load
 * or fail, then lays the blocks out from top to bottom, each placed from the bounds of the one
 * before. It then raises VALIDATED, on which the tab refreshes its scroll container. A tap on help
 * is raised to the tab, which lays a help page over itself; going back removes that page first and
 * closes the dialog only when none is open.
 */
#include "view/dialogs/miracle/location_info_tab.hpp"

#include "game/content/file_list.hpp"
#include "game/content/picture_paths.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/world_wonder.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

constexpr double WONDER_2_RISE = 70; ///< the tall wonder's top stands this far above the view's
constexpr double STRIP_HEIGHT = 84;
constexpr double STRIP_ALPHA = 0.55;
constexpr double PAIR_GAP = 6;
constexpr double GAP = 18;
constexpr double TEXT_MARGIN = 20; ///< of the description, on each side
constexpr double BACKING_SIZE = 120;
constexpr double EMBLEM_SCALE = 0.8;
constexpr double OWNER_GAP = 10;
constexpr double BOTTOM = 30;
// The help page lies over the host's tab bar too.
constexpr double HELP_ABOVE = 105;
// With content 800 high the help page runs from -105 to 805, as it is 910 high.
constexpr double HELP_TALLER = 110;

bool isWonder(const LocationInfoDataObject& info) {
    return info.type == LocationCodes::TYPE_WONDER;
}

// Empty for a type that the dictionary does not hold.
std::string typeName(int type) {
    const auto& data = DictionaryInfo::locations()[type];
    return data ? data->name() : std::string();
}

} // namespace

// Only a wonder's title carries a level; an obelisk's is its name in capitals.
std::string locationTitle(const LocationInfoDataObject& info) {
    std::string title = GameUtils::toUp(typeName(info.type));
    return isWonder(info) ? Language::nameWithLevel(title, info.level) : title;
}

// The help page

void LocationInfoDescription::visualize() {
    add<ImageBackground>(contentWidth, contentHeight);
    auto scroll = addAt(make<ScrollContainer>(), {});
    scroll->setSize(contentWidth, contentHeight);
    scroll->scrollOnly(Axis::VERTICAL);
    // Title and text share one child of the scroll container, so they move together.
    auto& content = static_cast<View&>(*scroll->add<View>());
    const auto title = content.addLabel(_title, TextStyle::white(40, INK).centered().boxed(contentWidth), {0, 15});
    content.addLabel(_text, TextStyle::narrow(30, INK).wrapped(contentWidth - 40), {20, title->bounds().bottom() + 25});
}

// Ends the page for good, so whoever holds it must drop its reference, as back() does.
void LocationInfoDescription::clickBackHandler() {
    removeFromParent();
    dispose();
}

// The view

bool LocationInfoTabUI::isOwnAlliance() const {
    // The check for a positive id keeps a player without an alliance from matching a place whose
    // owner's id is 0 too.
    const auto own = UserProxy::alliance();
    return _info->aliance && own && own->id > 0 && own->id == _info->aliance->id;
}

void LocationInfoTabUI::visualize() {
    _back = addPicture(GuiConstants::LOCATION_INFO_BACK(), {}, {.align = ImageURL::ALIGN_TOP_LEFT});
    // The strip and all that lies under it are placed from the picture's height, which is known
    // only once it has loaded.
    listen(_back, ImageURL::COMPLETE_LOAD, [this] { build(_back->height()); });
    // Without its picture the page is built all the same, under an empty band of the picture's height.
    listen(_back, ImageURL::ERROR_LOAD, [this] { build(BACK_HEIGHT); });
}

void LocationInfoTabUI::build(double backHeight) {
    // Building twice would add every block again, so any later load or error event is ignored.
    if (std::exchange(_built, true)) return;
    const LocationInfoDataObject& info = *_info;
    const Rect row(0, 0, _width, 0);
    const bool own = isOwnAlliance();

    const std::string picture = info.type == LocationCodes::TYPE_OBELUS
                                    ? GuiConstants::ILLUSTRATION_OBELUS()
                                    : GuiConstants::ILLUSTRATION_WONDER(info.subtype);
    if (!picture.empty()) {
        // The illustration is added now, though it loads later, so that it keeps its place between
        // the back and front pictures.
        auto image = addPicture(picture, {}, {.align = ImageURL::ALIGN_TOP_LEFT});
        // Centring needs the loaded width, so the picture stays hidden until it has been placed.
        image->setVisible(false);
        // The listener takes a plain pointer, since a reference held in it would keep the picture
        // alive.
        listen(image, ImageURL::COMPLETE_LOAD,
               [this, image = image.get(), subtype = info.subtype, wonder = isWonder(info)] {
                   // Subtype 2 counts only for a wonder; an obelisk of that subtype stays at 0.
                   const double top = wonder && subtype == 2 ? -WONDER_2_RISE : 0;
                   place(image).centerHorizontally(Rect(0, 0, _width, 0)).y(top);
                   image->setVisible(true);
               });
    }
    addPicture(GuiConstants::LOCATION_INFO_FRONT(), {}, {.align = ImageURL::ALIGN_TOP_LEFT});

    // The strip covers the picture's lowest 84 units: under a picture 400 high it starts at 316.
    const double stripTop = backHeight - STRIP_HEIGHT;
    addAt(make<Quad>(_width, STRIP_HEIGHT, BLACK), {0, stripTop})->setAlpha(STRIP_ALPHA);
    addStretched("border_line_top_side", Rect(0, stripTop, _width, 4));

    const Point position(info.worldX, info.worldY);
    const auto link = addAt(make<HyperLinkEX>(position, TextStyle::white(36)), {});
    listen(link, HyperLinkEX::CLICKED,
           [position](const LinkClick&) { goToPosition(position, GoTo::BY_SCREEN, Closing::ALL_BEFORE); });
    // The bookmark toggle works on a world cell, so one is put together here from the fields that
    // the info has.
    auto cell = std::make_shared<model::WorldLocation>();
    *cell->location = {
        .type = info.type, .level = info.level, .x = info.worldX, .y = info.worldY, .subtype = info.subtype};
    _bookmark = add<BookmarkToggle>(cell, BookmarkToggle::ONE_BUTTON);
    _bookmark->setName("bookmarkToggle");
    const Rect strip(0, stripTop, _width, STRIP_HEIGHT);
    const double pairWidth = link->width() + PAIR_GAP + _bookmark->width();
    // Link and toggle are centred as one pair. In a width of 768, a link of 199 and a toggle of 50
    // make 255 with the gap, and (768 - 255) / 2 = 256.5 is cut to 256 to stay on a whole unit.
    place(link).x(std::trunc((_width - pairWidth) / 2)).centerVertically(strip);
    place(_bookmark).rightOf(*link, PAIR_GAP).centerVertically(strip);

    // Where the next block may start: the picture's end, or the title's when the player's own
    // alliance holds the place.
    double bottom = backHeight;
    if (own) {
        const auto title = addLabel(locationTitle(info), TextStyle::of("titles_gold", 36).centered());
        place(title).centerHorizontally(row).y(bottom + GAP);
        bottom = title->bounds().bottom();
    }
    const auto& pattern =
        own ? Language::worldWonder::worldWonderCaptionCaptured() : Language::worldWonder::worldWonderCaption();
    const auto description = addLabel(StringUtils::format(pattern, typeName(info.type)),
                                      TextStyle::narrow(30, INK).centered().wrapped(_width - 2 * TEXT_MARGIN));
    place(description).x(TEXT_MARGIN).y(bottom + GAP);

    const auto separator = addImage("resource_helper_separator");
    place(separator).centerHorizontally(row).below(*description, GAP);

    const auto& rules = DictionaryInfo::locations()[info.type];
    // A type without rules shows a rating of 0.
    const int rating = rules ? HelperUserInfo::wonderRatingByLevel(*rules, info.level) : 0;
    const auto might = addImage("might_icon");
    const auto ratingLabel =
        addLabel(Language::captionValue(Language::worldWonder::allianceRating(), MathEX::numberToString(rating, false)),
                 TextStyle::white(32, INK));
    // The row is as high as the taller of icon and label, so the separator below clears both.
    const Rect ratingRow(0, separator->bounds().bottom() + GAP, _width,
                         std::max(might->height(), ratingLabel->height()));
    centerRow({might, ratingLabel}, ratingRow, 8);

    const auto second = addImage("resource_helper_separator");
    place(second).centerHorizontally(row).y(ratingRow.bottom() + GAP);

    const auto owner = add<View>();
    auto& block = static_cast<View&>(*owner);
    const auto backing = block.addStretched("outline_150_150_back", Rect(0, 0, BACKING_SIZE, BACKING_SIZE));
    // An alliance record whose id is 0 counts as no owner.
    const bool hasOwner = info.aliance && info.aliance->id > 0;
    if (!hasOwner) {
        const auto logo = block.addImage("alliance_default_logo");
        place(logo).centerIn(*backing);
    } else {
        _emblem = block.addPicture(FileList::contentArmsPath() + info.aliance->arms, backing->bounds().center(),
                                   {.scale = EMBLEM_SCALE});
        // Hidden until loaded; on failure it stays so and the default logo takes its place.
        _emblem->setVisible(false);
        listen(_emblem, ImageURL::COMPLETE_LOAD, [this] { _emblem->setVisible(true); });
        // An emblem that cannot be had leaves the default one, so that the backing is not empty.
        listen(_emblem, ImageURL::ERROR_LOAD, [backing = backing.get(), group = &block] {
            place(group->addImage("alliance_default_logo")).centerIn(*backing);
        });
        // Only the id is kept for the tap, so the handler does not depend on the info record.
        onTap(_emblem, [id = info.aliance->id] { dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = id}); });
    }
    const std::string ownerName =
        hasOwner ? "[" + info.aliance->tag + "] " + info.aliance->name : Language::worldWonder::otsutstvuet();
    const auto masterLabel =
        block.addLabel(Language::common::master() + Language::common::doubleDot(), TextStyle::narrow(28, INK));
    const auto nameLabel = block.addLabel(ownerName, TextStyle::white(32, INK));
    const double pairHeight = masterLabel->height() + nameLabel->height();
    // Both labels are centred against the backing as one block: heights of 32 and 36 leave 120 -
    // 68 = 52, so the first starts at y = 26.
    place(masterLabel).rightOf(*backing, OWNER_GAP).y(std::trunc((BACKING_SIZE - pairHeight) / 2));
    place(nameLabel).rightOf(*backing, OWNER_GAP).below(*masterLabel);
    // The block is centred only after its labels are in, since they decide its width.
    place(owner).centerHorizontally(row).below(*second, GAP);

    const auto help = add<View>();
    auto& strip2 = static_cast<View&>(*help);
    const auto back = strip2.addImage("demolish_building_back");
    const auto button = strip2.add<GreenRegularButton>(Language::common::help());
    place(button).alignRight(*back, 10).centerVertically(*back);
    listen(button, Events::TRIGGERED, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(HELP_CLICKED, _info);
    });
    const auto& captionText =
        isWonder(info) ? Language::worldWonder::wonderCaptionDown() : Language::worldWonder::obeliskCaptionDown();
    const auto caption = strip2.addLabel(captionText, TextStyle::of("titles_gold", 30));
    // The caption is centred in the space left of the button, not across the whole strip, so the
    // button must be placed first.
    place(caption).centerHorizontally(Rect(0, 0, button->x(), 0)).centerVertically(*back);
    place(help).centerHorizontally(row).below(*owner, GAP);

    // An invisible block adds 30 units under the help strip, so the page can scroll a little past
    // it.
    addAt(make<Quad>(1, BOTTOM, BLACK), {0, help->bounds().bottom()})->setAlpha(0);
    // Raised last, when the full height is known; raised earlier, it would have the tab refresh
    // its scroll for a page still growing.
    raise(VALIDATED);
}

// The tab

void LocationInfoTab::initialize(int contentWidth, int contentHeight) {
    // A repeated call would add a second scroll container and view.
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    _scroll = addChild(make<ScrollContainer>());
    _scroll->setSize(contentWidth, contentHeight);
    _scroll->scrollOnly(Axis::VERTICAL);
    _view = _scroll->add<LocationInfoTabUI>(_info, contentWidth, contentHeight);
    listen(_view, LocationInfoTabUI::VALIDATED, [this] { _scroll->invalidate(); });
    listen(_view, LocationInfoTabUI::HELP_CLICKED, [this](const auto&) { showHelp(); });
}

void LocationInfoTab::showHelp() {
    // One help page at a time: further taps do nothing until back() clears the pointer.
    if (_description) return;
    const auto& text =
        isWonder(*_info) ? Language::worldWonder::wonderHelpWindow() : Language::worldWonder::obeliskHelpWindow();
    _description = make<LocationInfoDescription>(locationTitle(*_info), text);
    // Both sizes are set before the page is added, because its visualize() lays everything out
    // from them.
    _description->contentWidth = contentWidth();
    _description->contentHeight = contentHeight() + HELP_TALLER;
    addAt(_description, {0, -HELP_ABOVE});
    // Tells the host that a section called help is open; back() raises the matching removal.
    raise(INFO_SECTION_ADDED, Language::common::help());
}

void LocationInfoTab::back() {
    if (_description) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // The pointer is cleared before the page is disposed of, so onDispose() cannot dispose of
        // it again and showHelp() can open a new one.
        std::exchange(_description, nullptr)->clickBackHandler();
        raise(INFO_SECTION_REMOVED);
        return;
    }
    // Reached only with no help page open, so a first step back from help leaves the dialog
    // standing.
    PanelManager::closeNewGui(Panels::MIRACLE_DIALOG);
    SoundData::playSound("minimize");
}

void LocationInfoTab::onDispose() {
    // Covers a tab that goes away while its help is still open.
    if (_description) _description->dispose();
    BaseItemTab::onDispose();
}

} // namespace qm
