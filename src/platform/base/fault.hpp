#pragma once

#include <functional>
#include <stdexcept>
#include <string_view>

namespace qm {

/// Thrown for input that is not what its format promises: truncated, oversized or inconsistent.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using TextSink = std::function<void(std::string_view)>;

/// Tells of something that should not have happened, such as a dropped exception. A test fails on one.
void reportFault(std::string_view what) noexcept;
/// Tells of something that a healthy program may meet, such as a missing sound device.
void reportNotice(std::string_view what) noexcept;

/// Both return the sink they replace. Without a sink, the texts go to standard error.
TextSink setFaultSink(TextSink sink);
TextSink setNoticeSink(TextSink sink);

/// For use in a catch block: reports the exception in flight as a fault.
void reportCurrentException() noexcept;

/// Runs `work`; an exception ends it and is reported, and the result is then false.
template <class Work>
bool guarded(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

} // namespace qm
