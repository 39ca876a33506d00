/*
 * Builds the attack page's title bar and its two bottom bars for a width of 768. onCreate() makes
 * the labels and buttons, and visualize() adds the pictures, with the backgrounds beneath them.
 * Setters keep their value in a field and skip controls that don't exist yet, and the creating
 * methods apply the stored values afterwards.
 */
#include "view/dialogs/march/attack_tab_ui.hpp"

#include "view/widgets/buttons.hpp"

#include <cmath>

namespace qm {

namespace {

constexpr double WIDTH = 768;
constexpr double MARGIN = 24;
constexpr Color ON_BAR = 0xFCEFCC;
constexpr Size BUTTON{220, 66};
constexpr double TITLE_FONT = 30;

TextStyle titleStyle() {
    return TextStyle::narrow(TITLE_FONT, ON_BAR).centered().withBold(TextStyle::white(TITLE_FONT, ON_BAR));
}

// Puts the button a margin from the right edge, at x = 768 - 24 - 220 = 524, and centres it: in a
// bar 130 high, y = (130 - 66) / 2 = 32.
Ref<BaseRegularButton> rightButton(Sprite& bar, Ref<BaseRegularButton> button, double barHeight) {
    button->setSize(BUTTON.width, BUTTON.height);
    button->setPosition({WIDTH - MARGIN - BUTTON.width, (barHeight - BUTTON.height) / 2});
    return bar.addChild(std::move(button));
}

} // namespace

void TopPanelUI::onCreate() {
    TexturizedSprite::onCreate();
    _titleLabel = addLabel({}, titleStyle().wrapped(TITLE_WIDTH).limitedTo(2));
    // The label gets 768 - 72 - 220 = 476, leaving a margin at both edges and one before the
    // button.
    _selectAll =
        addLabel({}, TextStyle::narrow(30, INK).boxed(WIDTH - 3 * MARGIN - BUTTON.width), {MARGIN, TITLE_HEIGHT + 18});
    _selectButton = add<BlueRegularButton>();
    _selectButton->setSize(BUTTON.width, 56);
    _selectButton->setPosition({WIDTH - MARGIN - BUTTON.width, TITLE_HEIGHT + 8});
    // Applies a title and a visibility that may have been set before the controls existed.
    setTitileValue(_title);
    setButtonVisibility(_buttonVisible);
}

void TopPanelUI::visualize() {
    addChildAt(addStretched("attack_spy_back", {0, 0, WIDTH, TITLE_HEIGHT}), 0);
    addStretched("shadow_ccc", {0, TITLE_HEIGHT, WIDTH, 14});
    _separator = addStretched("resource_helper_separator", {0, HEIGHT - 6, WIDTH, 6});
    // Repeated because the separator has only now been made.
    setButtonVisibility(_buttonVisible);
}

void TopPanelUI::setTitileValue(std::string title) {
    _title = std::move(title);
    if (!_titleLabel) return;
    _titleLabel->setText(_title);
    place(_titleLabel).centerHorizontally(Rect(0, 0, WIDTH, 0)).y((TITLE_HEIGHT - _titleLabel->height()) / 2);
}

int TopPanelUI::numLines() const {
    if (_title.empty()) return 0;
    // Measured on a separate label without wrapping, as the shown one is wrapped and cut to two
    // lines. A width of 900 gives 900 / 720 = 1.25, rounded up to 2.
    const auto probe = make<Label>(_title, titleStyle());
    return static_cast<int>(std::ceil(probe->textSize().width / TITLE_WIDTH));
}

void TopPanelUI::setButtonVisibility(bool visible) {
    _buttonVisible = visible;
    if (_selectButton) _selectButton->setVisible(visible);
    if (_selectAll) _selectAll->setVisible(visible);
    if (_separator) _separator->setVisible(visible);
}

void MarshalPanelUI::onCreate() {
    TexturizedSprite::onCreate();
    _caption = addLabel({},
                        TextStyle::narrow(28, ON_BAR)
                            .withBold(TextStyle::white(28, ON_BAR))
                            .wrapped(WIDTH - 3 * MARGIN - BUTTON.width)
                            .limitedTo(3),
                        {MARGIN, 0});
    _next = rightButton(*this, make<GreenRegularButton>(), HEIGHT);
}

void MarshalPanelUI::visualize() {
    addChildAt(addStretched("attack_spy_back", {0, 0, WIDTH, HEIGHT}), 0);
    place(_caption).centerVertically(Rect(0, 0, 0, HEIGHT));
}

void AttackPanelUI::onCreate() {
    TexturizedSprite::onCreate();
    // The width is 420, so the time label, which starts at 74 to clear its icon, ends at 494,
    // before the button at 524.
    const TextStyle line = TextStyle::narrow(30, ON_BAR).boxed(WIDTH - 3 * MARGIN - BUTTON.width - 56);
    _time = addLabel({}, line);
    _count = addLabel({}, line);
    _ves = addLabel({}, line);
    _attack = rightButton(
        *this, _isAttack ? Ref<BaseRegularButton>(make<RedRegularButton>()) : make<GreenRegularButton>(), HEIGHT);
    arrange();
}

void AttackPanelUI::visualize() {
    addChildAt(addStretched("attack_spy_back", {0, 0, WIDTH, HEIGHT}), 0);
    _timeIcon = addImage("time_icon");
    // Arranged again now that the icon exists to be placed.
    arrange();
}

void AttackPanelUI::setLoadVisible(bool visible) {
    _loadVisible = visible;
    arrange();
}

void AttackPanelUI::arrange() {
    // The load label is made last of the three, so once it exists the other two do as well.
    if (!_ves) return;
    _ves->setVisible(_loadVisible);
    // Three lines, or two about the middle.
    const double step = _loadVisible ? 36 : 44;
    // Three lines start at (130 - 108) / 2 + 2 = 13, then 49 and 85; two start at 23 and 67.
    const double top = (HEIGHT - (_loadVisible ? 3 : 2) * step) / 2 + 2;
    _time->setPosition({MARGIN + 50, top});
    _count->setPosition({MARGIN, top + step});
    _ves->setPosition({MARGIN, top + 2 * step});
    if (_timeIcon) place(_timeIcon).x(MARGIN).y(top + (step - _timeIcon->height()) / 2 - 4);
}

void AttackTabUI::onCreate() {
    View::onCreate();
    _top = add<TopPanelUI>();
    // Both bottom bars are 130 high and take the same place, so the page shows one at a time.
    _marshals = addAt(make<MarshalPanelUI>(), {0, _height - MarshalPanelUI::HEIGHT});
    _attack = addAt(make<AttackPanelUI>(_isAttack), {0, _height - AttackPanelUI::HEIGHT});
}

} // namespace qm
