#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// The log's window with its statistics.
class LogConsole {
public:
    virtual bool isShow() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void startFpsCount() = 0;
    virtual void stopFpsCount() = 0;

protected:
    ~LogConsole() = default;
};

/// The client's log: free text in memory, kept across restarts and never stored or sent.
namespace Logger {

inline constexpr std::size_t DEFAULT_MAX_LENGTH = 300'000;
inline constexpr std::size_t TEST_SERVER_MAX_LENGTH = 9'000'000;

/// Adds a line, and writes it to the debug output too.
void addMsg(std::string_view msg);
/// The same, taking the text rather than copying it: for a long line made for the log alone.
void addLine(std::string msg);
/// Adds a line whose text `write` makes only when the log is next read or `writePending` is called: for a long line
/// that is dear to make, which need not be made in the middle of the work that it tells of. It keeps its place before
/// the lines added after it. With a debug output it is made at once.
void addLater(std::function<std::string()> write);
/// Makes the text of the lines that wait for it, oldest first.
void writePending();
/// How many lines wait for their text.
std::size_t pendingLines();

/// Whether a long line is wanted whole: with a debug output, or in a log as long as a test server's. Otherwise a
/// writer may cut what it would log beyond `LONG_LINE` bytes, such as a large message of the server.
bool keepsLongLines();
inline constexpr std::size_t LONG_LINE = 4'000;

/// The newest `msgMaxLength` 16-bit units of the log; the first line may be cut.
std::string text();

/// A reader's place in the log: how many messages had been added when it last read.
using Mark = std::uint64_t;

/// The messages added since `mark` that the log still holds, each whole and without its line break, oldest first; moves
/// `mark` past them. Unlike a place in `text`, a mark stays true while the oldest lines leave a full log.
std::vector<std::string> messagesSince(Mark& mark);

/// Changes whenever the text does. The console compares it once a frame, and so redraws at most that often.
std::uint64_t revision();

/// Leaves one line of a single blank.
void clear();
void addSeparator();

std::size_t msgMaxLength();

/// A lower limit takes effect with the next message.
void setMsgMaxLength(std::size_t length);

/// The first line of the console's statistics.
const std::string& caption();
void setCaption(std::string_view name);

/// Where each message is also written at once; null, as at first, for nowhere.
void setDebugOutput(std::FILE* stream);

/// `console` must stay alive until it is replaced; null removes it. Without one the five calls below do nothing.
void setConsole(LogConsole* console);

bool isShow();
void show();
void hide();
void startFpsCount();
void stopFpsCount();

/// Empties the log and restores its limit, for tests.
void reset();

} // namespace Logger

} // namespace qm
