#include "game/core/new_error.hpp"

#include "game/core/logger.hpp"

#include <array>
#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

namespace qm {
namespace {

/// One line a frame, innermost first; empty where the platform cannot tell.
std::string callStack() {
    std::string text;
#if __has_include(<execinfo.h>)
    std::array<void*, 24> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const std::unique_ptr<char*, void (*)(void*)> names(backtrace_symbols(frames.data(), count), std::free);
    for (int i = 1; names && i < count; ++i) {
        // The folder would only tell the analytics where the player keeps the game.
        const std::string_view frame = names.get()[i];
        text.append("\n\tat ").append(frame.substr(frame.rfind('/') + 1));
    }
#endif
    return text;
}

thread_local NewError::Deferred* deferred = nullptr;

/// The message, and after it where it came from.
void hand(std::string_view msg, std::string_view from) {
    // A handler opens an alert, and that may well meet the same fault again.
    static bool reporting = false;
    if (reporting) {
        Logger::addMsg(msg);
        return;
    }
    reporting = true;
    try {
        NewError::callback(std::string(msg).append(from));
    } catch (const std::exception& error) {
        Logger::addMsg(error.what());
    }
    reporting = false;
}

} // namespace

void NewError::logReport(std::string_view report) {
    Logger::addMsg(report);
}

void NewError::startAs(Build build) {
    debugMode = build == Build::DEVELOPER;
    callback = build == Build::PLAYER ? logReport : nullptr;
}

void NewError::add(std::string_view msg) {
    if (deferred) {
        if (deferred->_throws) throw AssertionError(std::string(msg));
        deferred->_reports.push_back(std::string(msg) + callStack());
        return;
    }
    if (debugMode) {
        throw AssertionError(std::string(msg));
    }
    if (!callback) {
        return;
    }
    hand(msg, callStack());
}

NewError::Deferred::Deferred(bool throws) : _throws(throws), _outer(std::exchange(deferred, this)) {}

NewError::Deferred::~Deferred() {
    deferred = _outer;
}

std::vector<std::string> NewError::Deferred::take() {
    return std::exchange(_reports, {});
}

void NewError::report(const std::vector<std::string>& reports) {
    if (!callback) return;
    for (const std::string& report : reports) hand(report, {});
}

} // namespace qm
