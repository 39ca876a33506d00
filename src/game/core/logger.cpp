#include "game/core/logger.hpp"

#include "platform/base/text.hpp"

#include <algorithm>
#include <deque>
#include <exception>

namespace qm::Logger {
namespace {

constexpr std::size_t SEPARATOR_LENGTH = 57;

struct Line {
    std::string text; ///< With its line break.
    std::size_t units;
    std::function<std::string()> pending{}; ///< makes the text, which is empty until then
};

/// Whole lines leave at the front, so a full log costs a message no more than an empty one. Only `text` cuts a line.
struct Log {
    std::deque<Line> lines;
    std::size_t units = 0;
    std::size_t maxLength = DEFAULT_MAX_LENGTH;
    std::size_t excess = 0; ///< Units of the first line that are past the limit.
    std::uint64_t revision = 0;
    std::size_t pending = 0; ///< lines whose text is still to be made
    /// Of all messages ever added, those cleared away too, so that a reader's mark never points back.
    Mark added = 0;
    std::string caption;
    LogConsole* console = nullptr;
    std::FILE* debugOutput = nullptr;
};

/// Never destroyed: the destructors of other statics may still log.
Log& log() {
    static Log& instance = *new Log;
    return instance;
}

void trim(Log& self) {
    if (self.units - self.excess > self.maxLength) self.excess = self.units - self.maxLength;
    // A line that waits for its text has no length yet: it and those after it wait with it.
    while (!self.lines.empty() && !self.lines.front().pending && self.lines.front().units <= self.excess) {
        self.units -= self.lines.front().units;
        self.excess -= self.lines.front().units;
        self.lines.pop_front();
    }
}

void dropLines(Log& self) {
    self.lines.clear();
    self.units = self.excess = self.pending = 0;
    ++self.revision;
}

/// Gives the line its break, its room and its length, and counts it in.
void finish(Log& self, Line& line) {
    line.text.push_back('\n');
    // The log keeps its lines for long: one made by doublings, or cut from a longer text, is kept at its size.
    if (line.text.capacity() > line.text.size() + line.text.size() / 8 + 64) line.text.shrink_to_fit();
    line.units = text::length(line.text);
    if (self.debugOutput) std::fwrite(line.text.data(), 1, line.text.size(), self.debugOutput);
    self.units += line.units;
}

std::string written(const std::function<std::string()>& write) {
    try {
        return write();
    } catch (const std::exception& error) {
        return std::string("a line of the log could not be written: ") + error.what();
    }
}

} // namespace

void addMsg(std::string_view msg) {
    std::string text;
    // At its size at once: a server's message may make a line of many kilobytes.
    text.reserve(msg.size() + 1);
    text.append(msg);
    addLine(std::move(text));
}

void addLine(std::string msg) {
    Log& self = log();
    Line line{std::move(msg), 0};
    finish(self, line);
    self.lines.push_back(std::move(line));
    ++self.added;
    trim(self);
    ++self.revision;
}

void addLater(std::function<std::string()> write) {
    Log& self = log();
    // What goes to the debug output goes in order, as it is added.
    if (self.debugOutput) return addLine(written(write));
    self.lines.push_back({.text = {}, .units = 0, .pending = std::move(write)});
    ++self.pending;
    ++self.added;
    ++self.revision;
}

void writePending() {
    Log& self = log();
    if (self.pending == 0) return;
    // They are among the newest. Counted by the messages added, since a writer that logs adds lines meanwhile, and a
    // full log may then let the oldest go.
    std::size_t index = self.lines.size();
    for (std::size_t found = 0; found < self.pending;) found += self.lines[--index].pending ? 1 : 0;
    for (Mark message = self.added - self.lines.size() + index; message < self.added; ++message) {
        const Mark firstKept = self.added - self.lines.size();
        if (message < firstKept) continue;
        Line& line = self.lines[message - firstKept];
        if (!line.pending) continue;
        // Taken first, so that what it holds goes once its text is made, and a writer that reads the log finds it done.
        const auto write = std::exchange(line.pending, nullptr);
        --self.pending;
        std::string text = written(write);
        const Mark keptNow = self.added - self.lines.size();
        if (message < keptNow) continue;
        Line& filled = self.lines[message - keptNow];
        filled.text = std::move(text);
        finish(self, filled);
    }
    // The revision moved as the lines were added, which the text has held since.
    trim(self);
}

std::size_t pendingLines() {
    return log().pending;
}

std::vector<std::string> messagesSince(Mark& mark) {
    writePending();
    const Log& self = log();
    const Mark firstKept = self.added - self.lines.size();
    std::vector<std::string> messages;
    for (auto line = self.lines.begin() + static_cast<std::ptrdiff_t>(std::max(mark, firstKept) - firstKept);
         line != self.lines.end(); ++line) {
        messages.emplace_back(line->text, 0, line->text.size() - 1);
    }
    mark = self.added;
    return messages;
}

std::string text() {
    writePending();
    const Log& self = log();
    std::string result;
    result.reserve(self.units);
    for (const Line& line : self.lines) {
        const bool cut = self.excess > 0 && &line == &self.lines.front();
        result += cut ? text::substr(line.text, self.excess) : line.text;
    }
    return result;
}

std::uint64_t revision() {
    return log().revision;
}

void clear() {
    dropLines(log());
    addMsg(" ");
}

void addSeparator() {
    addMsg(std::string(SEPARATOR_LENGTH, '='));
}

bool keepsLongLines() {
    return log().debugOutput || log().maxLength >= TEST_SERVER_MAX_LENGTH;
}

std::size_t msgMaxLength() {
    return log().maxLength;
}

void setMsgMaxLength(std::size_t length) {
    log().maxLength = length;
}

const std::string& caption() {
    return log().caption;
}

void setCaption(std::string_view name) {
    log().caption = name;
}

void setDebugOutput(std::FILE* stream) {
    log().debugOutput = stream;
}

void setConsole(LogConsole* console) {
    log().console = console;
}

bool isShow() {
    return log().console && log().console->isShow();
}

void show() {
    if (log().console && !isShow()) log().console->show();
}

void hide() {
    if (isShow()) log().console->hide();
}

void startFpsCount() {
    if (log().console) log().console->startFpsCount();
}

void stopFpsCount() {
    if (log().console) log().console->stopFpsCount();
}

void reset() {
    dropLines(log());
    log().maxLength = DEFAULT_MAX_LENGTH;
}

} // namespace qm::Logger
