/*
 * Draws one march as three pieces in three layers: the line, the walking troop and the marker with
 * the marshal's portrait. `create` works out the two ends in map pixels, `onCreate` builds the
 * pieces, and from then on two signals drive them. A time notice makes `moveArmy` turn the
 * countdown into a point and start a glide to it, and the animation clock lets `glide` carry
 * marker and troop along. `finalise` cuts both signals before it drops the pieces.
 */
#include "view/scenes/world/world_marsh.hpp"

#include "game/rules/codes/location_codes.hpp"

#include "game/content/resource_manager.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/army.hpp"
#include "game/model/city_info.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/display/tween.hpp"
#include "view/graphics/glintel_utils.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_tile.hpp"
#include "view/scenes/world/world_constants_2d.hpp"

#include <cmath>
#include <numbers>

namespace qm {
namespace {

constexpr double GLIDE_SECONDS = 1;
/// Frame lengths do not add up exactly; without this a glide could last a frame too long.
constexpr double GLIDE_TOLERANCE = 1e-6;
/// The cut portrait has at most this many pixels for each of the marker's.
constexpr double MOST_SHARPNESS = 4;

} // namespace

void MarshTile::onCreate() {
    SpriteSEX::onCreate();
    setName("march " + (_march ? _march->key : std::string()));
    setUseHandCursor(true);
    _container = addChild(make<Sprite>());
    _container->setPosition(CONTAINER_AT);
    _button = GlintelUtils::createBtn2DFromImages(*_container, MapTile::getImage(WorldConstants2D::BTN_MARSHAL_DOWN),
                                                  MapTile::getImage(WorldConstants2D::BTN_MARSHAL_OWER),
                                                  MapTile::getImage(WorldConstants2D::BTN_MARSHAL_UP));
    listen(*this, TouchEXEvent::TOUCH_CLICK, &MarshTile::onTap);
    loadPortrait();
}

// Takes the shortest way to the round picture: a ready cut in the cache, else the plain portrait
// in the cache, else a load. `removeTexture` comes only after the picture has been shown or cut,
// so the texture is held for as long as it is being worked on.
void MarshTile::loadPortrait() {
    if (!_march || _march->marshalId <= -1) return;
    const auto& marshal = DictionaryInfo::marshal()[_march->marshalId];
    if (!marshal) return;
    _portraitPath = marshal->iconSource();
    const std::string framed = framedAlias(_portraitPath);
    if (TextureManager::isTexture(framed)) {
        showPortrait(TextureManager::getTexture(framed));
        TextureManager::removeTexture(framed);
        return;
    }
    if (TextureManager::isTexture(_portraitPath)) {
        frameAndShow(TextureManager::getTexture(_portraitPath));
        TextureManager::removeTexture(_portraitPath);
        return;
    }
    _loader = ResourceManager::global().loadFile(content::ResourceInfo(_portraitPath, "image"));
    listen(_loader->completeLoaded, [this] {
        // Emptying `_loader` first leaves nothing for `onDispose` to discard, while the local
        // reference keeps the loader and its bitmap alive to the end of the handler.
        const auto loader = std::exchange(_loader, nullptr);
        if (!loader->bitmap() || loader->bitmap()->empty()) return;
        // Another marker of the same marshal may have got there first.
        if (!TextureManager::isTexture(_portraitPath)) {
            TextureManager::addTexture(_portraitPath, Texture::fromBitmap(*loader->bitmap()),
                                       TextureManager::PRIORITY_HIGH);
        }
        frameAndShow(TextureManager::getTexture(_portraitPath));
        TextureManager::removeTexture(_portraitPath);
    });
    listen(_loader->errorLoad, [this] { _loader.reset(); });
    _loader->load();
}

std::string MarshTile::framedAlias(const std::string& portraitPath) {
    return portraitPath + "#marker";
}

// The round cut is made once a portrait, as sharp as the portrait itself: every marker of that marshal shows the one
// picture, which costs a frame no more than any other, where a mask would be drawn through layers of its own at every
// picture.
void MarshTile::frameAndShow(const Texture& portrait) {
    const std::string framed = framedAlias(_portraitPath);
    if (!TextureManager::isTexture(framed)) {
        // A portrait 155 pixels wide gives 155 / 62 = 2.5 and a cut of 155 by 155; one of 400
        // stops at 4, so 248 by 248; one of 40 is held at 1, so 62 by 62.
        const double sharpness = std::clamp(portrait.width() / PORTRAIT_SIDE, 1.0, MOST_SHARPNESS);
        const int side = toInt(std::ceil(PORTRAIT_SIDE * sharpness));
        const auto cut = make<Sprite>();
        cut->addImage(portrait)->setNaturalSize({PORTRAIT_SIDE, PORTRAIT_SIDE});
        cut->setMask(MapTile::getImage(WorldConstants2D::MASK_MARSHAL_TEXTURE));
        const auto picture = display().drawToBitmap(cut, side, side, Matrix::scaling(sharpness, sharpness));
        TextureManager::addTexture(framed, Texture::fromBitmap(picture), TextureManager::PRIORITY_HIGH);
        cut->dispose();
    }
    showPortrait(TextureManager::getTexture(framed));
    TextureManager::removeTexture(framed);
}

void MarshTile::showPortrait(const Texture& texture) {
    _portrait = _container->addImage(texture, PORTRAIT_AT);
    _portrait->setNaturalSize({PORTRAIT_SIDE, PORTRAIT_SIDE});
    _portrait->setTouchable(false);
}

// The dialog opens only when the task has a queue entry that is a march; the tap is reported
// either way.
void MarshTile::onTap() {
    if (_task && _task->queue()) {
        if (auto march = std::dynamic_pointer_cast<model::QueueMarch>(_task->queue())) {
            PanelManager::openNewGui(Panels::INFO_MARCH_DIALOG, {std::move(march)});
        }
    }
    AnaliticsManager::uiWindow("world_marsh_tile", "click_info");
}

void MarshTile::onDispose() {
    discard(_loader);
    _portrait.reset();
    _button.reset();
    _container.reset();
    SpriteSEX::onDispose();
}

// Turns the angle into whole degrees clockwise from up, then into a sector. A line to the right
// has angle 0, so a = 90: sector 3, the left clip mirrored. On the way back it gets (90 + 180) %
// 360 = 270: sector 7, the left clip as it is. An angle of -pi gives -90, which the added 360 also
// brings to 270.
MarshAnimation::Choice MarshAnimation::choose(double angle, int direction) {
    int a = toInt(angle * 180 / std::numbers::pi + 90);
    if (a < 0) a += 360;
    if (direction != model::QueueMarch::DIRECTION_FORWARD) a = (a + 180) % 360;
    if (a > 333 || a <= 27) return {1, DIRECTION_TOP, false};
    if (a <= 72) return {2, DIRECTION_TOP_LEFT, true};
    if (a <= 108) return {3, DIRECTION_LEFT, true};
    if (a <= 153) return {4, DIRECTION_BOTOM_LEFT, true};
    if (a <= 207) return {5, DIRECTION_BOTTOM, false};
    if (a <= 252) return {6, DIRECTION_BOTOM_LEFT, false};
    if (a <= 288) return {7, DIRECTION_LEFT, false};
    return {8, DIRECTION_TOP_LEFT, false};
}

void MarshAnimation::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    _container = addChild(make<Sprite>());
    // Its clips are drawn straight from the places that the kept batch holds for them, wherever the army glides.
    _container->flatten();
}

