/*
 * Lays out the forge once and then moves it between three states: nothing chosen, a tile chosen, a
 * merge running. A tile picked on the strip goes through onTileSelected(), which drops what the
 * last one left, announces the choice on ManagerStream::SELECT_TILE and starts the slot lights,
 * whose frames bring in the icons. combine() sends the craft request and, with four pieces or
 * more, starts the merge clip, whose COMPLETE event empties the forge again. _currentItemData and
 * _currentData carry the chosen tile through these steps, so clearing them has to come before a
 * new choice is stored.
 */
#include "view/dialogs/building/forge/combine_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double STRIP_X = 15;
constexpr double AREA_HEIGHT = 408;
constexpr double BAND_HEIGHT = 80;
// Offsets of the slots from the forge's centre. With the centre at half of AREA_HEIGHT, 204, the
// slots lie at heights 142 and 266, between the two bands, which end at 80 and begin at 328.
constexpr double SLOT_DX = 230;
constexpr double SLOT_DY = 62;
constexpr double TIER_SCALE = 0.72;
// Shared by a slot's plate, its light and its picture, so that they stay the same size relative to
// each other: a 120 pixel picture is shown at 90.
constexpr double SLOT_ICON_SCALE = 0.75;
// Shows the 240 pixel result at 165. The merge clip is set off by 82.5, half of that, so a change
// here needs one there.
constexpr double RESULT_SCALE = 0.6875;
constexpr double SLOT_PICTURE = 120;
constexpr double RESULT_PICTURE = 240;
constexpr double GROW_SECONDS = 0.4;
constexpr double SHRINK_SECONDS = 1.4;
constexpr double DROP = 30;
constexpr int FPS = 20;

// By the class less one; the fifth class is the highest and has no look of its own.
constexpr std::array<std::string_view, 4> CORNERS{"secondRate", "common", "unusual", "rare"};
// One step ahead of CORNERS: the slots show the class that goes in and the centre the class that
// comes out. For class 2 the corners are "common" and the centre is "unusual".
constexpr std::array<std::string_view, 4> CENTRES{"common", "unusual", "rare", "epic"};
constexpr std::array<std::string_view, 5> BADGES{"roundWhite", "roundGreen", "roundBlue", "roundViolet",
                                                 "round_Yellow"};

// A class outside 1 to 5 gets the first badge, which keeps the index inside the array.
std::string badgeOf(int classId) {
    return classId >= 1 && classId <= 5 ? std::string(BADGES[classId - 1]) : std::string(BADGES[0]);
}

} // namespace

void CombineTab::visualize() {
    // A short screen scrolls to the forge's buttons.
    scrollOnly(Axis::VERTICAL);
    _ui = add<CombineTabUI>(contentWidth(), contentHeight());
}

void CombineTab::onActivate() {
    setCaption(craftDialog::tabNameCombine());
}

