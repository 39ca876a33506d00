#pragma once

#include "view/windows/panel.hpp"

namespace qm {

class AllianceWorld;

/// Shows nothing itself: the alliance map exists, on the maps' layer, while this panel is open.
class AllianceWorldPanel : public Panel {
public:
    AllianceWorld* world() const { return _world.get(); }

protected:
    void open() override;
    void close() override;
    void updateLanguage() override {}
    void onDispose() override;

private:
    Ref<AllianceWorld> _world;
};

} // namespace qm
