/*
 * Shows one building of the city: its picture, animations or still picture, level label, effects,
 * quest arrow and pin. `loadSkin` asks for the model of the present level and `onModelLoaded`
 * rebuilds the picture from it; what was asked for earlier, such as effects and the arrow, is
 * remembered and added then. `changeTask` switches between construction, which shows progress and
 * no animations, and normal life, which loads the model afresh. With animations turned off the
 * sprite is flattened when idle, so methods that change its children unflatten it first.
 */
#include "view/scenes/city/building.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

// What shows while the first model loads.
constexpr int EFFECTS_NOT_LOAD_ID_2x2 = 27;
constexpr int EFFECTS_NOT_LOAD_ID_3x3 = 26;

constexpr double LIFT_HEIGHT = 50;

constexpr ColorMatrix LOCK_TINT{{1, 0.3f, 0.05f, 0, 0, 0.15f, 0.799f, 0, 0, 0, 0.05f, 0, 0.799f, 0, 0, 0, 0, 0, 1, 0}};
constexpr double LOCK_SATURATION = -0.58;

// A model 100 high puts the arrow at -240, one of 200 at -300 and one of 350 at -380; above 400 it
// is -300 again.
Point arrowOffset(double modelHeight) {
    if (modelHeight < 150) return {-45, -240};
    return {-45, modelHeight >= 300 && modelHeight <= 400 ? -380 : -300};
}

const std::shared_ptr<const TimelineConfig>& timeline(int id) {
    return CollectionAnimation::configTimelineAnimation()[id];
}

/// It plays whether or not animations are on. Null when the catalogue lacks it.
Ref<AnimationConteiner> makeMarker(int animationId, Weak<Sprite> parent, Point offset) {
    const auto config = CollectionAnimation::place(animationId);
    return config ? make<AnimationConteiner>(*config, std::move(parent), HolderOptions{offset, true, true}) : nullptr;
}

} // namespace

void Building::onCreate() {
    GameModeCursorSpriteSEXHIT::onCreate();
    setName(fmt::format("@{}", _info->type()));
    setPosition(_info->x, _info->y);
    setScaleX(_info->flip);

    _label = make<BuildingLabelIphone>(DictionaryInfo::buildings().orEmpty(_info->id).maxLevelUpgrade);
    _label->initialize(*this);
    _label->hide();
    // The label asks through this callback, so the answer follows the building's state at that
    // moment.
    _label->setCanUpgradeFunc([this] { return canUpgrade(); });
    _label->setBuildingName(DictionaryInfo::buildings().orEmpty(_info->id).name());

    _interactions = make<BuildingInteractions>(*this);
    listen(_interactions->clicked, [this] {
        // The handlers test `touchable`, which `setLocked` turns off, so a locked building opens
        // no window and no label.
        if (touchable() && canOpenBuldingWnd()) openBuildingWnd();
    });
    listen(_interactions->pressed, [this] { raise(BUILDING_MOUSE_DOWN); });
    listen(_interactions->over, [this] {
        if (touchable() && !CityProxy::editMode()) _label->timeOpen();
    });
    // A lifted building keeps its label while it moves.
    listen(_interactions->out, [this] {
        if (touchable() && !_lifting) hideHint();
    });
    listen(_interactions->moved, [this] {
        if (touchable()) hideHint();
    });
    listen(ManagerStream::GAME_BUILDING_SHOW_ARROW, [this](const ById& request) {
        // The request goes out to all listeners, and each building answers only to its own id. The
        // hide event below carries no id and clears the arrow of every building that hears it.
        if (request.id != _info->id) return;
        // Remembered because the model, whose height places the arrow, may still be loading;
        // `onModelLoaded` then tries again.
        _wantsArrow = true;
        addArrow();
        dispatch(ManagerStream::QUEST_CITY_TRY_ARROW);
    });
    listen(ManagerStream::GAME_BUILDING_HIDE_ARROW, [this] {
        _wantsArrow = false;
        _arrow.reset();
    });
}