// Children added later cover earlier ones, so the order of the calls is the order of the layers.
// Nearly everything is made here once; later methods mostly switch visibility, and only the slot
// and result pictures come and go.
void CombineTabUI::visualize() {
    _filter = addAt(make<CombineComboBox>(), {25, 0});
    _filter->setName("filter");
    _separator = addImage("resource_helper_separator", {12.5, 0});
    _separator->setWidth(_width - 25);
    place(_separator).below(*_filter, 5);

    _list = addAt(make<List<CombineTileInfo>>(), {STRIP_X, _separator->bottom() + 5});
    _list->setLayout(ItemLayout::horizontal());
    // The 40 pixels over SIDE match the height that CombineListRender::measure() reports.
    _list->setSize(_width - 2 * STRIP_X, CombineListRender::SIDE + 40);
    _list->scrollOnly(Axis::HORIZONTAL);
    _list->setRenderer<CombineListRender>();
    listen(_list, Events::CHANGE, &CombineTabUI::onTileSelected);

    // The forge, with its bands above and below.
    _area = addAt(make<View>(), {0, _list->bounds().bottom() + 5});
    _area->addPicture(GuiConstants::ILLUSTRATION_KRAFT(), {_width / 2, AREA_HEIGHT / 2});
    _area->addStretched("greyBackground3", Rect(0, 0, _width, BAND_HEIGHT));
    _area->addStretched("greyBackground3", Rect(0, AREA_HEIGHT - BAND_HEIGHT, _width, BAND_HEIGHT));
    _description = _area->addLabel(craftDialog::captionMiddle(), TextStyle::narrow(30).centered().wrapped(_width - 40));
    place(_description).centerHorizontally(Rect(0, 0, _width, 0)).centerVertically(Rect(0, 0, 0, BAND_HEIGHT));

    _centre = {_width / 2, AREA_HEIGHT / 2};
    // Upper left, upper right, lower left, lower right. Lights, icons and counts use the same
    // index, so two pieces fill the upper pair.
    _slotCenters = {_centre + Point(-SLOT_DX, -SLOT_DY), _centre + Point(SLOT_DX, -SLOT_DY),
                    _centre + Point(-SLOT_DX, SLOT_DY), _centre + Point(SLOT_DX, SLOT_DY)};
    // The centre's plate lies under the class's light, which shines through it.
    place(_area->addImage("round")).centerIn(Rect(_centre.x, _centre.y, 0, 0));
    // All four looks are stacked on the same spots, and setBack() shows the one of the chosen
    // class.
    for (std::size_t grade = 0; grade < CORNERS.size(); ++grade) {
        auto& tier = _tiers.emplace_back();
        for (const Point& center : _slotCenters) {
            const auto image = _area->addImage(CORNERS[grade]);
            image->setScale(TIER_SCALE);
            place(image).centerIn(Rect(center.x, center.y, 0, 0));
            tier.push_back(image);
        }
        const auto middle = _area->addImage(CENTRES[grade]);
        place(middle).centerIn(Rect(_centre.x, _centre.y, 0, 0));
        tier.push_back(middle);
    }
    for (const Point& center : _slotCenters) {
        const auto back = _area->addImage("ItemRoundBack0001");
        back->setScale(SLOT_ICON_SCALE);
        place(back).centerIn(Rect(center.x, center.y, 0, 0));
        const auto clip = _area->add<TexturizedMovieClip>(14, "Anim1", FPS);
        clip->setScale(SLOT_ICON_SCALE);
        clip->setPosition(center - Point(65 * SLOT_ICON_SCALE, 65 * SLOT_ICON_SCALE));
        clip->setVisible(false);
        _slotAnimations.push_back(clip);
    }
    // playAnimation() starts the four lights together, so the first one's end stands for them all.
    listen(_slotAnimations.front(), Events::COMPLETE, &CombineTabUI::completeHandler);
    _merge = _area->add<TexturizedMovieClip>(21, "Anim2", FPS);
    _merge->setPosition(_centre - Point(82.5, 82.5));
    _merge->setVisible(false);
    listen(_merge, Events::COMPLETE, &CombineTabUI::mainAnimComplete);

    // The conversion from the tile's class to the next, on the upper band.
    _conversion = _area->add<View>();
    const auto leftPlate = _conversion->addImage("ClipCombineBack", {20, 9});
    _leftBadge = _conversion->addImage("roundWhite");
    place(_leftBadge).centerIn(leftPlate);
    _leftIcon = _conversion->addPicture({}, leftPlate->bounds().center(), {.scale = 0.9, .alphaEffect = false});
    // A long name with its class takes a second row rather than be cut.
    const auto labelStyle = TextStyle::narrow(28).wrapped(_width / 2 - 130).withLeading(-6).limitedTo(2);
    _leftLabel = _conversion->addLabel({}, labelStyle);
    place(_leftLabel).rightOf(leftPlate, 10).centerVertically(leftPlate);
    _arrow = _conversion->addImage("arrow");
    place(_arrow).centerIn(Rect(_width / 2, leftPlate->bounds().center().y, 0, 0));
    const auto rightPlate = _conversion->addImage("ClipCombineBack");
    place(rightPlate).x(_width / 2 + 40).centerVertically(leftPlate);
    _rightBadge = _conversion->addImage("roundGreen");
    place(_rightBadge).centerIn(rightPlate);
    _rightIcon = _conversion->addPicture({}, rightPlate->bounds().center(), {.scale = 0.9, .alphaEffect = false});
    _rightLabel = _conversion->addLabel({}, labelStyle);
    place(_rightLabel).rightOf(rightPlate, 10).centerVertically(rightPlate);
    _conversion->setVisible(false);

    const double buttonsY = AREA_HEIGHT - BAND_HEIGHT / 2;
    _combine = onTrigger(_area->add<GreenRegularButton>(craftDialog::tabNameCombine()), &CombineTabUI::combine);
    _combine->setName("combine");
    place(_combine).x(40).centerVertically(Rect(0, buttonsY, 0, 0));
    _shop = onTrigger(_area->add<BlueRegularButton>(craftDialog::btnGiveMaterial()), &CombineTabUI::openShop);
    place(_shop).alignRight(Rect(0, 0, _width, 0), 40).centerVertically(Rect(0, buttonsY, 0, 0));

    const double plugTop = _separator->bottom();
    _noMaterial = addAt(
        make<EmptyUI>(craftDialog::noMaterialInInventory(), _width, _height - plugTop, GuiConstants::EMPTY_SHOP_ITEM()),
        {0, plugTop});
    constexpr double MAXIMUM_TOP = 270;
    _maximum = addAt(make<EmptyUI>(craftDialog::materialMaximumUpgrade(), _width, _height - MAXIMUM_TOP,
                                   GuiConstants::EMPTY_EVENT_LEADERS(), Point(0, -100)),
                     {0, MAXIMUM_TOP});
    // Has to follow the last addAt(), or the plugs would lie over the opened list.
    bringToFront(_filter); // its list opens over everything

    addTilesByType(0);
    updateNoItems();
    for (auto& tier : _tiers)
        for (auto& image : tier) image->setVisible(false);
    setButtonEnable(false);
    _filter->addClasses();
    // Listening starts before the first row is selected, so that a change raised by that selection
    // already reaches onFilter().
    listen(_filter, SimpleComboBox::ITEM_CHANGE, [this](const ComboBoxRow& row) { onFilter(row.id); });
    _filter->selectIndex(0);
    // A change in the stock rebuilds the strip under the current filter. The chosen tile is a copy
    // and keeps the count it had when it was picked.
    listen(ManagerStream::ARMOR_MATERIALS_ADD, [this] { addTilesByType(_classId), updateNoItems(); });
    listen(ManagerStream::ARMOR_MATERIALS_UPDATE, [this] { addTilesByType(_classId), updateNoItems(); });
}

