/*
 * Shows the researches as a scrolling column of tiles and reports which one was tapped. createList
 * makes one tile for each record and pairs records, levels and tiles by index, so later lists of
 * levels have to keep that order. A tap stores the tile's research and level and raises an event,
 * whose listener reads the selection back from the list. Borders and levels are refreshed on the
 * existing tiles, without building the list again. The tutorial's pointer is asked for on the
 * first tile, and only while the list is visible.
 */
#include "view/dialogs/building/research/research_items_list.hpp"

#include "game/core/events/quest.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/holdings.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/research_data.hpp"
#include "platform/kit/scroll_container.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/research/research_blocks.hpp"
#include "view/dialogs/building/research/research_figures.hpp"
#include "view/dialogs/building/research/research_guidance.hpp"

#include <numbers>

namespace qm {

namespace {

constexpr double LIST_X = 20;
constexpr double GAP = 5;
constexpr double ICON_SIDE = 144;
constexpr double PICTURE_SIDE = 119;
constexpr double PICTURE_SCALE = 0.6;
constexpr double TEXT_X = ICON_SIDE + 24;
constexpr double DESCRIPTION_WIDTH = 500;
constexpr double PADDING = 10;
/// What a description keeps clear of the arrow beside it.
constexpr double ARROW_GAP = 8;
constexpr Rect BACKDROP_REGION{25, 0, 148, 148};

std::string borderOf(bool active) {
    return active ? "research_item_tile" : "quest_award_background";
}

int playerLevel(const ResearchData& record) {
    const auto research = UserProxy::getResearchForType(record.id);
    return research ? research->level : 0;
}

} // namespace

void ResearchItemTile::onCreate() {
    View::onCreate();
    _separator = addImage("resource_helper_separator");
    _separator->setWidth(_width);
    _separator->setVisible(!_isTop);
    _arrow = addImage("ico_back_btn");
    _arrow->setPivot(_arrow->width() / 2, _arrow->height() / 2);
    // Half a turn about the centre makes the back arrow point the other way.
    _arrow->setRotation(std::numbers::pi);
    _name = addLabel({}, TextStyle::white(36, INK), {TEXT_X, PADDING + 4});
    // Its lines wrap short of the arrow at the right end.
    place(_arrow).x(_width - _arrow->width());
    // The arrow is placed first because its left edge limits the text. If that edge is at 660, the
    // line is 660 - 8 - 168 = 484 wide; from 676 on the limit of 500 holds.
    const double line = std::min(DESCRIPTION_WIDTH, _arrow->bounds().x - ARROW_GAP - TEXT_X);
    _description = addLabel({}, TextStyle::narrow(30, INK).wrapped(line).withLeading(-4));
}

void ResearchItemTile::updateData(std::shared_ptr<const ResearchData> record, int level) {
    _record = std::move(record);
    // -1 keeps setLevel from returning early, so the name is written even when the new record has
    // the same level as the old one. The name has to be set before the description is placed below
    // it.
    _level = -1;
    setLevel(level);
    _description->setText(_record->shortDescription());
    place(_description).x(TEXT_X).below(_name, 2);

    discard(_iconGroup);
    _iconGroup = addAt(make<View>(), {0, PADDING});
    _border = _iconGroup->addImage(borderOf(_active));
    const auto backdrop =
        _iconGroup->addAt(make<Image>(guiTexture("research_tile_background").region(BACKDROP_REGION)), {0, 0});
    backdrop->setSize({PICTURE_SIDE, PICTURE_SIDE});
    place(backdrop).centerIn(_border);
    _iconGroup->addPicture(_record->previewSource(), backdrop->position(),
                           {.scale = PICTURE_SCALE, .align = ImageURL::ALIGN_TOP_LEFT, .alphaEffect = false});
    place(_iconGroup->addImage("outline_120_120_cn")).centerIn(_border);
    // Within the border's height: the list rises over the page's top edge, which would cut the first tile's badge.
    _badge = _iconGroup->addImage("level_bar_cn");
    place(_badge).alignRight(_border, -6).alignTop(_border);
    // A digit, so that the label is a line high when it is centred; the narrow font stands low in its line.
    _badgeLabel = _iconGroup->addLabel("0", TextStyle::narrow(27).centered().boxed(_badge->width()));
    place(_badgeLabel).centerIn(_badge).movedBy(0, -4);
    // setLevel ran before this badge existed, so the new badge gets its level here.
    _badge->setVisible(level > 0);
    _badgeLabel->setText(std::to_string(level));
    _badgeLabel->setVisible(level > 0);
    // The lower edge of picture or text, whichever reaches further, decides the height that
    // localBounds reports and the arrow is centred on.
    _height = std::max(_iconGroup->bounds().bottom(), _description->bounds().bottom()) + PADDING;
    place(_arrow).x(_width - _arrow->width()).y((_height - _arrow->height()) / 2);
}

void ResearchItemTile::setLevel(int level) {
    if (level == _level) return;
    _level = level;
    // There is no badge until updateData has built one.
    if (_badge) {
        _badgeLabel->setText(std::to_string(level));
        _badge->setVisible(level > 0);
        _badgeLabel->setVisible(level > 0);
    }
    writeName();
}

/// The name shows the level that the player holds now, whatever the tile was last told.
void ResearchItemTile::writeName() {
    if (_record) _name->setText(ResearchTexts::caption(*_record, playerLevel(*_record)));
}

// Before there is a border only the flag is kept, and updateData picks the image from it.
void ResearchItemTile::setActive(bool active) {
    if (active == _active) return;
    _active = active;
    if (!_border) return;
    const auto border = make<Image>(guiTexture(borderOf(active)));
    border->setPosition(_border->position());
    // The new border takes the old one's place in the order of children, so that the backdrop and
    // picture stay in front of it.
    _iconGroup->addChildAt(border, _iconGroup->childIndex(_border));
    _border->dispose();
    _border = border;
}

void ResearchItemTile::setIsTop(bool isTop) {
    _isTop = isTop;
    _separator->setVisible(!isTop);
}

// False does nothing: it does not take away a pointer already shown.
void ResearchItemTile::updateTutorial(bool flag) {
    if (flag) TutorialPointer::showIn(this, {_width * 0.75, 10}, 137);
}

void ResearchItemsList::visualize() {
    createList();
    updateTutorial();
}

void ResearchItemsList::createList() {
    _scroll = addAt(make<ScrollContainer>(), {LIST_X, 0});
    _scroll->setSize(_width - LIST_X, _height);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical(GAP));
    for (std::size_t index = 0; index < _records.size(); ++index) {
        const auto tile = _scroll->add<ResearchItemTile>(index == 0);
        tile->updateData(_records[index], index < _levels.size() ? _levels[index] : 0);
        // The listener ends with the tile.
        onTap(
            tile, [this, tile = tile.get()] { selectItem(tile->researchData(), tile->level()); }, Tap::SHORT);
        _tiles.push_back(tile);
    }
    if (!GameProxy::tutorialComplete()) listen(ManagerStream::QUEST_UPDATE, [this] { updateTutorial(); });
}

