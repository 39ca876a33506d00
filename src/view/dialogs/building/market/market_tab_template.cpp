/*
 * Builds the exchange page's controls and shows the states it is told to show; the rules of the
 * exchange lie in MarketTab. Two equal halves stand side by side under a title strip, each holding
 * a resource id and an amount field, with the slider and the button below them. The amount lives
 * in the field's text and is parsed on each read, so there is no second copy to keep in step.
 */
#include "view/dialogs/building/market/market_tab_template.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/game_market.hpp"
#include "game/language/market_mobile.hpp"
#include "game/model/game_utils.hpp"
#include "view/widgets/flow.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double DIMMED = 0.7;
constexpr int OFFER_TEXT_WIDTH = 280;

} // namespace

void MarketSlider::setEnabled(bool enabled) {
    LongMobileSlider::setEnabled(enabled);
    // This can be called before visualize has made the background.
    if (_background) _background->setAlpha(enabled ? 1 : DIMMED);
}

void MarketSlider::visualize() {
    LongMobileSlider::visualize();
    // Applies the current state again, now that there is a background to dim.
    setEnabled(isEnabled());
}

void MarketSide::onCreate() {
    View::onCreate();
    // Only the width matters here: it is the span in which each item is centred, while the flow
    // sets the heights.
    const Rect half(0, 0, WIDTH, 0);
    Flow flow;

    const auto ribbon = addImage("market_label_back");
    flow.next(ribbon).centerHorizontally(half);
    add<FittedLabel>(TextStyle::of("titles_gold", 28).centered(), ribbon->bounds().inflated(-24, 0), _title);

    selectedIcon = add<MarketTileSelected>();
    selectedIcon->setName(_slotName);
    flow.next(selectedIcon, 12).centerHorizontally(half);

    _name = add<FittedLabel>(TextStyle::white(30, INK).centered(), Rect(0, 0, ribbon->width(), 40));
    flow.next(_name, 2).centerHorizontally(half);

    _countBack = addImage("market_count_back");
    flow.next(_countBack, 4).centerHorizontally(half);
    field = add<TextInput>(TextStyle::white(32, INK).centered());
    field->setMaxChars(9);
    field->setRestrict("0-9");
    place(field).cover(_countBack);
    // Completes setAmount, which leaves an emptied field blank while it has the focus: once the
    // player goes elsewhere, it shows 0 again.
    listen(field, Events::FOCUS_OUT, [this] {
        if (field->text().empty()) field->setText("0");
    });

    setAmount(0);
    setResource(0);
}

// Id 0 returns the side to its prompt to choose and hides the amount. The field's text is left as
// it is, so the caller resets the amount.
void MarketSide::setResource(int id) {
    _resourceId = id;
    selectedIcon->setPicture(GameUtils::getResourceIcon(id), true);
    _name->setText(id != 0 ? GameUtils::getResourceName(id) : marketMobile::clickForSelect());
    _countBack->setVisible(id != 0);
    field->setVisible(id != 0);
}

// Dimming also stops taps on the icon, and so the picker. The amount field is not covered here;
// MarketTab::update switches it separately.
void MarketSide::setDimmed(bool dimmed) {
    selectedIcon->setAlpha(dimmed ? DIMMED : 1);
    _name->setAlpha(dimmed ? DIMMED : 1);
    selectedIcon->setTouchable(!dimmed);
}

std::string MarketSide::digits() const {
    auto text = field->text();
    std::erase(text, ' ');
    return text;
}

int MarketSide::amount() const {
    return toInt(parseNumber(digits()));
}

void MarketSide::setAmount(int amount) {
    // Writing 0 into a field just emptied would put a digit in front of the next one typed.
    if (!field->hasFocus() || !field->text().empty()) field->setText(MathEX::numberToString(amount, false));
}

void MarketTabTemplateIF::visualize() {
    _topTitleBack = addImage("refuge_title_back");
    const Rect page = _topTitleBack->bounds();
    const auto addOfferText = [&](std::string_view iconName, int x) {
        const auto icon = addImage(iconName);
        place(icon).x(x).centerVertically(page);
        // The bold style is for the figure, which showOffer wraps in b tags.
        const auto style = TextStyle::narrow(27, 0xFCEED3).withBold(TextStyle::of("titles_gold", 27)).withLeading(-3);
        return addLabel({}, style.wrapped(OFFER_TEXT_WIDTH), {icon->right() + 10, 0});
    };
    _timeLabel = addOfferText("icon_sandwatch", 42);
    _availableLabel = addOfferText("icon_exchange", MarketSide::WIDTH + 42);

    const double top = page.bottom() + 16;
    give = addAt(make<MarketSide>(gameMarket::cityResources(), "selectedIcon1"), {0, top});
    receive = addAt(make<MarketSide>(gameMarket::accessForChange(), "selectedIcon2"), {MarketSide::WIDTH, top});
    place(addImage("marshal_arrow_btn")).centerHorizontally(page).centerVertically(give->selectedIcon);

    // Starts at the bottom of the left half, so both halves must be built first; the right one has
    // the same layout.
    Flow flow(give->bottom());
    scrollBar = add<MarketSlider>();
    flow.next(scrollBar, 22).centerHorizontally(page);
    btnChange = add<GreenRegularButton>(gameMarket::btnCaption());
    flow.next(btnChange, 22).centerHorizontally(page);
}

void MarketTabTemplateIF::showOffer(int secondsLeft, int count) {
    // Each figure goes under its caption, unless that needs both lines itself.
    const auto show = [&](Label& label, const std::string& caption, const std::string& figure) {
        label.setText(caption);
        // Measured with the caption alone. At a line height of 30, one line is 30 high and below
        // the bound of 45, so the figure gets its own line; two lines reach 60, and the figure
        // follows after a space.
        const bool oneLine = label.height() < 1.5 * label.style().lineHeight();
        if (!figure.empty()) label.setText(caption + (oneLine ? "\n<b>" : " <b>") + figure + "</b>");
        // Placed last, since the figure can change the label's height.
        place(label).centerVertically(_topTitleBack);
    };
    show(*_timeLabel, gameMarket::refreshOffer(), GameUtils::getTimeToStringUniversal(secondsLeft));

    const auto available = StringUtils::format(gameMarket::accessForChangeDot(), MathEX::numberToString(count));
    const auto colon = available.find(": ");
    if (colon == available.npos) return show(*_availableLabel, available, {});
    // Splits the translated text at its colon: "Left: 500" becomes the caption "Left:" and the
    // figure "500". A translation without ": " is shown whole, as a caption.
    show(*_availableLabel, available.substr(0, colon + 1), available.substr(colon + 2));
}

} // namespace qm
