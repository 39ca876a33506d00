/*
 * Lets the player compose an emblem from form, colour, frame and logo and asks for the alliance to
 * be founded with it. A column's list raises its choice as an event, which the editor hears in
 * onChoice; that stores it and has redraw load the picture for one of three layers. The colour has
 * no layer of its own but tints the form. The bitmaps kept by the layers serve both the preview
 * and armsBitmap, which puts them together for sending. A request to create waits until no layer
 * is loading any more.
 */
#include "view/dialogs/alliance/emblem_editor.hpp"

#include "game/content/loaders.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/random.hpp"
#include "view/components/action_bars.hpp"

#include <cmath>

namespace qm {

namespace {

using GameConstants::EDIT_COLORS;
using GameConstants::EDIT_FORMS;
using GameConstants::EDIT_FRAMES;
using GameConstants::EDIT_LOGOS;

/// Within the navy of a tile's back, whose wooden rim takes 11 of its 130: a crown or a wing that reaches the top of
/// its picture then stays off the rim.
constexpr double PICTURE_BOX = 94;
constexpr double SWATCH_BOX = 92;
constexpr double HIGHLIGHT_ALPHA = 0.5;
constexpr double SCROLL_SECONDS = 1;
/// How many entries of a column are put in its list each frame while it fills.
constexpr std::size_t TILES_A_FRAME = 8;
constexpr double PREVIEW_WIDTH = 240;
constexpr double SWITCH_HEIGHT = 64;
constexpr double GAP = 10;
constexpr double FADE_FROM = 0.6;
constexpr double FADE_SECONDS = 1;
// The form entry with this id means no form: its layer is cleared and nothing is loaded.
constexpr int FORM_NONE = 1;
/// The preview shows the emblem larger than it is sent.
constexpr double PREVIEW_SCALE = 1.6;

/// The layer that a type draws: 0 form, 1 frame, 2 logo; none for the colour.
std::optional<int> layerOf(int type) {
    switch (type) {
    case EDIT_FORMS: return 0;
    case EDIT_FRAMES: return 1;
    case EDIT_LOGOS: return 2;
    default: return std::nullopt;
    }
}

} // namespace

// A tile

void EmblemComponentIcon::setColor(int color) {
    // The list passes a colour on to its whole row of tiles, and this spares the pictures that
    // already have it.
    if (_color == color) return;
    _color = color;
    showPicture();
}

std::string EmblemComponentIcon::pictureUrl() const {
    return _type == EDIT_COLORS ? std::string() : GameUtils::getArmsPath(_type, _id, _color);
}

void EmblemComponentIcon::visualize() {
    const auto back = addImage("emblem_component_icon_back");
    back->setSize(TILE_SIZE, TILE_SIZE);
    if (_type == EDIT_COLORS) {
        const auto swatch = addImage("greyscale_gradient");
        swatch->setSize(SWATCH_BOX, SWATCH_BOX);
        // Ids count from 1 and the colour list from 0, so id 1 takes entry 0. An id out of range
        // takes the nearest valid one.
        const auto index = std::clamp(_id, 1, GameConstants::ARMS_MAX_COLORS) - 1;
        swatch->setColor(Color(GameConstants::LOGO_COLORS_LIST[index]));
        place(swatch).centerIn(*back);
        return;
    }
    showPicture();
}

void EmblemComponentIcon::showPicture() {
    // Before the tile is built a new colour is merely stored, and visualize then draws with it. A
    // colour tile has no picture to change.
    if (_type == EDIT_COLORS || !isVisualized()) return;
    const Point centre(TILE_SIZE / 2.0, TILE_SIZE / 2.0);
    if (_picture) {
        // The existing picture gets the new address, so that recolouring does not stack a second
        // one on top.
        _picture->setUrl(pictureUrl());
        return;
    }
    _picture = addAt(
        make<ImageURL>(pictureUrl(), ImageURL::Options{.alphaEffect = false, .box = Size(PICTURE_BOX, PICTURE_BOX)}),
        centre);
    _picture->setTouchable(false);
}

// An arrow

void EmblemComponentSwitch::visualize() {
    addStretched("emblem_switch_back", Rect(0, 0, _width, _height));
    const auto arrow = addImage(_arrow);
    place(arrow).centerIn(Rect(0, 0, _width, _height));
    _highlight = addChild(make<Quad>(_width, _height, WHITE));
    _highlight->setAlpha(HIGHLIGHT_ALPHA);
    _highlight->setVisible(false);
    _highlight->setTouchable(false);
    listen(this, Events::TOUCH, [this](const TouchEvent& event) {
        if (event.touch(this, TouchPhase::BEGAN)) _highlight->setVisible(true);
        // The highlight goes out wherever the finger is lifted, but the step counts only if that
        // happens on the arrow. Dragging off it therefore cancels.
        if (const auto* ended = event.touch(this, TouchPhase::ENDED)) {
            _highlight->setVisible(false);
            if (ended->isInside(this)) raise(EmblemComponentSwitchEvent::SWITCH, _id);
        }
    });
}

// A column's list

int ScrollableEmblemComponentList::lengthOf(int type) {
    switch (type) {
    case EDIT_FORMS: return GameConstants::ARMS_MAX_FORMS;
    case EDIT_COLORS: return GameConstants::ARMS_MAX_COLORS;
    case EDIT_FRAMES: return GameConstants::ARMS_MAX_FRAMES;
    case EDIT_LOGOS: return GameConstants::ARMS_MAX_LOGOS;
    default: return 0;
    }
}

void ScrollableEmblemComponentList::onCreate() {
    Texturized::onCreate();
    scrollOnly(Axis::VERTICAL);
    setShowsScrollBar(false);
    setSize(_width, _height);
    listen(this, Scroller::SCROLL_COMPLETE, &ScrollableEmblemComponentList::settleOnNearest);
}

void ScrollableEmblemComponentList::settleOnNearest() {
    // Until a first entry has been applied there is no choice to settle on.
    if (_tiles.empty() || !_applied) return;
    // The frame in the middle shows the choice: a column dragged or wheeled to rest between two entries, or past its
    // ends, takes the entry nearest the frame.
    const double position = verticalScrollPosition();
    // Less than one unit off counts as at rest. This also ends the cycle, since the scroll started
    // below completes in its turn and comes back here.
    if (std::abs(position - scrollFor(_selectedIndex)) < 1) return;
    // Distance from the first entry's resting place, in steps: 2.4 gives index 2 and 2.6 gives 3.
    // Positions past the ends are clamped to the first or last entry.
    const int nearest = static_cast<int>(std::lround((position - scrollFor(0)) / STEP));
    const int index = std::clamp(nearest, 0, static_cast<int>(_tiles.size()) - 1);
    // selectIndex would return early for the entry already chosen, so the column is brought back
    // to it from here.
    if (index == _selectedIndex) return scrollTo({0, scrollFor(index)}, SCROLL_SECONDS);
    selectIndex(index);
}

double ScrollableEmblemComponentList::scrollFor(int index) const {
    // The tile's middle less half the height of the list: the scroll position at which that tile
    // stands in the centre.
    return FIRST_TOP + index * STEP - _height / 2 + EmblemComponentIcon::TILE_SIZE / 2.0;
}

void ScrollableEmblemComponentList::visualize() {
    const int count = length();
    for (int id = 1; id <= count; ++id) {
        // A colour tile carries its own id as its colour, which onChoice relies on when it tints
        // the form. Tiles of the other types start with colour 1.
        auto tile = make<EmblemComponentIcon>(id, _type, _type == EDIT_COLORS ? id : 1);
        tile->setName("emblemTile" + std::to_string(_type) + "_" + std::to_string(id));
        tile->setPosition({std::floor((_width - EmblemComponentIcon::TILE_SIZE) / 2), FIRST_TOP + (id - 1) * STEP});
        // The index is copied into the handler, because the loop's variable is gone by the time of
        // a tap.
        onTap(tile, [this, index = id - 1] {
            SoundData::playSound(SoundData::BASE_CLICK_SOUND);
            selectIndex(index);
        });
        _tiles.push_back(std::move(tile));
    }
    _inList.assign(_tiles.size(), false);
    // Room below the last as above the first, so that every entry can reach the middle.
    const auto foot = addChild(make<Sprite>());
    foot->setPosition({0, FIRST_TOP + (count - 1) * STEP + EmblemComponentIcon::TILE_SIZE + FIRST_TOP});
    // A hundred entries with their pictures would take a long frame: they come a few at a time, from the next frame.
    if (!_tiles.empty()) _showing = listen(this, Events::ENTER_FRAME, &ScrollableEmblemComponentList::showSomeTiles);
}

void ScrollableEmblemComponentList::showSomeTiles() {
    showTiles(TILES_A_FRAME);
    // Stops the work for each frame once the list is full.
    if (complete()) _showing.cancel();
}

void ScrollableEmblemComponentList::showTiles(std::size_t count) {
    const auto size = static_cast<int>(_tiles.size());
    // Works outwards from the chosen entry, so that the visible part fills first. With index 5
    // chosen and eight to add, the order is 5, 4, 6, 3, 7, 2, 8, 1. At distance 0 both candidates
    // are the same entry, and the second is skipped because it is already marked.
    for (int distance = 0; count > 0 && distance < size; ++distance) {
        for (const int index : {_selectedIndex - distance, _selectedIndex + distance}) {
            if (count == 0 || index < 0 || index >= size || _inList[static_cast<std::size_t>(index)]) continue;
            _inList[static_cast<std::size_t>(index)] = true;
            addChild(_tiles[static_cast<std::size_t>(index)]);
            ++_shown;
            --count;
        }
    }
}

void ScrollableEmblemComponentList::selectIndex(int index, bool updatePage) {
    // An index outside the list is ignored, which also covers a list without entries.
    if (index < 0 || index >= static_cast<int>(_tiles.size())) return;
    // Choosing the same entry again does nothing, except for the first time or when updatePage
    // asks for it. Without the first exception, index 0 could not be announced at the start.
    if (index == _selectedIndex && !updatePage && _applied) return;
    // The old tile is unmarked before the new one is marked, so the mark survives when both are
    // the same. The tiles exist from visualize on, even while some are not yet in the list.
    _tiles[_selectedIndex]->setSelected(false);
    _selectedIndex = index;
    const auto& tile = *_tiles[index];
    _tiles[index]->setSelected(true);
    _applied = true;
    scrollTo({0, scrollFor(index)}, SCROLL_SECONDS);
    raise(TILE_SELECT, {.id = tile.id(), .type = tile.type(), .color = tile.color()});
}

void ScrollableEmblemComponentList::selectRandomTile() {
    // For 20 entries a fraction of 0.37 gives 7.4 and so index 7. A draw that hits the entry
    // already applied raises nothing.
    selectIndex(static_cast<int>(std::floor(length() * Random::fraction())));
}

void ScrollableEmblemComponentList::updateColor(int color) {
    // Reaches the tiles still waiting to be added as well, so they appear in the right colour.
    for (const auto& tile : _tiles) tile->setColor(color);
}

// A column

void EmblemComponentContainer::visualize() {
    _up = addAt(make<EmblemComponentSwitch>(0, _width, _switchHeight, "ico_arrow_up_btn"), {0, 0});
    _list = addAt(make<ScrollableEmblemComponentList>(_id, _type, _width, _listHeight), {0, _switchHeight});
    _down = addAt(make<EmblemComponentSwitch>(1, _width, _switchHeight, "ico_arrow_down_btn"),
                  {0, _switchHeight + _listHeight});
    _up->setName("emblemUp" + std::to_string(_type));
    _down->setName("emblemDown" + std::to_string(_type));
    // Direction 0 comes from the upper arrow and 1 from the lower one, by the ids given above. At
    // either end of the list the step is dropped, though the click still sounds.
    listen(this, EmblemComponentSwitchEvent::SWITCH, [this](int direction) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        const int index = _list->selectedIndex();
        if (direction == 0 && index > 0) _list->selectIndex(index - 1);
        if (direction == 1 && index < _list->length() - 1) _list->selectIndex(index + 1);
    });
}

