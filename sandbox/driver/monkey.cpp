#include "sandbox/driver/monkey.hpp"

#include "game/core/panels/system.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"

#include <random>

namespace qm::sandbox {

namespace {

/// However long a request is held, its wait dialog must be gone this long after the answer; a reply's by its deadline,
/// a scene's when it is built.
constexpr auto LONGEST_WAIT = 60s;

/// A client that shows no panel and sends nothing for this many inputs in a row has left the game: a start that stopped
/// on its way to the city, or a restart that never began one. A start, even a slow one, takes a few dozen.
constexpr int LONGEST_ABSENCE = 200;

constexpr std::string_view WORDS[]{"7", "0", "99999999999", "-1", "Rowan", "Привет", "<b>a & b</b>", "\"{0}\\", " "};

class Monkey {
public:
    Monkey(Driver& driver, std::uint32_t seed) : _driver(driver), _dice(seed) {}

    /// Tells what it did.
    std::string act() {
        if (window().takesText() && below(2) == 0) return type();
        const std::size_t roll = below(200);
        if (roll < 148) return tap();
        if (roll < 168) return drag();
        if (roll < 180) return back();
        if (roll < 186) return wheel();
        if (roll < 190) return pinch();
        if (roll < 195) {
            _driver.advance(std::chrono::seconds(1 + below(10)));
            return "advance";
        }
        if (roll < 197) return sleep();
        return mishap();
    }

    /// Answers what the server holds once its time has come.
    void release(int input) {
        if (_releaseAt && input >= *_releaseAt) {
            _driver.server().release();
            _releaseAt.reset();
        }
    }

    bool holds() const { return _releaseAt.has_value(); }

private:
    /// The standard distributions differ between libraries; the engine does not.
    std::size_t below(std::size_t count) { return _dice() % count; }

    Point anywhere() {
        const PixelSize size = window().screenSize();
        return {below(size.width), below(size.height)};
    }

    Point aim() {
        std::vector<Screen::Sight> listening = Screen::sights([](const DisplayObject& object) {
            return object.hasListeners(Events::TOUCH) || object.hasListeners(Events::CLICK);
        });
        while (!listening.empty()) {
            const auto pick = listening.begin() + std::ptrdiff_t(below(listening.size()));
            if (const auto point = Screen::pressPoint(*pick)) return *point;
            listening.erase(pick);
        }
        return anywhere();
    }

    std::string tap() {
        const Point point = below(10) == 0 ? anywhere() : aim();
        _driver.tap(point);
        return fmt::format("tap {:.0f} {:.0f}", point.x, point.y);
    }

    std::string drag() {
        const Point from = aim();
        const Point to = anywhere();
        _driver.drag(from, to);
        return fmt::format("drag {:.0f} {:.0f} {} {}", from.x, from.y, to.x, to.y);
    }

    std::string back() {
        _driver.key("escape");
        return "key escape";
    }

    std::string wheel() {
        const int notches = int(below(7)) - 3;
        _driver.wheel(notches, anywhere());
        return fmt::format("wheel {}", notches);
    }

    std::string pinch() {
        const double factor = below(2) == 0 ? 0.6 : 1.6;
        _driver.pinch(factor);
        return fmt::format("pinch {}", factor);
    }

    /// The device sleeps from a minute to a day.
    std::string sleep() {
        const auto minutes = std::chrono::minutes(1 + below(24 * 60));
        _driver.sleep(minutes);
        return fmt::format("sleep {} min", minutes.count());
    }

    /// The next request is refused, held for a few inputs, never answered, or its connection is closed.
    std::string mishap() {
        constexpr Mishap::Kind KINDS[]{Mishap::REFUSE, Mishap::HOLD, Mishap::DROP, Mishap::HANG_UP};
        constexpr int CODES[]{1090, 1, 404, 987654};
        const Mishap::Kind kind = KINDS[below(std::size(KINDS))];
        _driver.server().disturb(std::string(SandboxServer::ANY_REQUEST),
                                 {.kind = kind, .code = CODES[below(std::size(CODES))]});
        if (kind == Mishap::HOLD) _holdFor = 1 + int(below(5));
        switch (kind) {
        case Mishap::REFUSE: return "refuse the next request";
        case Mishap::HOLD: return "hold the next request";
        case Mishap::DROP: return "drop the next request";
        default: return "hang up at the next request";
        }
    }

public:
    /// Counts the inputs for which a request is held from the one that arms it.
    void startHolding(int input) {
        if (_holdFor) _releaseAt = input + std::exchange(_holdFor, 0);
    }

private:
    std::string type() {
        const std::string word(WORDS[below(std::size(WORDS))]);
        _driver.type(word);
        return "type " + word;
    }

