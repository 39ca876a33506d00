#pragma once

#include "view/widgets/buttons.hpp"

#include <optional>
#include <string>

namespace qm {

/// How an alliance admits members, as its pages show it: the sentence that says so, the button that switches it, the
/// button's colour and the status that the button asks for.
struct Admission {
    std::string caption;
    std::string button;
    const ButtonLook* look = nullptr;
    int switchTo = 0;

    /// None for a status that is neither of the two, which the caller reports.
    static std::optional<Admission> of(int status);
};

} // namespace qm