void Building::onDispose() {
    _interactions.reset();
    _pin.reset();
    _arrow.reset();
    _placeholder.reset();
    _effects.clear();
    removeAnimations();
    _skin.release();
    _label->dispose();
    GameModeCursorSpriteSEXHIT::onDispose();
}

namespace {

/// The folder and the file of the model of the building's present level. Only the portal has a model for level 0.
std::pair<std::string, std::string> modelOf(const model::BuildingInfo& info) {
    // At level 0 an ordinary building therefore asks for model_1.jex and the portal for
    // model_0.jex; from level 1 on the file follows the level.
    const int lowest = info.type() == BuildingData::TYPE_CITY_PORTAL ? 0 : 1;
    return {fmt::format("{}{}/", FileList::buildingPath(), info.id),
            fmt::format("model_{}.jex", std::max(info.level, lowest))};
}

} // namespace

void Building::loadModelAhead(const model::BuildingInfo& info, SkinUse<ObjectSkin>& use) {
    const auto [folder, file] = modelOf(info);
    // The key is put together just as in `loadSkin`, so both name the same skin for the same
    // level.
    use.take(folder + file, folder, file);
    use->initialize();
}

void Building::loadSkin() {
    _lastLevel = _info->level;
    checkUpgrade();
    removeAnimations();
    // After an upgrade the old picture stays up until the new one has loaded, so the placeholder
    // is needed only when there is no picture at all.
    if (!_imageModel && !_placeholder) {
        const bool large = _info->z == BuildingData::TYPE_ZONE_INDUSTRIAL;
        _placeholder = make<TimelineContainerNotStoped>(
            timeline(large ? EFFECTS_NOT_LOAD_ID_3x3 : EFFECTS_NOT_LOAD_ID_2x2), this, Point(), true);
    }

    const auto [folder, file] = modelOf(*_info);
    _skin.take(folder + file, folder, file);
    _skin.await(&ObjectSkin::loadImageComplete, [this] { onModelLoaded(); });
    _skin.await(&ObjectSkin::loadError, [this] { raise(LOAD_ERROR); });
    // Started last, when both outcomes already have their handlers.
    _skin->initialize();
}

void Building::onModelLoaded() {
    unflatten();
    _model = _skin->model();
    _placeholder.reset();
    discard(_imageModel);
    discard(_animDummy);
    // Subtracting the anchor puts the model's anchor on the building's own origin: with a position
    // of (10, 20) and an anchor of (64, 90) the picture starts at (-54, -70). Label, clips,
    // effects and still picture are shifted alike, so they stay aligned with it.
    _imageModel = addImage(_skin->texture(), _model->position - _model->anchor);
    removeHitTest();
    creatHitTest(_model->hitTestPoint, static_cast<int>(_model->anchor.x), static_cast<int>(_model->anchor.y));

    placeLabel();
    if (GameProxy::settings().buildingShowLabel() || _underConstruction) _label->show();
    raise(BUILDING_LOADED);

    // During construction neither branch runs; `changeTask` loads the skin again at the end, and
    // this choice is made then.
    if (!_underConstruction && GameProxy::settings().animation()) addAnimations();
    if (!_underConstruction && !GameProxy::settings().animation()) addStillPicture();

    // Effects and markers go back over the new picture.
    for (const auto& [type, effect] : _effects) effect.timeline->update();
    if (_arrow) _arrow->restack();
    addArrow();
    bringToFront(topLayer());
    // The set is emptied before the loop, so each effect starts once and the loop walks a set that
    // `addEffects` does not touch.
    for (const auto& type : std::exchange(_pendingEffects, {})) addEffects(type);
}

void Building::removeAnimations() {
    // A still picture on its way for the former model must not land on the next one.
    _dummyRequest.cancel();
    _animations.clear();
    _timelines.clear();
}

void Building::addAnimations() {
    for (const auto& config : _skin->listAnimationConfig()) {
        _animations.push_back(
            make<AnimationConteiner>(config, this, HolderOptions{-_model->anchor, config.requiredLoad}));
        // A clip whose atlas arrives late sets off the ordering again, since its place depends on
        // which others are there.
        listen(_animations.back()->created, &Building::stackAnimations);
    }
    stackAnimations();
    for (const auto& entry : _model->timelines) {
        _timelines.push_back(make<TimelineContainer>(
            timeline(entry.id), this, HolderOptions{entry.position - _model->anchor, entry.requiredLoad}));
    }
}

