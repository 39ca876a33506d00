/*
 * Runs a text console: a growing log with a help column beside it, and an input line that follows
 * below. keyDown() sends the arrows to complete(), which cycles through command names, and Enter
 * to runLine(), which echoes the line and carries it out. Output goes through printLine(), which
 * lays everything out again.
 */
#include "view/dialogs/console/console_dialog.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/build_number.hpp"
#include "game/core/events/console.hpp"
#include "game/core/string_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "view/dialogs/console/console_commands.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 5;
constexpr int INPUT_X = 15;
constexpr int INPUT_WIDTH = 700;
constexpr int HELP_X = 170;

} // namespace

void ConsoleDialog::open() {
    Dialog::open();
    setAllowExitEsc(false);

    VectorStyle style{.face = "Tahoma", .size = 12, .color = WHITE};
    // Made before autoSize is set, as the input gets a fixed size below; the three texts grow with
    // their content, and arrange() relies on their heights.
    _input = add<TextInput>(style);
    style.autoSize = AutoSize::BOTH;
    _log = add<VectorText>("", style);
    _helpColumn = add<VectorText>("", style);
    _prompt = add<VectorText>(">", style);
    for (const auto& text : {_log, _helpColumn, _prompt}) text->setTouchable(false);
    _input->setSize(INPUT_WIDTH, _prompt->height());
    _input->setFocus();

    // Printing has to wait until all four parts exist, because printLine() ends in arrange(),
    // which moves each of them.
    printLine("lid - " + UserProxy::loginId());
    printLine("uid - " + std::to_string(UserProxy::userId()));
    printLine("Ver. " + StringUtils::toText(BuildNumber::getVersion()));
    printLine("close - close console");
    printLine("print - list command");
    listen(ManagerStream::CONSOLE_ACTION_CONSOLE_SUCCESS, [this] { printLine("succes"); });
    listen(ManagerStream::CONSOLE_ACTION_CONSOLE_FAIL, [this] { printLine("cmd fail"); });
}

void ConsoleDialog::updatePosition(int width, int height) {
    drawBackground(width, height, 0.6);
    arrange();
}

void ConsoleDialog::printLine(std::string_view line, std::string_view help) {
    // The log alone decides on the break for both columns, so they keep the same number of lines
    // and a help text stays level with its command, even after lines without help.
    const std::string lineBreak = _log->text().empty() ? "" : "\n";
    _log->setText(_log->text() + lineBreak + std::string(line));
    _helpColumn->setText(_helpColumn->text() + lineBreak + std::string(help));
    arrange();
}

// With a panel 600 high, a prompt of 16 and a log of 700, the top is 600 - 5 - 16 - 700 = -121; a
// log of 100 stays at 0.
void ConsoleDialog::arrange() {
    // A log that outgrows the screen leaves it at the top, so that the input stays in view.
    const double top = std::min(0.0, panelHeight() - MARGIN - _prompt->height() - _log->height());
    _log->setPosition(MARGIN, top);
    _helpColumn->setPosition(HELP_X, top);
    _prompt->setPosition(MARGIN, _log->bottom() + 2);
    _input->setPosition(INPUT_X, _prompt->y());
}

void ConsoleDialog::keyDown(int keyCode) {
    // Returns before the list is cleared, so repeated arrows keep cycling; any other key ends the
    // cycle, and the next arrow collects names afresh from the text.
    if (keyCode == Key::UP || keyCode == Key::DOWN) return complete(keyCode == Key::UP ? 1 : -1);
    _completions.clear();
    if (keyCode == Key::ENTER) runLine();
    if (keyCode == Key::ESCAPE) closeThisInstance();
}

// The first press shows the first match whichever arrow it was, and an empty input matches every
// listed name. Adding `count` keeps the index from going negative: of 3 names, -1 from 0 gives (0
// - 1 + 3) % 3 = 2.
void ConsoleDialog::complete(int step) {
    if (_completions.empty()) {
        for (const auto& command : ConsoleCommand::listedOn(AppSettings::typeServer)) {
            if (command.name.starts_with(_input->text())) _completions.emplace_back(command.name);
        }
        // The typed text stands in when nothing matches, so the index below always has an entry.
        if (_completions.empty()) _completions.push_back(_input->text());
        _completion = 0;
    } else {
        const int count = static_cast<int>(_completions.size());
        _completion = (_completion + step + count) % count;
    }
    _input->setText(_completions[_completion] + " ");
}

void ConsoleDialog::runLine() {
    const auto line = ConsoleLine::parse(_input->text());
    _input->setText({});
    printLine("cmd - " + line.command);

    // CLOSE and PRINT must be caught before the last branch, as their `run` is null.
    const auto* command = ConsoleCommand::find(line.command);
    if (!command) {
        printLine("error cmd");
    } else if (command->name == ConsoleCommand::CLOSE) {
        closeThisInstance();
    } else if (command->name == ConsoleCommand::PRINT) {
        for (const auto& listed : ConsoleCommand::listedOn(AppSettings::typeServer)) {
            printLine("    -  " + std::string(listed.name), listed.help);
        }
    } else if (command->access != ConsoleCommand::DEVELOPMENT_ONLY ||
               AppSettings::typeServer == AppSettings::SERVER_TYPE_DEVELOPMENT) {
        command->run(line);
    }
}

} // namespace qm