// The strip goes back to its left end with every new set of tiles, after a change in the stock as
// well as after a filter.
void CombineTabUI::updateTiles() {
    _list->setItems(_tilesInfo);
    _list->setHorizontalScrollPosition(0);
}

void CombineTabUI::addTilesByType(int filter) {
    _tilesInfo = ForgeRules::materialTiles(UserProxy::listMaterials(), filter);
    updateTiles();
}

// Shows one of three views: the plug for no material when the strip is empty, else the plug for
// the highest class when the filter is on class 5, else the forge. An empty strip under class 5
// therefore shows the first plug. It reads _tilesInfo and _classId, so both must be up to date
// before the call.
void CombineTabUI::updateNoItems() {
    const bool empty = _tilesInfo.empty();
    _area->setVisible(!empty && _classId != 5);
    _noMaterial->setVisible(empty);
    _maximum->setVisible(!empty && _classId == 5);
}

int CombineTabUI::visibleSlots() const {
    return static_cast<int>(std::ranges::count_if(_slotAnimations, [](const auto& clip) { return clip->visible(); }));
}

void CombineTabUI::onTileSelected() {
    const auto* item = _list->selectedItem();
    // The item is null when the selection was taken off, as combine() does with index -1. During a
    // merge a new choice is ignored, since it would discard the icons that are still moving.
    if (!item || _isCombining) return;
    // Comes before the assignments below, because it resets the same two fields.
    clearMaterialIconsListeners();
    for (auto& clip : _slotAnimations) clip->setVisible(false);

    _currentItemData = *item;
    _currentData = DictionaryInfo::materials()[item->id];
    dispatch(ManagerStream::SELECT_TILE, CombineChoice{.id = item->id, .classId = item->classId});

    _description->setVisible(false);
    _conversion->setVisible(true);
    setBack(item->classId);
    // upper_bound() finds the first level above the tile's class. With levels 1 to 5, class 3
    // finds 4 and can go on, while class 5 finds the end. A material without a record cannot be
    // upgraded either.
    _canUpgrade = _currentData && _currentData->levels.upper_bound(item->classId) != _currentData->levels.end();
    if (_canUpgrade) {
        updateConvertPanel();
        _conversion->setVisible(true);
        _area->setVisible(true);
        setButtonEnable(true);
        playAnimation();
        _maximum->setVisible(false);
    } else {
        // Also undoes what setBack() showed when a tile is below class 5 but its record has no
        // higher level.
        setButtonEnable(false);
        _conversion->setVisible(false);
        _area->setVisible(false);
        _maximum->setVisible(true);
    }
}