// The editor

void EmblemEditorBlock::visualize() {
    _advice = addAt(make<RecommendationBar>(StylizedActionBar::LEFT), {static_cast<double>(_offset), 0});
    _advice->setLabelText(Language::allianceMobile::lookRecomendation());
    _advice->setButtonLabelText(Language::allianceMobile::viewLabel());
    // It keeps the margin of the form at both ends.
    if (const double room = WIDTH - 2.0 * _offset; _advice->width() > room) _advice->setScale(room / _advice->width());
    listen(_advice, StylizedActionBarEvent::BUTTON_CLICK, [] {
        PanelManager::open(Panels::CREATE_ALLIANCE_RECOMMENDATION_DIALOG);
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    });

    const auto strip = addSliced("blue_title_back", Rect(0, _advice->bounds().bottom() + GAP, WIDTH, 44));
    const auto title =
        addLabel(Language::tabAllianceCreate::captionGerb(), TextStyle::narrow(28).centered().boxed(WIDTH));
    place(title).x(0).centerVertically(*strip);

    const double top = strip->bounds().bottom() + GAP;
    // The columns share equally what the preview leaves of the width.
    const double columnWidth = (WIDTH - PREVIEW_WIDTH) / LIST_TYPES.size();
    // The height at which a chosen entry comes to rest. The frame and the back of the preview are
    // centred on the same line.
    const double middle = top + SWITCH_HEIGHT + LIST_HEIGHT / 2;
    for (std::size_t index = 0; index < LIST_TYPES.size(); ++index) {
        auto column = addAt(make<EmblemComponentContainer>(static_cast<int>(index), LIST_TYPES[index], columnWidth,
                                                           LIST_HEIGHT, SWITCH_HEIGHT),
                            {PREVIEW_WIDTH + index * columnWidth, top});
        _columns.push_back(std::move(column));
    }
    const auto frame =
        addSliced("selected_emblem_components", Rect(PREVIEW_WIDTH, middle - 65, WIDTH - PREVIEW_WIDTH, 130));
    // The frame lies over the lists, so touches have to pass through it to the tiles.
    frame->setTouchable(false);

    _preview = add<View>();
    _preview->setName("emblemPreview");
    auto& preview = static_cast<View&>(*_preview);
    const auto back = preview.addImage("alliance_emblem_editor_back");
    // The holders are added in the order form, frame, logo, so a later layer is drawn over an
    // earlier one. Each sits at the centre of the back, and the pictures are centred on it.
    for (auto& layer : _layers) {
        layer.holder = preview.addAt(make<Sprite>(), back->bounds().center());
        layer.holder->setTouchable(false);
        layer.holder->setScale(PREVIEW_SCALE);
    }
    const auto labelBack = preview.addImage("emblem_label_back");
    place(labelBack).centerHorizontally(*back).below(*back, GAP);
    const auto random = preview.addLabel(Language::tabAllianceCreate::random(), TextStyle::narrow(26).centered());
    place(random).centerIn(*labelBack);
    place(_preview).centerHorizontally(Rect(0, 0, PREVIEW_WIDTH, 0)).y(middle - back->height() / 2);
    onTap(_preview, [this] { generateRandomLogo(); });

    _purchase = add<PurchaseBar>(StylizedActionBar::CENTER, false);
    _purchase->setLabelText(MathEX::numberToString(DictionaryInfo::priceCreateAlliance()));
    _purchase->setButtonLabelText(Language::tabAllianceCreate::create());
    place(_purchase).centerHorizontally(Rect(0, 0, WIDTH, 0)).y(top + 2 * SWITCH_HEIGHT + LIST_HEIGHT + GAP);
    listen(_purchase, StylizedActionBarEvent::BUTTON_CLICK, &EmblemEditorBlock::requestCreate);

    // Has to be in place before the entries are selected below, because the choices reach the
    // layers through this event alone.
    listen(this, ScrollableEmblemComponentList::TILE_SELECT, &EmblemEditorBlock::onChoice);
    // The kept entries are used only if none is missing. A single one at 0 leads to a random draw
    // of the whole emblem.
    if (std::ranges::all_of(_kept, [](int entry) { return entry > 0; })) {
        // Form before colour, as in a draw, so that the form ends in the colour kept.
        for (const auto& column : _columns) {
            // Kept entries are ids ordered by type, both counted from 1: a kept id of 3 selects
            // index 2.
            if (auto* list = column->emblemComponentList()) list->selectIndex(_kept.at(list->type() - 1) - 1);
        }
    } else {
        generateRandomLogo();
    }
}

