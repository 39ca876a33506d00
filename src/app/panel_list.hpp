#pragma once

#include "view/windows/panel_registry.hpp"

namespace qm {

/// The class behind every panel name.
PanelRegistry panelList();

} // namespace qm
