#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/object.hpp"

namespace qm {

/// The game's hold on the GPU stage, made once a run. It reports each new graphics context; which of the two roots a
/// touch or the wheel reaches is the Display's business.
class GlintelPl : public Object {
public:
    /// Whether the overlay would take a press at that point of the screen.
    bool hitTestNativeStage(Point position) const;

protected:
    void onCreate() override;

private:
    void reportContext() const;
};

} // namespace qm
