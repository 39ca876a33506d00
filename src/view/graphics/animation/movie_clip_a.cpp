/*
 * All frames are cut from the sheet when the clip is created, and from then on a repeating timer
 * swaps the picture's texture. The frame index and the hold counter are the only state that
 * changes from tick to tick.
 */
#include "view/graphics/animation/movie_clip_a.hpp"

#include "game/core/logger.hpp"
#include "platform/base/numbers.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace qm {

void MovieClipA::onCreate() {
    Sprite::onCreate();
    _picture = add<Image>();
    _picture->setPosition(_at);
    if (!_noflip) _picture->setScaleX(-1);
    cut();
    // A rate of 0 or less gives no usable interval, so no timer is made and the picture stays
    // empty.
    if (_rate <= 0) return Logger::addMsg(fmt::format("Error: a clip of {} frames a second does not run", _rate));
    // The interval is at least one millisecond: a rate of 5000 gives 0.2, which would otherwise
    // become 0.
    _timer.emplace(scope(), Milliseconds(std::max(1, toInt(1000.0 / _rate))), Timer::REPEAT, [this] { tick(); });
    _timer->start();
}

// A frame without its full size is the region as it stands.
void MovieClipA::cut() {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(_xml.data(), _xml.size()); !result) {
        Logger::addMsg(fmt::format("Error: a clip's atlas cannot be read: {}", result.description()));
    }
    for (const pugi::xml_node node : document.document_element().children("SubTexture")) {
        if (std::string_view(node.attribute("name").value()).find(_prefix) == std::string_view::npos) continue;
        const auto number = [&](const char* name) { return toInt(parseNumber(node.attribute(name).value())); };
        const Rect region(number("x"), number("y"), number("width"), number("height"));
        int width = number("frameWidth"), height = number("frameHeight");
        // Trimmed entries carry their full size separately; others take the size of the region.
        if (width <= 0 || height <= 0) {
            width = toInt(region.width);
            height = toInt(region.height);
        }
        if (width <= 0 || height <= 0 || width > Texture::MAX_SIDE || height > Texture::MAX_SIDE ||
            !Rect({}, _sheet.size()).contains(region)) {
            Logger::addMsg(fmt::format("Error: the frame \"{}\" of a clip lies outside its sheet",
                                       node.attribute("name").value()));
            // A bad entry is skipped, and the later frames move up by one.
            continue;
        }
        Bitmap frame(width, height);
        // The atlas gives the trim offset as a negative number: a "frameX" of -5 puts the region 5
        // pixels from the left.
        frame.copy(_sheet.cropped(region), -number("frameX"), -number("frameY"));
        _frames.push_back(Texture::fromBitmap(frame));
    }
    // The sources are dropped here, so cutting works only once.
    _sheet = {};
    _xml.clear();
}

void MovieClipA::tick() {
    if (_frames.empty()) return;
    const int last = int(_frames.size()) - 1;
    // With a pause of 3, three ticks return here while the count falls to 0; the fourth moves on,
    // and the count is refilled below for the next pass. The default of -1 never holds.
    if (_pause > 0 && _currentFrame == last && _holdCount > 0) {
        --_holdCount;
        return;
    }
    if (_currentFrame < last) {
        ++_currentFrame;
    } else if (_loop) {
        _currentFrame = 0;
    }
    if (_holdCount == 0) _holdCount = _pause;
    _picture->setTexture(_frames[std::size_t(_currentFrame)]);
    _picture->readjustSize();
}

void MovieClipA::onDispose() {
    // The timer goes first, since a tick uses the picture and the frames.
    _timer.reset();
    discard(_picture);
    _frames.clear();
    Sprite::onDispose();
}

} // namespace qm