/// Atlases arrive in any order, but the clips lie on the picture in the order of the file.
void Building::stackAnimations() {
    // With the picture at index 2 and the first and third clips loaded, these get 3 and 4. When
    // the second arrives, the three get 3, 4 and 5. Clips without `layerUp` are left where they
    // are.
    int index = childIndex(_imageModel);
    for (const auto& holder : _animations) {
        if (holder->movie() && holder->config().layerUp) setChildIndex(holder->movie(), ++index);
    }
}

void Building::addStillPicture() {
    const Callback<Texture> show(scope(), [this](const Texture& texture) {
        if (texture) {
            unflatten();
            // Index 0 lies behind everything, the main picture included; the child count puts it
            // in front.
            _animDummy = addChildAt(make<Image>(texture), _model->dummyOnTop ? numChildren() : 0);
            _animDummy->setPosition(_model->dummyPosition - _model->anchor);
        }
        applyFlattenRule();
    });
    _dummyRequest = show.token();
    _skin->loadTextureDummy(show);
}

bool Building::canUpgrade() const {
    const auto& record = DictionaryInfo::buildings().orEmpty(_info->id);
    if (_underConstruction || _info->level >= record.maxLevelUpgrade) return false;
    // A building at level 3 of 5 looks at entry 4. An empty entry means there is nothing to
    // upgrade to.
    const auto& next = record.levels[_info->level + 1];
    return next && HelperUserInfo::checkRequirement(*next->obtains, true);
}

void Building::checkUpgrade() {
    _label->setLevelText(_info->level);
}

void Building::placeLabel() {
    if (_model) _label->setLevelPos(_model->label - _model->anchor);
}

void Building::setLabelShown(bool shown) {
    // Without a model the badge has no place yet.
    if (!_model || (!shown && _underConstruction)) return;
    if (shown) {
        _label->show();
    } else {
        _label->hide();
    }
}

void Building::changeTask(bool underConstruction) {
    // Set before anything else, since `canUpgrade`, `setLabelShown`, `hideHint` and
    // `onModelLoaded` decide by it. Further down, `setLabelShown(false)` takes effect only because
    // the flag is already off.
    _underConstruction = underConstruction;
    if (underConstruction) {
        removeAnimations();
        checkUpgrade();
        showProgress(true);
        _label->setBuild(true);
        _label->open();
        // A repeated call for a running construction keeps the clock it has instead of starting
        // another.
        if (!_taskClock.active()) _taskClock = listen(ManagerStream::UPDATE_TIME, [this] { showProgress(false); });
    } else {
        _taskClock.cancel();
        _label->setProgressValue(0, "00:00", true);
        _label->setBuild(false);
        _label->close();
        if (!GameProxy::settings().buildingShowLabel()) setLabelShown(false);
        // Brings back the animations that construction removed, along with the picture of the
        // level reached.
        loadSkin();
        if (mouseOver()) _label->open();
    }
}

void Building::showProgress(bool start) {
    const auto task = CityProxy::getTaskForBuildingKey(_info->key);
    if (!task) return;
    const int total = task->totalTimeSecond();
    // Clamped so that the progress stays between 0 and the total: with 150 of 600 seconds left the
    // label gets 450 of 600.
    const int left = clampTo(task->timeLeftSecond(), 0, total);
    auto text = GameUtils::getTimeToStringUniversal(left);
    if (start) return _label->setStartParams(total - left, total, std::move(text));
    _label->setProgressValue(total - left, std::move(text), false);
}

void Building::hideHint() {
    if (!_underConstruction) _label->close();
}

