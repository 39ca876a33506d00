/*
 * Builds the title ribbon that alliance pages share and keeps the page's size. The size given to
 * the constructor is only stored, and is applied when the view is created. The ribbon is made when
 * the view is built and dropped when it leaves the stage, with its text and style taken from the
 * subclass's virtual methods.
 */
#include "view/dialogs/alliance/base_alliance_tab_ui.hpp"

namespace qm {

namespace {

constexpr double ICON_X = 18;
constexpr double LABEL_GAP = 14; ///< between the icon and the label, and after the label
constexpr double RIBBON_LEADING = -4;

} // namespace

BaseAllianceTabUI::BaseAllianceTabUI(int contentWidth, int contentHeight)
    : _contentWidth(contentWidth), _contentHeight(contentHeight) {
    setReusable(true);
}

void BaseAllianceTabUI::onCreate() {
    Texturized::onCreate();
    scrollOnly(Axis::VERTICAL);
    setSize(_contentWidth, _contentHeight);
}

// Resizes the view only; the ribbon takes the stored width when it is next built.
void BaseAllianceTabUI::setContentWidth(int width) {
    _contentWidth = width;
    setWidth(width);
}

void BaseAllianceTabUI::setContentHeight(int height) {
    _contentHeight = height;
    setHeight(height);
}

// Gives 0 until the ribbon exists, so a subclass must run the base build before it places content
// by this value.
double BaseAllianceTabUI::ribbonBottom() const {
    return _ribbonBody ? _ribbonBody->bounds().bottom() : 0;
}

void BaseAllianceTabUI::visualize() {
    // Outside the scrolled content, so that the ribbon stays where it is.
    _ribbonHolder = addRawChild(make<Sprite>());
    _ribbonBody = _ribbonHolder->addChild(slicedImage("refuge_title_back"));
    _ribbonBody->setSize(_contentWidth, _ribbonBody->texture().height());
    _ribbonIcon = _ribbonHolder->addChild(make<Image>(guiTexture("ico_flag")));
    place(_ribbonIcon).x(ICON_X).centerVertically(*_ribbonBody);
    // With an icon 40 wide on a ribbon of 720, the label starts at 18 + 40 + 14 = 72 and wraps
    // within 720 - 72 - 14 = 634.
    const double left = _ribbonIcon->bounds().right() + LABEL_GAP;
    const double room = _ribbonBody->width() - left - LABEL_GAP;
    _ribbonLabel = _ribbonHolder->addChild(
        make<Label>(getRibbonLabelText(), getRibbonLabelFormat().wrapped(room).withLeading(RIBBON_LEADING).centered()));
    place(_ribbonLabel).x(left).centerVertically(*_ribbonBody);
}

void BaseAllianceTabUI::onRemovedFromStage() {
    discard(_ribbonLabel);
    discard(_ribbonIcon);
    discard(_ribbonBody);
    discard(_ribbonHolder);
    Texturized::onRemovedFromStage();
}

} // namespace qm
