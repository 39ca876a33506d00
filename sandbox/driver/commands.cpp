/*
 * Turns one line of text into calls on a Driver and a Json answer. runCommand splits the line at
 * its first space and looks the first word up in two tables of handlers: actions, after which the
 * open panels are read and returned, and questions, whose own result is returned under the
 * command's name. The handlers share small parsers that throw DriverError on malformed arguments,
 * so a bad number or command string stops the command before the driver or its server is asked to
 * do anything with it.
 */
#include "sandbox/driver/commands.hpp"

#include "game/core/panel_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/random.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/driver/screen.hpp"

namespace qm::sandbox {

namespace {

using Argument = const std::string&;

/// Empty unless the text is exactly that many numbers.
std::vector<double> tryNumbers(std::string_view argument, std::size_t count) {
    // Empty words are skipped, so repeated spaces between numbers do no harm. One value that is
    // NaN or infinite voids the whole list, as does a wrong count.
    std::vector<double> values;
    for (const auto& word : text::split(argument, " ")) {
        if (!word.empty()) values.push_back(parseNumber(word));
    }
    const bool valid = values.size() == count && std::ranges::all_of(values, [](double v) { return std::isfinite(v); });
    return valid ? values : std::vector<double>();
}

std::vector<double> numbers(std::string_view argument, std::size_t count) {
    auto values = tryNumbers(argument, count);
    // An empty list can stand for failure only because callers ask for at least one number; a
    // count of 0 would always throw.
    if (values.empty()) throw DriverError(fmt::format("expected {} number(s), not \"{}\"", count, argument));
    return values;
}

double number(std::string_view argument) {
    return numbers(argument, 1)[0];
}

/// Two numbers are a point, unless a text on the screen reads so: sums are written "5 000".
std::optional<Point> pointOf(Argument target) {
    // Takes "120 45" as the point (120, 45). The screen is searched only when the target parses as
    // two numbers. If the text found there, once trimmed, equals the whole target, the result is
    // empty and the caller passes the target on as text. So "5 000" is the point (5, 0) only while
    // no such text is found.
    const auto at = tryNumbers(target, 2);
    const auto shown = at.empty() ? std::nullopt : Screen::findText(target);
    const bool readsSo = shown && text::trim(shown->text) == target;
    return at.empty() || readsSo ? std::nullopt : std::optional(Point(at[0], at[1]));
}

void tap(Driver& driver, Argument target) {
    const auto at = pointOf(target);
    at ? driver.tap(*at) : driver.tap(target);
}

void doubleTap(Driver& driver, Argument target) {
    const auto at = pointOf(target);
    at ? driver.doubleTap(*at) : driver.doubleTap(target);
}

void drag(Driver& driver, Argument way) {
    // "10 20 30 40" passes the points (10, 20) and (30, 40), in that order.
    const auto at = numbers(way, 4);
    driver.drag({at[0], at[1]}, {at[2], at[3]});
}

void open(Driver& driver, Argument panel) {
    PanelManager::openByName(panel);
    driver.wait(panel);
}

/// A single command string, which the sandbox knows as it stands.
std::string commandString(std::string_view argument) {
    // Anything with a space in it is refused whole, so extra words after a command string raise an
    // error instead of being dropped.
    if (argument.empty() || argument.find(' ') != std::string_view::npos) {
        throw DriverError(fmt::format("expected one command string, not \"{}\"", argument));
    }
    return std::string(argument);
}

/// "COMMAND [CODE]": the next request of that command string is refused, by default with the sandbox's own code.
void refuse(Driver& driver, Argument argument) {
    // With "NAME 7", the text from the space on is trimmed to "7" and becomes the code. Without a
    // space the mishap keeps its default code, and substr(0, npos) below yields the whole
    // argument. The code is parsed before the server is touched, so a malformed one leaves no
    // mishap behind.
    const auto end = argument.find(' ');
    Mishap mishap{Mishap::REFUSE};
    if (end != std::string::npos) mishap.code = toInt(number(text::trim(argument.substr(end))));
    driver.server().disturb(commandString(argument.substr(0, end)), mishap);
}

void disturb(Driver& driver, Argument argument, Mishap::Kind kind) {
    driver.server().disturb(commandString(argument), {kind});
}

/// These answer with the open panels.
constexpr std::pair<std::string_view, void (*)(Driver&, Argument)> ACTIONS[]{
    {"tap", tap},
    {"doubletap", doubleTap},
    {"drag", drag},
    {"hover",
     [](Driver& driver, Argument at) {
         const auto point = numbers(at, 2);
         driver.hover({point[0], point[1]});
     }},
    {"open", open},
    {"pinch", [](Driver& driver, Argument factor) { driver.pinch(number(factor)); }},
    {"wheel", [](Driver& driver, Argument notches) { driver.wheel(toInt(number(notches))); }},
    {"scroll", [](Driver& driver, Argument target) { driver.scrollTo(target); }},
    {"type", [](Driver& driver, Argument text) { driver.type(text); }},
    {"key", [](Driver& driver, Argument name) { driver.key(name); }},
    {"wait", [](Driver& driver, Argument panel) { driver.wait(panel); }},
    {"advance", [](Driver& driver, Argument time) { driver.advance(Milliseconds(toInt64(number(time) * 1000))); }},
    {"push", [](Driver& driver, Argument json) { driver.push(Json::parse(json)); }},
    {"panels", [](Driver&, Argument) {}},
    {"refuse", refuse},
    {"hold", [](Driver& driver, Argument command) { disturb(driver, command, Mishap::HOLD); }},
    {"drop", [](Driver& driver, Argument command) { disturb(driver, command, Mishap::DROP); }},
    {"release",
     [](Driver& driver, Argument command) {
         driver.server().release(commandString(command));
         // Settling comes before runCommand reads the panels for the answer.
         driver.settle();
     }},
};

Json texts(Driver&, Argument) {
    Json list = Json::array();
    for (const auto& found : Screen::texts()) {
        // Each text becomes a flat array of text, x, y, width and height. The four measures are
        // rounded separately, so x plus width may differ by one from the rounded right edge.
        const Rect& area = found.area;
        list.push(Json::array(
            {found.text, roundToInt(area.x), roundToInt(area.y), roundToInt(area.width), roundToInt(area.height)}));
    }
    return list;
}

Json shot(Driver& driver, Argument file) {
    driver.shot(file);
    return file;
}

Json stats(Driver& driver, Argument) {
    const DriverStats figures = driver.stats();
    return Json::object({{"framesDrawn", figures.framesDrawn},
                         {"drawCalls", figures.drawCalls},
                         {"displayObjects", figures.displayObjects},
                         {"listeners", figures.listeners},
                         {"textureBytes", figures.textureBytes},
                         {"damagedPixels", figures.damagedPixels},
                         {"windowPixels", figures.windowPixels}});
}

Json runMonkey(Driver& driver, Argument inputs) {
    // The last argument is drawn afresh on each call, so repeating the same command can give a
    // different run.
    const auto report = monkey(driver, toInt(number(inputs)), Random::below(std::numeric_limits<int>::max()));
    return Json::object({{"faults", Json::arrayOf(report.faults)}, {"panels", Json::arrayOf(report.panels)}});
}

/// "page answer ok|cancel|fail" for the next box, "page event NAME JSON", and "page calls": the boxes that the page
/// opened, what the network's page interface was asked, and the client's calls of the page.
Json page(Driver& driver, Argument argument) {
    ScriptPage* page = driver.page();
    // The page pointer is null when there is no web page, so this check must come before every
    // verb.
    if (!page) throw DriverError("the client runs in no web page: start the driver with --web");
    // Without a space, find gives npos and the verb is the whole argument, which leaves rest
    // empty.
    const std::string_view verb = std::string_view(argument).substr(0, argument.find(' '));
    const std::string rest(text::trim(std::string_view(argument).substr(verb.size())));
    if (verb == "answer") {
        if (rest != "ok" && rest != "cancel" && rest != "fail")
            throw DriverError("a box is answered ok, cancel or fail");
        page->answerNextBox(rest);
        return Json::object();
    }
    if (verb == "event") {
        const auto space = rest.find(' ');
        // Only the first space separates name from data, so the JSON may contain spaces itself:
        // "NAME {"a": 1}" gives NAME and {"a": 1}. A name alone carries JSON null. Data that does
        // not parse throws before the event is raised.
        const auto data = Json::tryParse(space == std::string::npos ? "null" : rest.substr(space + 1));
        if (!data) throw DriverError("an event's data is JSON");
        page->raiseEvent(rest.substr(0, space), *data);
        driver.settle();
        return Json::object();
    }
    if (verb == "calls") {
        Json boxes = Json::array();
        for (const auto& box : page->boxes())
            boxes.push(Json::object({{"kind", box.kind}, {"arguments", box.arguments}}));
        return Json::object(
            {{"boxes", boxes}, {"page", page->evaluate("pageCalls")}, {"client", Json::arrayOf(page->calls())}});
    }
    throw DriverError("page takes answer, event or calls");
}

/// These answer under their own name.
constexpr std::pair<std::string_view, Json (*)(Driver&, Argument)> QUESTIONS[]{
    {"sent", [](Driver& driver, Argument) { return Json(driver.sent()); }},
    {"texts", texts},
    {"shot", shot},
    {"stats", stats},
    {"monkey", runMonkey},
    {"page", page},
};

} // namespace

Json runCommand(Driver& driver, std::string_view line) {
    // The name must start the line: a leading space gives an empty name, which matches no command.
    // The argument is trimmed at both ends and copied into a string that outlives the handler's
    // call, since handlers take it by reference.
    const std::string_view name = line.substr(0, line.find(' '));
    const std::string argument(text::trim(line.substr(name.size())));
    for (const auto& [known, action] : ACTIONS) {
        if (known != name) continue;
        action(driver, argument);
        // The panels are read after the action has returned, so they show its effect. An action
        // that throws gives no answer at all.
        return Json::object({{"panels", Json::arrayOf(driver.panels())}});
    }
    for (const auto& [known, question] : QUESTIONS) {
        if (known == name) return Json::object({{std::string(name), question(driver, argument)}});
    }
    throw DriverError(fmt::format("there is no command \"{}\"", name));
}

} // namespace qm::sandbox
