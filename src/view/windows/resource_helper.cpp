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

void ResourceCells::addCell(std::string_view iconName, const Rect& area) {
    const auto icon = addMark(iconName, area.origin());
    const auto box = Rect::fromEdges(icon->right() + ICON_GAP, icon->y() + 2, area.right(), icon->bottom());
    _figures.push_back(add<FittedText>(TextStyle::white(ResourceHelper::DEFAULT_FONT_SIZE), box));
    // A strip that follows the stock changes its figures at most seconds, and nothing else: each is drawn anew in its
    // place among the quads kept of the rest, which its changes leave as they are.
    _figures.back()->setLiveInBatches(true);
    _shown.emplace_back();
}

Ref<Image> ResourceCells::addMark(std::string_view name, Point position) {
    // All pictures lie below all figures, so that the figures take one draw call.
    auto picture = addImage(name, position);
    setChildIndex(picture, numChildren() - 1 - static_cast<int>(_figures.size()));
    return picture;
}

void ResourceCells::showValue(int index, double value) {
    const auto figure = elementAt(_figures, index);
    if (!figure) return;
    const bool falling =
        index < std::ssize(ResourceHelper::RESOURCES) && CityProxy::getResourceTotalInHour(index + 1) < 0;
    // A strip follows the stock at every second, and most seconds change few of its figures, or none.
    const Shown shown{value, falling ? ResourceHelper::DEFAULT_TEXT_COLOR_RED : _color};
    const auto before = std::exchange(_shown[index], shown);
    if (before == shown) return;
    if (!before || before->color != shown.color) figure->setColor(shown.color);
    figure->show(MathEX::numberToString(value));
}

void ResourceCells::showStock() {
    for (int index = 0; index < std::ssize(ResourceHelper::RESOURCES); ++index) {
        showValue(index, toInt(CityProxy::getResourceValue(index + 1)));
    }
}

void ResourceHelper::visualize() {
    const auto strip = addAt(make<View>(), {MARGIN, 0});
    const Rect area = strip->addImage("resource_helper_border")->bounds();
    const auto caption = strip->addText(_captionText, TextStyle::white(30, CAPTION_COLOR), {5, 5});

    int left = toInt(caption->width() + 15);
    const double cellWidth = (area.width - left) / RESOURCES.size();
    _cells = strip->add<ResourceCells>(DEFAULT_TEXT_COLOR);
    for (const auto iconName : RESOURCES) {
        const Rect cell(left, 0, cellWidth, area.height - 3);
        _locks.push_back(strip->addStretched("buy_general_resources_lock", cell));
        _locks.back()->setVisible(false);
        _cells->addCell(iconName, cell);
        left = toInt(left + cellWidth);
    }
    strip->bringToFront(_cells);

    _separator = addImage("resource_helper_separator");
    place(_separator).centerHorizontally(area.moved(strip->position())).y(area.bottom() + 10);
    _separator->setVisible(_showSeparator);
    // Only its figures change, and they are live in the quads that it keeps of the rest.
    flatten();

    if (_isSelfUpdated) return;
    _cells->showStock();
    listen(ManagerStream::UPDATE_TIME, [this] { _cells->showStock(); });
}

void ResourceHelper::showSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

void ResourceHelper::updateSingleByKey(int index, double value, bool isLocked) {
    if (const auto lock = elementAt(_locks, index)) {
        lock->setVisible(isLocked);
        _cells->showValue(index, value);
    }
}

} // namespace qm
