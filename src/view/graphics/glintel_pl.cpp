/*
 * Logs the start-up notice and the display driver at creation and again at every contextRestored,
 * and tells whether a point hits the overlay's stage.
 */
#include "view/graphics/glintel_pl.hpp"

#include "platform/display/display.hpp"

namespace qm {

void GlintelPl::onCreate() {
    listen(display().contextRestored, &GlintelPl::reportContext);
    reportContext();
}

bool GlintelPl::hitTestNativeStage(Point position) const {
    return display().hitTest(position).stage() == &display().overlay();
}

void GlintelPl::reportContext() const {
    reportNotice("[Glintel] Initialization complete.");
    reportNotice("[Glintel] Display Driver: " + display().driverInfo());
}

} // namespace qm