void Building::addEffects(std::string_view type) {
    const auto model = _skin ? _skin->model() : nullptr;
    if (!model) {
        // Without a model there is no place for the effect yet, so its type waits for
        // `onModelLoaded`. It is a set, so asking twice starts it once.
        _pendingEffects.emplace(type);
        return;
    }
    const auto found = model->effects.find(type);
    if (found == model->effects.end()) return;
    const auto& entry = found->second;
    if (!timeline(entry.id)) return NewError::add(fmt::format("effect not found id - {}", entry.id));

    unflatten();
    const auto started =
        make<TimelineContainerNotStoped>(timeline(entry.id), this, entry.position - model->anchor, true);
    // Two types can name the same timeline; the one already running gives way, so that an id plays
    // only once. The new effect is then stored under its own type, replacing what that type had.
    std::erase_if(_effects, [&](const auto& running) { return running.second.id == entry.id; });
    _effects.insert_or_assign(std::string(type), Effect{entry.id, started});

    // Smaller y is higher up: a building at 400 rises to 350. The stop begins 50 above the stored
    // place, wherever the rise had got to, and drops onto it in 0.2 seconds; its effect then
    // removes itself.
    if (type == EFFECTS_MOVE_START) lift(y(), y() - LIFT_HEIGHT, 0.6);
    if (type == EFFECTS_MOVE_STOP) {
        lift(_info->y - LIFT_HEIGHT, _info->y, 0.2, [this] { removeEffects(EFFECTS_MOVE_STOP); });
    }
}

void Building::lift(double from, double to, double seconds, std::function<void()> then) {
    setY(from);
    // While set, a pointer leaving the building does not close the label. It is cleared before
    // `then` runs, so the follow-up finds the building at rest.
    _lifting = true;
    tween(this, seconds,
          {.y = to,
           .ease = Ease::LINEAR,
           .onUpdate = [this] { placeLabel(); },
           .onComplete =
               [this, then = std::move(then)] {
                   _lifting = false;
                   if (then) then();
               }});
}

void Building::removeEffects(std::string_view type) {
    unflatten();
    // An effect that still waits for the model is dropped too, or it would start after its
    // removal.
    _pendingEffects.erase(std::string(type));
    _effects.erase(std::string(type));
    applyFlattenRule();
}

// Reached both when the still picture's request is answered and when an effect is removed, so the
// sprite is flattened by whichever comes last. One running effect is enough to prevent it, as a
// flattened sprite would not show its frames.
void Building::applyFlattenRule() {
    // The still picture stands for the animations, and nothing else moves.
    if (!GameProxy::settings().animation() && _effects.empty()) flatten();
}

void Building::visibleEffects(bool visible) {
    for (const auto& [type, effect] : _effects) {
        if (visible) {
            effect.timeline->show();
        } else {
            effect.timeline->hide();
        }
    }
}

void Building::setLocked(bool locked) {
    setTouchable(!locked);
    setUseHandCursor(!locked);
    // Unlocking passes no matrix, which takes the tint off again.
    setColorMatrix(locked ? std::optional(LOCK_TINT.then(ColorMatrix::saturation(LOCK_SATURATION))) : std::nullopt);
}

void Building::addArrow() {
    // Called on the request and after each load. The arrow appears once it is both wanted and
    // placeable, and an existing one is kept.
    if (!_wantsArrow || _arrow || !_model) return;
    _arrow = makeMarker(CollectionAnimation::EFFECTS_ARROW_ID, this, arrowOffset(_model->size.height));
}

void Building::showPinEffect(int animationId) {
    const int type = _info->type();
    // A second call while a pin is up changes nothing, even with another animation; only the
    // academy and the training camp take one.
    if (_pin || (type != BuildingData::TYPE_ACADEMY && type != BuildingData::TYPE_TRAINING_CAMP)) return;
    _pin = makeMarker(animationId, topLayer(), {animationId == CollectionAnimation::PIN_RESEARCH ? -42 : -45, -120});
}

bool Building::canOpenBuldingWnd() const {
    return !CityProxy::createMode && !CityProxy::editMode();
}

void Building::openBuildingWnd() {
    AnaliticsManager::commandCentreOpenSource = AnaliticsManager::recoverOpenSource = "house";
    PanelManager::open(Panels::BUILDING_DIALOG, _info);
}

} // namespace qm
