/*
 * Sends faults and notices each to a replaceable sink of their own, or to standard error when
 * there is no sink, it is already running or it throws.
 */
#include "platform/base/fault.hpp"

#include <cstdio>

namespace qm {

namespace {

struct Channel {
    const char* label;
    TextSink sink;
    bool busy = false;

    void write(std::string_view what) noexcept {
        // What goes wrong inside a sink must not come back to it.
        if (sink && !busy) {
            busy = true;
            // Calls a copy, so that a sink which replaces itself is not destroyed while it runs.
            // An exception from the fault sink is reported while `busy` is still set and so goes
            // to standard error.
            const bool delivered = guarded([&] { TextSink{sink}(what); });
            busy = false;
            if (delivered) return;
        }
        std::fprintf(stderr, "%s: %.*s\n", label, static_cast<int>(what.size()), what.data());
    }
};

// Never destroyed, since destructors of statics may still report.
Channel& faults() {
    static auto* const channel = new Channel{"fault"};
    return *channel;
}

Channel& notices() {
    static auto* const channel = new Channel{"notice"};
    return *channel;
}

} // namespace

void reportFault(std::string_view what) noexcept {
    faults().write(what);
}

void reportNotice(std::string_view what) noexcept {
    notices().write(what);
}

TextSink setFaultSink(TextSink sink) {
    return std::exchange(faults().sink, std::move(sink));
}

TextSink setNoticeSink(TextSink sink) {
    return std::exchange(notices().sink, std::move(sink));
}

void reportCurrentException() noexcept {
    try {
        // Rethrows to learn the type; with no exception in flight this would end the program.
        throw;
    } catch (const std::exception& error) {
        reportFault(error.what());
    } catch (...) {
        reportFault("an exception of unknown type");
    }
}

} // namespace qm
