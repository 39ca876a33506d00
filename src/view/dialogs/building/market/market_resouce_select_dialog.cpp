/*
 * Lays out four resource tiles at the left or right of the screen and hands the tapped id to the
 * callback in the dialog's data, then closes. The same data decides the mode: with isLeft the
 * tiles show the city's stock, otherwise what 100 of the resource in selected1 bring. A tile
 * reports a tap as an event, and the dialog alone talks to the callback.
 */
#include "view/dialogs/building/market/market_resouce_select_dialog.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/game_market.hpp"
#include "game/language/market_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/components/image_containers.hpp"
#include "view/dialogs/building/market/market_rate.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace {

using namespace Language;

// Indexed by resource id minus one, so the order here decides where each resource stands.
constexpr std::array<Point, MarketResouceSelectDialog::RESOURCES_COUNT> TILE_PLACES{
    {{21, 88}, {195, 88}, {21, 306}, {195, 306}}};

/// A resource with a figure under its name. Without a figure it cannot be picked.
class MarketTile : public View {
public:
    static constexpr LocalEvent<int> EVENT_CLICK{"click"};

    MarketTile(int id, std::optional<std::string> value) : _id(id), _value(std::move(value)) {}

protected:
    void onCreate() override {
        View::onCreate();
        setName(std::to_string(_id));
        const auto icon = add<ImageContainer120x120>(GameUtils::getResourceIcon(_id));
        // Wider than the icon by 10 on both sides, which gives long names more room before they
        // have to shrink.
        const Rect line(-10, icon->bottom(), icon->width() + 20, 32);
        add<FittedLabel>(TextStyle::white(27, INK).centered(), line,
                         _value ? GameUtils::getResourceName(_id) : gameMarket::nonAction());
        add<FittedLabel>(TextStyle::narrow(27, INK).centered(), line.moved({0, 30}), _value.value_or(""));

        // Leaving here skips the touch listener below, so a tile without a figure raises no click.
        if (!_value) return setAlpha(0.48);
        listen(this, Events::TOUCH, [this](const TouchEvent& event) {
            if (event.touch(this, TouchPhase::BEGAN)) raise(EVENT_CLICK, _id);
        });
    }

private:
    int _id;
    std::optional<std::string> _value;
};

} // namespace

void MarketResouceSelectDialog::initialize() {
    _panelQueueAllowed = false;
    hideResources();
    drawColorBackground(contentWidth(), contentHeight(), BLACK);
    if (data().superData) setCaption(DictionaryInfo::buildings().orEmpty(data().superData->id).name());
}

void MarketResouceSelectDialog::visualize() {
    const bool isLeft = data().isLeft;
    const auto panel = add<View>();
    const auto back = panel->addImage("resource_select_dialog_back");
    // Takes a tenth or nine tenths of the free width: with 400 to spare, x is 40 on the left and
    // 360 on the right.
    panel->setPosition(toInt((contentWidth() - back->width()) * (isLeft ? 0.1 : 0.9)),
                       toInt((contentHeight() - back->height()) * 0.5 + 70));

    const auto caption =
        panel->addLabel(isLeft ? marketMobile::chooseResourcesForChange() : marketMobile::chooseResourcesForTaken(),
                        TextStyle::of("titles_gold", 27).centered().wrapped(back->width() - 40).withLeading(-4));
    place(caption).centerIn(Rect(0, 4, back->width(), 68));

    for (int id = 1; id <= RESOURCES_COUNT; ++id) {
        // Blocks the resource already being given, so it cannot be exchanged for itself. When the
        // left slot is being filled nothing is blocked, because MarketTab::selectResource empties
        // the right slot if both would match.
        const bool given = !isLeft && id == data().selected1;
        const auto tile = panel->addAt(make<MarketTile>(id, given ? std::nullopt : std::optional(valueText(id))),
                                       TILE_PLACES[id - 1]);
        listen(tile, MarketTile::EVENT_CLICK, &MarketResouceSelectDialog::pick);
    }
}

std::string MarketResouceSelectDialog::valueText(int resourceId) const {
    if (data().isLeft) return MathEX::numberToString(CityProxy::getResourceValue(resourceId));
    // Worked out as the exchange works out what is received, so the two never differ by one.
    const auto rate = MarketRate::between(data().selected1, resourceId);
    // Without a rate, as when nothing is given yet, the text is empty but still a value, so the
    // tile stays pickable. A course of 0.5 reads "100 : 50".
    return rate ? "100 : " + std::to_string(rate->received(100)) : std::string();
}

// The callback comes from this dialog's own data, so it is called before the closing. A dialog
// opened without one just closes.
void MarketResouceSelectDialog::pick(int resourceId) {
    if (data().callback) data().callback(data().isLeft, resourceId);
    PanelManager::close(name());
    SoundData::playSound("main_click");
}

} // namespace qm
