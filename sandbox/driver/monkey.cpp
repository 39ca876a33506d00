#include "sandbox/driver/monkey.hpp"

#include "sandbox/driver/screen.hpp"

#include <random>

namespace qm::sandbox {

namespace {

constexpr std::string_view WORDS[]{"7", "0", "99999999999", "-1", "Rowan", "Привет", "<b>a & b</b>", "\"{0}\\", " "};

class Monkey {
public:
    Monkey(Driver& driver, std::uint32_t seed) : _driver(driver), _dice(seed) {}

    /// Tells what it did.
    std::string act() {
        if (window().takesText() && below(2) == 0) return type();
        const std::size_t roll = below(100);
        if (roll < 76) return tap();
        if (roll < 86) return drag();
        if (roll < 92) return back();
        if (roll < 95) return wheel();
        if (roll < 97) return pinch();
        _driver.advance(std::chrono::seconds(1 + below(10)));
        return "advance";
    }

private:
    /// The standard distributions differ between libraries; the engine does not.
    std::size_t below(std::size_t count) { return _dice() % count; }

    Point anywhere() {
        const PixelSize size = window().screenSize();
        return {below(size.width), below(size.height)};
    }

    Point aim() {
        std::vector<Screen::Sight> listening = Screen::sights();
        std::erase_if(listening, [](const Screen::Sight& sight) {
            return !sight.object->hasListeners(Events::TOUCH) && !sight.object->hasListeners(Events::CLICK);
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

    std::string type() {
        const std::string word(WORDS[below(std::size(WORDS))]);
        _driver.type(word);
        return "type " + word;
    }

    Driver& _driver;
    std::mt19937 _dice;
};

} // namespace

MonkeyReport monkey(Driver& driver, int inputs, std::uint32_t seed) {
    MonkeyReport report;
    Monkey player(driver, seed);
    for (int input = 1; input <= inputs; ++input) {
        const auto before = driver.panels();
        const std::string action = player.act();
        for (const auto& fault : driver.takeFaults()) {
            report.faults.push_back(
                fmt::format("{} (input {}, {}, under {})", fault, input, action, before.empty() ? "" : before.back()));
        }
        for (const auto& panel : driver.panels()) report.panels.insert(panel);
    }
    return report;
}

} // namespace qm::sandbox
