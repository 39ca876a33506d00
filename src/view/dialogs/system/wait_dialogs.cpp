#include "view/dialogs/system/wait_dialogs.hpp"

#include "game/core/events/lifecycle.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

namespace {

constexpr int SHORTEST_DELAY_MS = 31;
constexpr double TURN_PER_FRAME = toRadians(10);

} // namespace

void BaseWaitDialog::visualize() {
    if (data().time < SHORTEST_DELAY_MS) return showSpinner();
    after(scope(), Milliseconds(data().time), [this] { showSpinner(); });
}

// From the opening, not from the textures: the request went out then. The timer ends with the dialog.
void WaitResponseDialog::initialize() {
    if (!data().timed) return;
    after(scope(), WaitDialogData::DEADLINE, [] { dispatch(ManagerStream::WAIT_RESPONSE_EXPIRED); });
}

void BaseWaitDialog::showSpinner() {
    const Rect area = contentArea();
    addQuad(area, BLACK, 0.7);

    Ref<Image> picture;
    for (const auto& name : listTextureNames()) {
        picture = addImage(name, area.center());
        picture->centerPivot();
    }
    listen(this, Events::ENTER_FRAME,
           [wheel = picture.get()] { wheel->setRotation(wheel->rotation() + TURN_PER_FRAME); });
}

} // namespace qm