// Returns the forge to a state without a tile: icons, merge clip, chosen data and frame listener.
// The listener has to go, or the previous choice could still bring in icons. It leaves the tiers,
// the button and the texts to its callers.
void CombineTabUI::clearMaterialIconsListeners() {
    // The exchange empties the member first, so slotIcons() is already 0 while the old icons are
    // discarded.
    for (auto& icon : std::exchange(_slotIcons, {})) discard(icon);
    discard(_resultIcon);
    _merge->setVisible(false);
    _currentItemData.reset();
    _currentData = nullptr;
    _watching = false;
    _isIconsCreated = false;
    unlisten(this, Events::ENTER_FRAME, &CombineTabUI::enterFrameHandler);
    for (auto& clip : _slotAnimations) clip->gotoAndStop(1);
}

// Classes 1 to 4 have a next class to show; others get the plug and leave the badges as they were.
// Class 4 lights the fourth tier and puts "roundViolet" on the left and "round_Yellow" on the
// right.
void CombineTabUI::setBack(int classId) {
    if (classId >= 5 || classId < 1) {
        _area->setVisible(false);
        _maximum->setVisible(true);
        return;
    }
    _area->setVisible(true);
    _maximum->setVisible(false);
    for (std::size_t grade = 0; grade < _tiers.size(); ++grade)
        for (auto& image : _tiers[grade]) image->setVisible(int(grade) + 1 == classId);
    _leftBadge->setTexture(guiTexture(badgeOf(classId)));
    _rightBadge->setTexture(guiTexture(badgeOf(classId + 1)));
}

// Needs both _currentItemData and _currentData, which onTileSelected() has made sure of through
// _canUpgrade.
void CombineTabUI::updateConvertPanel() {
    const MaterialData& record = *_currentData;
    const int classId = _currentItemData->classId;
    _leftLabel->setText(record.caption() + " (" + craftDialog::captionChangeTypeOne(classId) + ")");
    _rightLabel->setText(record.caption() + " (" + craftDialog::captionChangeTypeOne(classId + 1) + ")");
    // Centred again after each text, because a name that wraps to two rows changes the label's
    // height.
    place(_leftLabel).centerVertically(_leftBadge);
    place(_rightLabel).centerVertically(_rightBadge);
    _leftIcon->setUrl(record.iconMobile48Source());
    _rightIcon->setUrl(record.iconMobile48Source());
    SoundData::playSound(SoundData::MATERIAL_APPEAR[0], 1, 0, true);
}

// Lights one slot for each piece owned, up to four: 2 pieces light two slots, 7 light four. The
// hidden clips are played as well.
void CombineTabUI::playAnimation() {
    const int count = std::min(_currentItemData->count, SLOTS);
    for (int slot = 0; slot < SLOTS; ++slot) {
        _slotAnimations[slot]->setVisible(slot < count);
        _slotAnimations[slot]->gotoAndPlay(1);
    }
    _watching = true;
    listen(this, Events::ENTER_FRAME, &CombineTabUI::enterFrameHandler);
}

/// The icons appear once the first slot's light has grown far enough.
void CombineTabUI::enterFrameHandler() {
    if (_isIconsCreated || !_currentData) return;
    // currentFrame() counts from 1, so the icons come at frame 6, which is 0.25 seconds after
    // frame 1 at 20 frames a second.
    if (_slotAnimations.front()->currentFrame() - 1 < TRIGGER_FRAME) return;
    _isIconsCreated = true;
    const int count = std::min(_currentItemData->count, SLOTS);
    for (int slot = 0; slot < count; ++slot) {
        _slotIcons.push_back(
            growIcon(_currentData->iconMobile120Source(), _slotCenters[slot], SLOT_ICON_SCALE, SLOT_PICTURE));
    }
}

// Starts the picture 30 pixels below its place, at a tenth of its scale and transparent, and
// tweens it into position. The caller keeps the returned icon in order to discard it later.
Ref<ImageURL> CombineTabUI::growIcon(const std::string& url, Point center, double scale, double side) {
    const auto icon = _area->addPicture(url, center + Point(0, DROP), {.alphaEffect = false});
    // The pictures are square; the slots and the centre are round.
    const auto mask = make<Image>(guiTexture("ItemRoundBack0001"));
    // The mask lies around the icon's origin and scales with it. For a side of 120 it measures
    // 112.8 and starts at -56.4; at a scale of 0.75 that leaves a circle of 84.6 pixels.
    mask->setSize({side * 0.94, side * 0.94});
    mask->setPosition({-side * 0.47, -side * 0.47});
    icon->setMask(mask);
    icon->setScale(0.1 * scale);
    icon->setAlpha(0);
    tween(icon, GROW_SECONDS, {.y = center.y, .scale = scale, .alpha = 1});
    return icon;
}

