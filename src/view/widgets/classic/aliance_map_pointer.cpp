#include "view/widgets/classic/aliance_map_pointer.hpp"

#include "platform/base/numbers.hpp"
#include "view/graphics/texture_manager.hpp"

#include <cmath>

namespace qm {
namespace {

/// Where the emblem's centre lies: in the round head of the pin, above its point.
constexpr double ICON_CENTER_X = 0.5;
constexpr double ICON_CENTER_Y = 0.42;

} // namespace

void AlianceMapPointer::onCreate() {
    Sprite::onCreate();
    setName("AlianceMapPointer");
    const auto frame = addImage(TextureManager::getGuiTexture(FRAME_TEXTURE));
    frame->setName("frame");
    _icon = add<Sprite>();
    _icon->setName("icon");
    _icon->setPosition(std::round(frame->width() * ICON_CENTER_X), std::round(frame->height() * ICON_CENTER_Y));
}

int AlianceMapPointer::frameWidth() const {
    return toInt(std::ceil(width()));
}

int AlianceMapPointer::frameHeight() const {
    return toInt(std::ceil(height()));
}

} // namespace qm