EmblemEditorBlock::Entries EmblemEditorBlock::entries() const {
    Entries chosen{};
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        // A type without a choice keeps its 0, which is not an id.
        if (const auto& choice = _choices.at(index)) chosen.at(index) = choice->id;
    }
    return chosen;
}

void EmblemEditorBlock::onRemovedFromStage() {
    for (auto& layer : _layers) {
        // A load still running is stopped before its layer is reset, so that its result can't
        // arrive for a layer that has been cleared.
        if (layer.load) layer.load->unload();
        layer = {};
    }
    _choices = {};
    // A founding that was waiting for pictures is given up along with them.
    _createPending = false;
    _columns.clear();
    _advice = nullptr;
    _purchase = nullptr;
    _preview = nullptr;
    removeChildren();
    TexturizedSprite::onRemovedFromStage();
}

void EmblemEditorBlock::generateRandomLogo() {
    for (const auto& column : _columns) {
        if (auto* list = column->emblemComponentList()) list->selectRandomTile();
    }
}

void EmblemEditorBlock::onChoice(const ScrollableEmblemComponentList::Choice& choice) {
    const int type = choice.type;
    if (type < EDIT_FORMS || type > EDIT_LOGOS) return;
    // Choices are stored by type less one, so the form is at 0.
    _choices[type - 1] = ArmsData{type, choice.id, choice.color};
    if (type == EDIT_COLORS) {
        if (auto* forms = _columns.empty() ? nullptr : _columns[0]->emblemComponentList())
            forms->updateColor(choice.id);
        auto& form = _choices[EDIT_FORMS - 1];
        // Without a form there is nothing to tint. The colour is stored already, and a form chosen
        // later picks it up below.
        if (!form) return;
        form->color = choice.color;
        redraw(0, form->id == FORM_NONE ? std::string() : GameUtils::getArmsPath(EDIT_FORMS, form->id, form->color));
        return;
    }
    const auto layer = layerOf(type);
    if (type == EDIT_FORMS) {
        // A form takes the colour chosen last, which its tile shows.
        if (const auto& colour = _choices[EDIT_COLORS - 1]) _choices[0]->color = colour->color;
        const auto& form = *_choices[0];
        redraw(*layer, form.id == FORM_NONE ? std::string() : GameUtils::getArmsPath(EDIT_FORMS, form.id, form.color));
        return;
    }
    // Frames and logos are loaded in colour 1 whatever colour is chosen.
    redraw(*layer, GameUtils::getArmsPath(type, choice.id, 1));
}