    Driver& _driver;
    std::mt19937 _dice;
    int _holdFor = 0;
    std::optional<int> _releaseAt;
};

std::string describe(const WaitSeen& wait, int input, const std::string& action) {
    return fmt::format("{} ms to input {} ({}), waiting on {}, {}",
                       std::chrono::duration_cast<Milliseconds>(wait.length).count(), input, action,
                       wait.requests.empty() ? "no request" : text::join(wait.requests, ", "),
                       !wait.closed   ? "still open"
                       : wait.expired ? "closed on its deadline"
                                      : "closed before it");
}

bool isWaiting(const Driver& driver) {
    return driver.isOpen(Panels::WAIT_RESPONSE_DIALOG) || driver.isOpen(Panels::CITY_WAIT_RESPONSE_DIALOG);
}

} // namespace

MonkeyReport monkey(Driver& driver, int inputs, std::uint32_t seed, const std::function<void(int input)>& afterInput) {
    MonkeyReport report;
    Monkey player(driver, seed);
    driver.takeLongestWait();
    // Since when the client has shown no panel and sent nothing, and the input that began it.
    struct Absence {
        int since = 0;
        std::string after;
    };
    std::optional<Absence> absent;
    std::uint64_t received = driver.server().commandsReceived();
    for (int input = 1; input <= inputs; ++input) {
        const auto before = driver.panels();
        const std::string action = player.act();
        player.startHolding(input);
        player.release(input);
        if (!player.holds() && isWaiting(driver)) {
            try {
                driver.waitUntil(
                    "the wait dialog to close", [&] { return !isWaiting(driver); }, LONGEST_WAIT);
            } catch (const DriverError& error) {
                report.faults.push_back(fmt::format("{} (input {}, {})", error.what(), input, action));
                break;
            }
        }
        for (const auto& fault : driver.takeFaults()) {
            report.faults.push_back(
                fmt::format("{} (input {}, {}, under {})", fault, input, action, before.empty() ? "" : before.back()));
        }
        for (const auto& panel : driver.panels()) report.panels.insert(panel);
        const WaitSeen waited = driver.takeLongestWaitSeen();
        if (waited.metMishap()) {
            report.waitsOnMishaps += waited.closed ? 1 : 0;
        } else if (waited.length > report.longestWait) {
            report.longestWait = waited.length;
            report.longestWaitCause = describe(waited, input, action);
        }
        // One that its deadline ended with nothing lost on the way: the server left a request unanswered, or the
        // client waited for one that it never sent or whose reply it missed.
        if (waited.length > WaitDialogData::DEADLINE || (waited.expired && !waited.metMishap())) {
            report.faults.push_back("a wait dialog stayed " + describe(waited, input, action));
        }
        if (afterInput) afterInput(input);
        if (!driver.panels().empty() || driver.server().commandsReceived() != received) {
            absent.reset();
        } else if (!absent) {
            absent = Absence{input, action};
        } else if (input - absent->since >= LONGEST_ABSENCE) {
            report.faults.push_back(fmt::format("the client has left the game: no panel and no request for {} inputs, "
                                                "since input {} ({}); it shows: {}",
                                                LONGEST_ABSENCE, absent->since, absent->after,
                                                text::join(driver.texts(), " | ")));
            break;
        }
        received = driver.server().commandsReceived();
    }
    // A mishap that it armed last, or a request that it still holds, is not to meet whoever plays next.
    driver.server().release();
    driver.settle();
    return report;
}

} // namespace qm::sandbox
