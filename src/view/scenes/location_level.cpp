#include "view/scenes/location_level.hpp"

#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "platform/base/numbers.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {
namespace {

constexpr std::string_view INFINITY_PICTURE = "digit_inf_cn";
constexpr double LONG_LEVEL_SCALE = 0.8;
constexpr int BLANK_SIDE = 8;

} // namespace

void LocationLevel::onDispose() {
    _digits.clear();
    _atlas.release();
    Sprite::onDispose();
}

void LocationLevel::clearDigits() {
    for (const auto& digit : std::exchange(_digits, {})) digit->dispose();
}

void LocationLevel::adjustLevelText(std::string_view text) {
    clearDigits();
    if (!text.empty()) _levelText = text;
    if (!isAtlasReady()) return loadTextureAtlas();

    const auto box = bgSize();
    const auto shift = shifts();
    const bool infinite = _levelText == INFINITE_LEVEL || _levelText == INFINITY_PICTURE;
    if (infinite) {
        _digits.push_back(addImage(getTexture(std::string(INFINITY_PICTURE))));
    } else {
        for (const char digit : _levelText)
            _digits.push_back(addImage(getTexture(std::string("digit_") + digit + "_cn")));
    }

    const double scale = _digits.size() > 2 ? LONG_LEVEL_SCALE : 1;
    const auto advance = [=](const Ref<Image>& digit) { return toInt(digit->naturalSize().width * scale); };
    int rowWidth = 0;
    for (const auto& digit : _digits) rowWidth += advance(digit);

    int x = toInt((box.width - rowWidth) / 2) - (infinite ? shift.xInf : shift.x);
    for (const auto& digit : _digits) {
        digit->setScale(scale);
        digit->setPosition(x, toInt((box.height - digit->naturalSize().height) / 2) - toInt(shift.y * scale));
        x += advance(digit);
    }
}

void LocationLevel::loadTextureAtlas() {
    if (_atlas || disposed()) return;
    const auto path = withTextureExtension(FileList::digitsAtlasTexture());
    _atlas.take(path, path, FileList::digitsAtlasXml(), path);
    _atlas.await(&AtlasSkin::loadImageComplete, [this] { adjustLevelText(); });
    // One report serves all the badges that wait.
    if (!_atlas->isLoad()) {
        _atlas.await(&AtlasSkin::loadError, [] { reportContentError("loadErrorHandler digitsLevelAtlas"); });
    }
    _atlas->initialize(TextureManager::PRIORITY_HIGH);
}

Texture LocationLevel::getTexture(const std::string& name) const {
    if (auto texture = _atlas->atlas()->find(name)) return texture;
    NewError::add("digit texture not found, name = " + name);
    return Texture::fromBitmap(Bitmap(BLANK_SIDE, BLANK_SIDE));
}

} // namespace qm
