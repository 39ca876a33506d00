/*
 * Size and stage may come in either order, so initialize and onAddedToStage both lead to build,
 * whose flag lets addUI run once; removeUI leaves that flag set, so nothing is rebuilt.
 */
#include "view/dialogs/alliance/alliance_section.hpp"

namespace qm {

void BaseSection::initialize(int contentWidth, int contentHeight) {
    _initialized = true;
    _contentWidth = contentWidth;
    _contentHeight = contentHeight;
    if (stage()) build();
}

void BaseSection::onAddedToStage() {
    View::onAddedToStage();
    if (_initialized) build();
}

void BaseSection::build() {
    if (std::exchange(_built, true)) return;
    addUI();
}

void BaseSection::removeUI() {
    if (const auto ui = std::exchange(_ui, nullptr)) ui->dispose();
}

void BaseSection::onDispose() {
    removeUI();
    View::onDispose();
}

} // namespace qm
