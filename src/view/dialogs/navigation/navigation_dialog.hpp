#pragma once

#include "view/components/form_dialog.hpp"

namespace qm {

/// Asks for a pair of coordinates, and turns the world map there. Any numbers will do.
class NavigationDialog : public FormDialog {
protected:
    void template_visualizedHandler() override;
    void submit() override;

private:
    Ref<TextInput> addCoordinate(const std::string& axis, double value, double offset);

    Ref<TextInput> _x, _y;
};

} // namespace qm
