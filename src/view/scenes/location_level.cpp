/*
 * Draws a level as a centred row of digit pictures and, in `UpgradableLevel`, puts a background
 * below it. `adjustLevelText` is the one way in: it remembers the text, starts the atlas if that
 * is missing and is called again, with an empty text, when the atlas arrives. The subclass decides
 * whether a redraw is needed and then hands over to the base.
 */
#include "view/scenes/location_level.hpp"

#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "platform/base/numbers.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/scenes/world/map_atlas.hpp"

namespace qm {
namespace {

constexpr std::string_view INFINITY_PICTURE = "digit_inf_cn";
constexpr double LONG_LEVEL_SCALE = 0.8;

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
    // The old digits go before `bgSize` is asked, since by default it measures this sprite's
    // bounds and would count them in.
    clearDigits();
    if (!text.empty()) _levelText = text;
    if (!isAtlasReady()) return loadTextureAtlas();

    const auto box = bgSize();
    const auto shift = shifts();
    const bool infinite = _levelText == INFINITE_LEVEL || _levelText == INFINITY_PICTURE;
    if (infinite) {
        _digits.push_back(digitHolder().addImage(getTexture(std::string(INFINITY_PICTURE))));
    } else {
        for (const char digit : _levelText)
            _digits.push_back(digitHolder().addImage(getTexture(std::string("digit_") + digit + "_cn")));
    }

    // From three digits on the row shrinks. Three pictures 20 wide in a box 100 wide advance by 16
    // each, so the row is 48 wide and starts at 26 - 4 = 22.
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
    // Many calls may come while the atlas loads; only the first one starts it.
    if (_atlas || disposed()) return;
    const auto path = withTextureExtension(FileList::digitsAtlasTexture());
    _atlas.take(path, path, FileList::digitsAtlasXml(), path);
    _atlas.await(&AtlasSkin::loadImageComplete, [this] { adjustLevelText(); });
    // One report serves all the badges that wait.
    if (!_atlas->isLoad()) {
        _atlas.await(&AtlasSkin::loadError, [] { reportContentError("loadErrorHandler digitsLevelAtlas"); });
    }
    // Last, after the waits are set up, because the atlas may report at once.
    _atlas->initialize(TextureManager::PRIORITY_HIGH);
}

Texture LocationLevel::getTexture(const std::string& name) const {
    if (auto texture = _atlas->atlas()->find(name)) return texture;
    NewError::add("digit texture not found, name = " + name);
    return blankTexture();
}

bool UpgradableLevel::setCanUpgrade(bool canUpgrade) {
    const bool changed = canUpgrade != _canUpgrade;
    // Stays set until the next `adjustLevelText`, even if the value has switched back by then.
    _upgradeChanged = _upgradeChanged || changed;
    _canUpgrade = canUpgrade;
    return changed;
}

void UpgradableLevel::onDispose() {
    _levelBackground.reset();
    LocationLevel::onDispose();
}

void UpgradableLevel::adjustLevelText(std::string_view text) {
    const std::string wanted = text.empty() ? _currentLevel : std::string(text);
    if (_drawn && wanted == _currentLevel && !_upgradeChanged) return;
    _currentLevel = wanted;
    // The two states have different pictures, so the old background goes and the next lines make
    // the other.
    if (std::exchange(_upgradeChanged, false)) discard(_levelBackground);
    if (isAtlasReady() && !_levelBackground) {
        _levelBackground =
            backgroundHolder().addChildAt(make<Image>(getTexture(_canUpgrade ? "levelBg_up" : "levelBg")), 0);
        _levelBackground->setSmoothing(true);
        _levelBackground->setPosition(backgroundPosition(_canUpgrade));
    }
    // Stays false without the atlas, so that the call on its arrival passes the check at the top
    // although the text is the same.
    _drawn = isAtlasReady();
    LocationLevel::adjustLevelText(_currentLevel);
}

} // namespace qm
