#pragma once

#include "platform/base/fault.hpp"

#include <string>
#include <vector>

namespace qm::test {

/// A reported fault (a dropped exception, say) fails the running test, unless one of these is there to collect it.
class ExpectedFaults {
public:
    ExpectedFaults() : _former(setFaultSink([this](std::string_view what) { _faults.emplace_back(what); })) {}
    ExpectedFaults(const ExpectedFaults&) = delete;
    ~ExpectedFaults() { setFaultSink(std::move(_former)); }

    /// The faults since the last call.
    std::vector<std::string> take() { return std::exchange(_faults, {}); }

private:
    std::vector<std::string> _faults;
    TextSink _former;
};

} // namespace qm::test