void ResearchItemsList::updateActive(const SharedList<model::QueueResearch>& queue) {
    std::vector<int> running;
    for (const auto& entry : queue) {
        if (const auto research = UserProxy::getResearchForKey(entry->researchKey)) running.push_back(research->id);
    }
    // Every tile is set, so one whose research has ended goes back to the idle border.
    for (const auto& tile : _tiles) tile->setActive(qm::contains(running, tile->researchData()->id));
}

void ResearchItemsList::updateResearchesLevel(const std::vector<int>& levels) {
    for (std::size_t index = 0; index < _tiles.size() && index < levels.size(); ++index) {
        _tiles[index]->setLevel(levels[index]);
    }
}

// The selection is stored before the event, since ResearchTab::openCard reads it back from the
// list.
void ResearchItemsList::selectItem(std::shared_ptr<const ResearchData> record, int level) {
    _selected = std::move(record);
    _selectedLevel = level;
    raise(ResearchEvent::TILE_CLICK);
}

void ResearchItemsList::setVisible(bool visible) {
    // The base goes first because updateTutorial asks visible().
    TexturizedSprite::setVisible(visible);
    updateTutorial();
}

void ResearchItemsList::updateTutorial() {
    if (_tiles.empty() || !parent()) return;
    _tiles.front()->updateTutorial(visible() && ResearchGuidance::listPoints());
}

} // namespace qm
