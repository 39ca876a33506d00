/*
 * Builds buttons by turning a look, which holds texture names and label settings, into skins, a
 * label style and, for some, a border. Textures are fetched by name when a button is dressed, not
 * when its look is defined. Settings made before the build are kept in fields and applied by
 * visualize(), while later ones change the display at once, so several setters first test whether
 * the child exists. Borders go in at child index 0, beneath what the button already holds.
 */
#include "view/widgets/buttons.hpp"

namespace qm {

// Constant initialisation has the looks ready before dynamic initialisers run, so a static object
// elsewhere can use them.
constinit const ButtonLook ButtonLook::GREEN{.up = "regular_green_btn_default",
                                             .down = "regular_green_btn_downstate",
                                             .disabled = "regular_green_btn_disabled",
                                             .labelColor = 0x37500F};
constinit const ButtonLook ButtonLook::BLUE{
    .up = "regular_blue_btn_default", .down = "regular_blue_btn_downstate", .labelColor = 0xC2EEFF};
constinit const ButtonLook ButtonLook::RED{.up = "regular_red_btn_default",
                                           .down = "regular_red_btn_downstate",
                                           .disabled = "regular_red_btn_disabled",
                                           .labelColor = 0x4F020A};
constinit const ButtonLook ButtonLook::ORANGE{.up = "btn_orange_enabled",
                                              .down = "btn_orange_pressed",
                                              .disabled = "btn_orange_disabled",
                                              .labelColor = 0x4B0704};
constinit const ButtonLook ButtonLook::SMALL_GREEN{.up = "small_green_button_up",
                                                   .down = "small_green_button_down",
                                                   .disabled = "small_green_button_disabled",
                                                   .border = "small_btn_border_1",
                                                   .labelColor = 0x37500F};

namespace {

void setSkinsOf(Button& button, const ButtonLook& look) {
    // A look without a disabled name, such as BLUE, passes a null skin instead of looking up a
    // texture by an empty name.
    button.setSkins(slicedImage(look.up), slicedImage(look.down),
                    look.disabled.empty() ? nullptr : slicedImage(look.disabled));
}

TextStyle labelStyleOf(const ButtonLook& look) {
    return TextStyle::white(look.labelSize, look.labelColor);
}

Texture arrowOf(int direction) {
    switch (direction) {
    case BackButton::UP: return guiTexture("ico_arrow_up_btn");
    case BackButton::DOWN: return guiTexture("ico_arrow_down_btn");
    case BackButton::LEFT: return guiTexture("ico_back_btn");
    case BackButton::RIGHT: return guiTexture("marshal_arrow_btn");
    case BackButton::REMOVE: return guiTexture("ico_delete_btn");
    default: return {};
    }
}

} // namespace

void BaseRegularButton::setLook(const ButtonLook& look) {
    const bool same = look.up == _look.up && look.labelColor == _look.labelColor && look.labelSize == _look.labelSize &&
                      look.labelOffset == _look.labelOffset;
    // Stored even before the first build, when there is no border yet; visualize() then dresses
    // the button with it.
    _look = look;
    if (_buttonBorder && !same) dress();
}

void BaseRegularButton::visualize() {
    dress();
    setLabel(_labelText);
}

void BaseRegularButton::dress() {
    setSkinsOf(*this, _look);
    setLabelStyle(labelStyleOf(_look));
    setLabelMargin(LABEL_MARGIN, SMALLEST_LABEL);
    setLabelOffset(_look.labelOffset);
    discard(_buttonBorder);
    _buttonBorder = addChildAt(slicedImage(_look.border), 0);
    // Measured against the plain skin texture, before refresh() stretches the border. A border of
    // 110 by 60 over a skin of 100 by 50 gives 10 by 10, so a button widened to 240 gets a border
    // 250 wide.
    const auto skin = guiTexture(_look.up);
    _borderOverhang = {_buttonBorder->width() - skin.width(), _buttonBorder->height() - skin.height()};
}

void BaseRegularButton::refresh() {
    TexturizedButton::refresh();
    // There is no border until the first dress(), so an earlier refresh has nothing to resize.
    if (!_buttonBorder) return;
    _buttonBorder->setSize(actualSize().width + _borderOverhang.width, actualSize().height + _borderOverhang.height);
}

void BackButton::visualize() {
    addImage("lining");
    _button = addChild(skinnedButton("back_btn_default", "back_btn_downstate", "back_btn_disabled"));
    _button->setIcon(arrowOf(_direction));
    _button->setIconOffset({0, -2});
    _button->setEnabled(_isEnabled);
}

void BackButton::setArrowDirection(int direction) {
    // The exchange stores the new direction in either case; the icon changes only if the number
    // differs and the inner button exists. Otherwise visualize() picks up the stored value.
    if (std::exchange(_direction, direction) != direction && _button) _button->setIcon(arrowOf(direction));
}

void BackButton::setEnabled(bool enabled) {
    _isEnabled = enabled;
    setTouchable(enabled);
    if (_button) _button->setEnabled(enabled);
}

void SkinnableButton::onCreate() {
    TexturizedButton::onCreate();
    // Set after the base class has done its part of the creation. The text is moved out, so
    // `_firstLabel` serves this one call.
    setLabel(std::move(_firstLabel));
}

void SkinnableButton::initialize() {
    TexturizedButton::initialize();
    // Virtual: ButtonBuyEX puts the green look's style here in place of the default of size 40.
    initLabel();
    setGap(10);
}

void ButtonBuyEX::initStates() {
    setSkinsOf(*this, ButtonLook::GREEN);
}

void ButtonBuyEX::initLabel() {
    setLabelStyle(labelStyleOf(ButtonLook::GREEN));
}

void SmallSquareButton::onCreate() {
    Button::onCreate();
    setIcon(_icon);
    if (_back) addChildAt(make<Image>(_back), 0);
}

void ButtonSkinTrelliq::onCreate() {
    Button::onCreate();
    setLabelStyle(std::move(_style));
    setLabel(std::move(_firstLabel));
}

void TexturizedImproveButton::onCreate() {
    TexturizedSprite::onCreate();
    // Made at creation rather than in visualize(), so that content() can be given listeners before
    // the skins arrive.
    _button = add<Button>();
}

void TexturizedImproveButton::visualize() {
    const auto& look = ButtonLook::GREEN;
    _button->setSkins(guiTexture(look.up), guiTexture(look.down));
    // A repeated visualize() renews the skins but keeps the border it has already added.
    if (!_border) _border = addChildAt(make<Image>(guiTexture(look.border)), 0);
}

} // namespace qm