void EmblemEditorBlock::redraw(int index, std::string url) {
    auto& layer = _layers[index];
    // A load that is dropped stores nothing when it finishes.
    if (layer.load) layer.load->unload();
    layer.load = nullptr;
    layer.fade.cancel();
    layer.stored = nullptr;
    layer.holder->removeChildren();
    // An empty address leaves the layer blank. No load will finish for it, so a waiting request to
    // create is checked right here.
    if (url.empty()) return onLoadEnded();

    layer.load = ResourceManager::global().loadFile({url, content::ResourceInfo::IMAGE_TYPE});
    // The handlers hold the load weakly, because they are attached to that same load and would
    // otherwise keep it alive.
    const Weak<LoaderBaseEX> load(layer.load.get());
    listen(layer.load->completeLoaded, [this, index, load] {
        auto& shown = _layers[index];
        // A result counts only if its load is still the layer's current one. The test for null is
        // needed as well: an expired pointer and an empty layer would compare as equal.
        if (shown.load.get() != load.lock().get() || !shown.load) return;
        shown.stored = shown.load->bitmap();
        // Cleared before onLoadEnded, since loading() takes a layer with a load as unfinished.
        shown.load = nullptr;
        if (shown.stored && !shown.stored->empty()) {
            auto picture = shown.holder->addChild(make<Image>(Texture::fromBitmap(*shown.stored)));
            // Puts the picture's centre on the holder's origin, which is the centre of the
            // preview.
            picture->setPosition({-picture->width() / 2, -picture->height() / 2});
            picture->setAlpha(FADE_FROM);
            shown.fade = tween(picture, FADE_SECONDS, {.alpha = 1.0});
        }
        onLoadEnded();
    });
    listen(layer.load->errorLoad, [this, index, load] {
        auto& shown = _layers[index];
        if (shown.load.get() != load.lock().get() || !shown.load) return;
        // A failed picture leaves its layer empty but still ends the wait, so a request to create
        // is not held up for good.
        shown.load = nullptr;
        onLoadEnded();
    });
    // Started after both handlers are attached, so that a load which finishes at once is noticed
    // too.
    layer.load->load();
}

