#pragma once

#include "view/dialogs/building/building_dialog.hpp"

namespace qm {

/// The building dialog with the pages of every feature, which no dialog's folder may include itself.
class BuildingDialogWithPages : public BuildingDialog {
public:
    using RegisteredAs = BuildingDialog;

    BuildingDialogWithPages();
};

} // namespace qm