void MarshAnimation::update(double angle, int direction) {
    const auto choice = choose(angle, direction);
    // The sector alone settles clip and mirroring, so comparing it is enough, and an unchanged one
    // lets the clip play on. `_choice` starts at sector 0, which `choose` does not return, so the
    // first call makes a clip.
    if (choice.sector == _choice.sector) return;
    _choice = choice;
    discard(_clip);
    _container->setScaleX(choice.mirrored ? -1 : 1);
    _clip = make<TimelineContainerNotStoped>(CollectionAnimation::configTimelineAnimation()[choice.clip], _container,
                                             Point(), true);
}

Ref<MarchFigure> WorldMarsh::create(std::shared_ptr<model::QueueMarch> march, const MarchLayers& layers) {
    if (!march) return nullptr;
    const auto city = HelperUserInfo::getCityInfoById(march->cityId);
    if (!city || !city->position) {
        Logger::addMsg("march " + march->key + " of a city that is gone: not drawn");
        return nullptr;
    }
    auto home = MapTile::getTilePosition(*city->position);
    auto target = MapTile::getTilePosition(march->attacked->position());
    home.y += CITY_SHIFT;
    if (march->attacked->type == LocationCodes::TYPE_CITY) target.y += CITY_SHIFT;
    return make<WorldMarsh>(std::move(march), layers, home, target);
}

const std::string& WorldMarsh::key() const {
    return _march->key;
}

void WorldMarsh::onCreate() {
    MarchFigure::onCreate();
    _task = UserProxy::getMarchTask(_march->cityId, _march->key);
    _ends = marchLineEnds(_home, _target, PULL_IN);
    createLine();
    const Point start = _ends ? _ends->start : _home;
    _marker = make<MarshTile>(_march, _task);
    _clip = make<MarshAnimation>();
    _marker->setPosition(start);
    _clip->setPosition(start);
    if (auto* layer = _layers.marker.get()) layer->addChild(_marker);
    if (auto* layer = _layers.clip.get()) layer->addChild(_clip);
    _clip->update(_ends ? _ends->angle : 0, _march->direction);
    moveArmy(true);
    listen(ManagerStream::UPDATE_TIME, [this] { moveArmy(false); });
    listen(animationClock(), &WorldMarsh::glide);
}