// Ends the lights and leaves the icons standing in the slots until a merge or another choice takes
// them away. The clips are rewound to be ready for the next play.
void CombineTabUI::completeHandler() {
    unlisten(this, Events::ENTER_FRAME, &CombineTabUI::enterFrameHandler);
    _watching = false;
    const int count = _currentItemData ? std::min(_currentItemData->count, SLOTS) : SLOTS;
    for (int slot = 0; slot < count; ++slot) _slotAnimations[slot]->setVisible(false);
    for (auto& clip : _slotAnimations) clip->gotoAndStop(1);
}

void CombineTabUI::combine() {
    // The flag is tested here because setButtonEnable() only dims the button and does not stop its
    // trigger.
    if (!_combineEnabled || !_currentItemData || !_currentData || _isCombining) return;
    // A copy, so that the request and the test after it work on the same values whatever the
    // listeners of the dispatch do.
    const CombineTileInfo tile = *_currentItemData;
    const auto& level = _currentData->levels[tile.classId + 1];
    // The request asks for one piece of the next class and goes out whatever the count is. A class
    // without a level in the record sends Obtains::none().
    dispatch(UserActionStream::ARMOR_CRAFT_MATERIAL, {.obtains = level ? level->obtains : Obtains::none(),
                                                      .quantity = 1,
                                                      .materialType = tile.id,
                                                      .classType = tile.classId + 1,
                                                      .isReal = false});
    // With 3 pieces the request has been sent, but nothing moves and the tile stays chosen.
    if (tile.count < SLOTS) return;

    unlisten(this, Events::ENTER_FRAME, &CombineTabUI::enterFrameHandler);
    for (auto& icon : _slotIcons) {
        tween(icon, SHRINK_SECONDS, {.y = icon->y() + DROP, .scale = 0.1 * SLOT_ICON_SCALE, .alpha = 0});
    }
    _merge->setVisible(true);
    _merge->gotoAndPlay(1);
    _resultIcon = growIcon(_currentData->icon240x240(), _centre, RESULT_SCALE, RESULT_PICTURE);
    setButtonEnable(false);
    _description->setVisible(true);
    _conversion->setVisible(false);
    // Set before the selection is taken off, so that onTileSelected() ignores a change raised by
    // it.
    _isCombining = true;
    _list->setSelectedIndex(-1);
    // Takes the mark off the tile on the strip, which follows this announcement and not the list's
    // own selection.
    dispatch(ManagerStream::SELECT_TILE, std::nullopt);
}

// Clears the forge once the merge clip has ended. This is where _isCombining is reset, so until
// then no other tile can be chosen.
void CombineTabUI::mainAnimComplete() {
    _merge->gotoAndStop(1);
    for (auto& tier : _tiers)
        for (auto& image : tier) image->setVisible(false);
    for (auto& icon : std::exchange(_slotIcons, {})) discard(icon);
    discard(_resultIcon);
    _merge->setVisible(false);
    _currentItemData.reset();
    _currentData = nullptr;
    _isCombining = false;
}

void CombineTabUI::onFilter(int id) {
    // Stored first, because updateNoItems() below chooses the view by it.
    _classId = id;
    clearMaterialIconsListeners();
    setButtonEnable(false);
    addTilesByType(id);
    for (auto& tier : _tiers)
        for (auto& image : tier) image->setVisible(false);
    _description->setVisible(true);
    _conversion->setVisible(false);
    updateNoItems();
}

void CombineTabUI::openShop() {
    // Opens the shop at the item for the chosen tile's class, or for class 1 when no tile is
    // chosen.
    const int classId = _currentItemData ? _currentItemData->classId : 1;
    PanelManager::openNewGui(
        Panels::SHOP_ITEM_DIALOG,
        {.showedId = HelperUserInfo::getMaterialItemId(classId), .fromInterface = true, .showItem = true},
        {.isFromQueue = true});
}

void CombineTabUI::setButtonEnable(bool enabled) {
    _combineEnabled = enabled;
    _combine->setAlpha(enabled ? 1 : 0.7);
}

} // namespace qm