bool EmblemEditorBlock::loading() const {
    return std::any_of(_layers.begin(), _layers.end(), [](const Layer& layer) { return layer.load != nullptr; });
}

void EmblemEditorBlock::requestCreate() {
    if (!loading()) return raise(CreateAllianceTabEvent::CREATE_CLICK);
    // A founding sends what the preview shows once its pictures are in; more taps meanwhile change nothing.
    _createPending = true;
}

void EmblemEditorBlock::onLoadEnded() {
    // Called at the end of each layer's load; the last one to finish lets the waiting request
    // through. The flag is cleared before the event is raised, so one request founds once.
    if (!_createPending || loading()) return;
    _createPending = false;
    raise(CreateAllianceTabEvent::CREATE_CLICK);
}

std::shared_ptr<Bitmap> EmblemEditorBlock::armsBitmap() const {
    // Null means that no layer has a picture, either because none has arrived or because none
    // could be loaded.
    if (std::none_of(_layers.begin(), _layers.end(), [](const Layer& layer) { return layer.stored != nullptr; }))
        return nullptr;
    auto emblem = std::make_shared<Bitmap>(SIZE, SIZE);
    // Composed in the order form, frame, logo, as in the preview, but at the stored size: the
    // preview's scale applies to the holders and not to the bitmaps. Layers without a picture are
    // skipped.
    for (const auto& layer : _layers) {
        if (layer.stored) emblem->compose(*layer.stored, 0, 0);
    }
    return emblem;
}

} // namespace qm