// Builds the line anew, since its texture follows the direction. The new line still needs the
// visible rectangle, which the manager gives it by calling `updateLine` after `update`.
void WorldMarsh::createLine() {
    discard(_line);
    // A march whose target is its home has no direction to draw.
    if (!_ends) return;
    const bool back = _march->direction == model::QueueMarch::DIRECTION_BACKWARD;
    _line = make<MarchLine>(
        *_ends, MapTile::getTexture(back ? WorldConstants2D::LINE_REINFORSE_B : WorldConstants2D::LINE_REINFORSE),
        METRICS);
    if (auto* layer = _layers.line.get()) layer->addChild(_line);
}

void WorldMarsh::update() {
    if (_finalised) return;
    _marker->update();
    _clip->update(_ends ? _ends->angle : 0, _march->direction);
    createLine();
    moveArmy(false);
}

void WorldMarsh::updateLine(const Rect& visible) {
    if (_line) _line->updateLine(visible);
}

// Works out where the army should be and puts it there on the first call, or else starts a glide
// towards it. `along` ends up as the distance from home: on the way back the walk begins at the
// target, so 100 walked on a line of 300 means 300 - 100 = 200. Without a task the times are 0,
// and without ends the army stays at home.
void WorldMarsh::moveArmy(bool first) {
    if (_finalised) return;
    const int length = _ends ? _ends->length : 0;
    const int total = _task ? _task->totalTimeSecond() : 0;
    const int left = _task ? _task->timeLeftSecond() : 0;
    const int direction = _march->direction;
    int along = 0;
    if (direction == model::QueueMarch::DIRECTION_WAITING) {
        // One made while it waits stands at the target; later it stays where the walk ended.
        if (!first) return;
        along = length;
    } else {
        if (direction == model::QueueMarch::DIRECTION_FORWARD) _lastOutwardLeft = left;
        along = armyDistance(total, left, length);
        if (direction == model::QueueMarch::DIRECTION_BACKWARD) {
            // Done before the hold below can return, so an army that was called back stands at its
            // last point at once.
            endGlide();
            // With 100 seconds each way and 40 left at the recall, the army had come 60. It stands
            // still while `spent` is below 40; at 40 the way home has 60 seconds left, and it
            // walks on from the same point. A figure made on the way home has -1 in
            // `_lastOutwardLeft` and does not wait.
            const int spent = total - std::clamp(left, 0, total);
            // Called back on the way out: it waits until the way home is as long as the way it came.
            if (_lastOutwardLeft >= 0 && _lastOutwardLeft > spent) return;
            along = length - along;
        }
    }
    const Point start = _ends ? _ends->start : _home;
    const double angle = _ends ? _ends->angle : 0;
    _armyPoint = start + Point(along * std::cos(angle), along * std::sin(angle));
    if (first) {
        _glide.reset();
        place(_armyPoint);
        return;
    }
    // Starts from where the marker is now, so a glide that the next second cuts short goes on
    // without a jump.
    _glide = Glide{.from = _marker->position(), .to = _armyPoint};
}

// The marker and the army glide together, in one step of the clock a frame; like a tween, the glide's time runs on
// while the map is covered, and the first frame after shows where it has got to.
void WorldMarsh::glide(double seconds) {
    if (!_glide || _finalised) return;
    _glide->elapsed += seconds;
    if (_marker->covered()) return;
    const bool done = _glide->elapsed >= GLIDE_SECONDS - GLIDE_TOLERANCE;
    // Half a second into a glide from x = 100 to x = 130 this gives 115; the last step takes the
    // exact end.
    place(done ? _glide->to : lerp(_glide->from, _glide->to, _glide->elapsed / GLIDE_SECONDS));
    if (done) _glide.reset();
}

void WorldMarsh::endGlide() {
    if (const auto glide = std::exchange(_glide, std::nullopt)) place(glide->to);
}

// Marker and troop share one position, which is why `moveArmy` can read the marker's for both.
void WorldMarsh::place(Point at) {
    _marker->setPosition(at);
    _clip->setPosition(at);
}

void WorldMarsh::finalise() {
    // The flag makes the second call, from disposal, do nothing. Clearing the scope ends the time
    // and clock listeners before the marker and clip they move are gone.
    if (std::exchange(_finalised, true)) return;
    scope().clear();
    discard(_line);
    _glide.reset();
    discard(_marker);
    discard(_clip);
}

void WorldMarsh::onDispose() {
    finalise();
    MarchFigure::onDispose();
}

} // namespace qm
