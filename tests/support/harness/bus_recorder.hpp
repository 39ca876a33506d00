#pragma once

#include "platform/base/event.hpp"

namespace qm::test {

/// Notes the names of the events that it was told to watch, in the order in which they are raised.
class BusRecorder {
public:
    using Names = std::vector<std::string_view>;

    template <class... Events>
    explicit BusRecorder(const Events&... events) {
        (listen(_scope, events, [this, name = events.name()] { _names.push_back(name); }), ...);
    }

    Names take() { return std::exchange(_names, {}); }

private:
    Names _names;
    Scope _scope;
};

} // namespace qm::test
