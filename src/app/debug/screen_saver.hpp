#pragma once

#include "platform/base/object.hpp"

namespace qm {

/// While it lasts, Ctrl+S offers the player a picture of the screen.
class ScreenSaver : public Object {
protected:
    void onCreate() override;
};

} // namespace qm
