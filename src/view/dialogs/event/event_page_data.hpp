#pragma once

#include <string>

namespace qm {

/// What each page of the event dialog is made with: the title of its tab.
struct EventPageData {
    std::string name;
};

} // namespace qm
