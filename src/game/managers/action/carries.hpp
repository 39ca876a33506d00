#pragma once

#include "game/core/new_error.hpp"

#include <fmt/format.h>

namespace qm {

/// Whether a message has the record that its command is about, which the server sends under `key`. A soft assertion
/// when it has not.
template <class Record>
bool carries(const Record& record, std::string_view key) {
    if (!record) NewError::add(fmt::format(R"(a message without "{}")", key));
    return static_cast<bool>(record);
}

} // namespace qm
