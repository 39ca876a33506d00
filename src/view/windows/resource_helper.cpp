#include "view/windows/resource_helper.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/math_ex.hpp"
#include "game/model/city_proxy.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 25;
constexpr int ICON_GAP = 4;
constexpr Color CAPTION_COLOR = 0xC69946;

} // namespace

void ResourceHelper::visualize() {
    const auto strip = addAt(make<View>(), {MARGIN, 0});
    const Rect area = strip->addImage("resource_helper_border")->bounds();
    const auto caption = strip->addText(_captionText, TextStyle::white(30, CAPTION_COLOR), {5, 5});

    int left = toInt(caption->width() + 15);
    const double cellWidth = (area.width - left) / RESOURCES.size();
    for (const auto iconName : RESOURCES) {
        const auto lock = strip->addStretched("buy_general_resources_lock", {left, 0, cellWidth, area.height - 3});
        lock->setVisible(false);
        const auto icon = strip->addImage(iconName, {left, 0});
        const auto number = strip->addText({}, TextStyle::white(DEFAULT_FONT_SIZE), {icon->right() + ICON_GAP, 10});
        _cells.push_back({lock, number, cellWidth - icon->width() - ICON_GAP});
        left = toInt(left + cellWidth);
    }

    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(area.moved(strip->position())).y(area.bottom() + 10);
    _separator->setVisible(_showSeparator);

    if (_isSelfUpdated) return;
    showStock();
    listen(ManagerStream::UPDATE_TIME, &ResourceHelper::showStock);
}

void ResourceHelper::showSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

void ResourceHelper::showStock() {
    for (int index = 0; index < std::ssize(_cells); ++index) {
        updateSingleByKey(index, toInt(CityProxy::getResourceValue(index + 1)));
    }
}

void ResourceHelper::updateSingleByKey(int index, double value, bool isLocked) {
    if (index < 0 || index >= std::ssize(_cells)) return;
    const auto& cell = _cells[index];
    const bool falling = CityProxy::getResourceTotalInHour(index + 1) < 0;
    cell.number->setColor(falling ? DEFAULT_TEXT_COLOR_RED : DEFAULT_TEXT_COLOR);
    cell.number->setText(MathEX::numberToString(value));
    cell.number->setScale(std::min(1.0, cell.room / std::max(1.0, cell.number->textSize().width)));
    cell.lock->setVisible(isLocked);
}

} // namespace qm
