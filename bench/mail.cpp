// The chat, a private conversation and the mail dialog on the release client, beside a frame of the city in the same
// run. Fails unless the chat with 300 lines in each channel opens within ten of the city's frames, a frame of it or of
// a wall of 300 balloons standing costs no more than one of the city's, a ruler's new line is appended, laid out and
// scrolled to within one, and deleting a thousand letters at once takes no more than five.

#include "game/core/panels/mail.hpp"
#include "bench/frame_clock.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/panel_manager.hpp"
#include "game/model/mail.hpp"
#include "game/model/user_proxy.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/turn.hpp"
#include "view/dialogs/chat/chat_dialog.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, LINES = 300, NEW_LINES = 40, LETTERS = 1000;
constexpr double OPENING_FRAMES = 10, STEADY_FRAMES = 1, NEW_LINE_FRAMES = 1, DELETING_FRAMES = 5;
constexpr int RULER = 1002;

/// The frames that it takes until `done`, in ms all told: the work and the drawing of each, the waits between them
/// aside.
double framesUntil(std::string_view what, const std::function<bool()>& done, int most = 600) {
    double spent = 0;
    for (int frame = 0; frame < most && !done(); ++frame) spent += bench::runFrames(1).whole;
    if (!done()) throw std::runtime_error(fmt::format("{} did not happen", what));
    return spent;
}

/// Every frame is drawn: what is nudged moves by a pixel each time.
bench::Frames steadyFrames(Sprite& nudged) {
    return bench::runFrames(FRAMES, [&](int frame) { nudged.setX(nudged.x() + (frame % 2 ? 1 : -1)); });
}

Json chatLine(int channel, int number) {
    const Json line = Json::object({{"t", channel},
                                    {"m", fmt::format("Line {} of the moor, with some words to wrap about it", number)},
                                    {"u", RULER + number % 7},
                                    {"f", "Osric"},
                                    {"l", "of the Fen"},
                                    {"x", 12},
                                    {"y", -7}});
    return Json::object({{"e", "usr.cht"}, {"m", line.dump()}});
}

Sprite& topPanel(std::string_view name) {
    const auto panels = PanelManager::getPanel(name);
    auto* panel = panels.empty() ? nullptr : dynamic_cast<Sprite*>(panels.back());
    if (!panel) throw std::runtime_error(fmt::format("{} did not open", name));
    return *panel;
}

bool measureChat(sandbox::Driver& driver, double city) {
    for (int number = 0; number < LINES; ++number) {
        driver.push(chatLine(0, number));
        driver.push(chatLine(2, number));
    }
    driver.settle();
    const auto start = bench::RealClock::now();
    PanelManager::open(Panels::CHAT_DIALOG);
    const auto shownLines = [] {
        const auto panels = PanelManager::getPanel("chatDialog");
        auto* dialog = panels.empty() ? nullptr : dynamic_cast<ChatDialog*>(panels.back());
        auto* tab = dialog ? dynamic_cast<ChatTab*>(dialog->currentPage()) : nullptr;
        return tab ? tab->lineCount() : 0;
    };
    const std::size_t before = shownLines();
    fmt::print(
        "{} lines of the world in the history\n",
        std::ranges::count_if(UserProxy::iPhoneChatMessages(), [](const auto& line) { return line->type == 0; }));
    framesUntil("the chat's opening", [&] { return shownLines() >= std::size_t(LINES); });
    const double opening = bench::millisecondsSince(start);
    driver.settle();

    Sprite& chat = topPanel("chatDialog");
    const auto steady = steadyFrames(chat);
    std::vector<double> appended;
    for (int number = 0; number < NEW_LINES; ++number) {
        // From its announcement by the mail manager, as the line arrives: the strip's history and the tab take it.
        const Json line = chatLine(0, LINES + number);
        const auto info = model::ChatMessageInfo::parse(line["m"].text());
        appended.push_back(bench::runFrames(1, [&](int) { dispatch(ManagerStream::ADD_CHAT_MESSAGE, info); }).whole);
    }
    const double newLine = bench::median(appended);
    fmt::print("the chat with {} lines a channel ({} before it opened): opens in {:.1f} ms, a frame {:.2f} ms "
               "({:.3f} own), a new line's frames {:.2f} ms; the city's frame {:.2f} ms\n",
               LINES, before, opening, steady.whole, steady.own, newLine, city);
    driver.key("back");
    const bool opens = bench::atMost("mail", "opening the chat of 300 lines a channel, in city frames", opening / city,
                                     OPENING_FRAMES);
    const bool stands =
        bench::atMost("mail", "a frame of that chat, in city frames", steady.whole / city, STEADY_FRAMES);
    return bench::atMost("mail", "a ruler's new line, appended and scrolled to, in city frames", newLine / city,
                         NEW_LINE_FRAMES) &&
           opens && stands;
}

bool measureWall(sandbox::Driver& driver, double city) {
    driver.change([](sandbox::Turn& turn) {
        for (int number = 0; number < LINES; ++number) {
            const int from = number % 2 ? turn.player.id : RULER;
            const int to = number % 2 ? RULER : turn.player.id;
            sandbox::writePrivately(turn, from, to, fmt::format("Balloon {} with a few words in it", number));
        }
    });
    driver.settle();
    PanelManager::open(Panels::MAIL_PRIVATE_DIALOG, {.userId = RULER, .userData = {.firstName = "Osric"}});
    driver.wait("mailPrivateDialog");
    driver.advance(2s);
    const auto steady = steadyFrames(topPanel("mailPrivateDialog"));
    fmt::print("a wall of {} balloons: a frame {:.2f} ms ({:.3f} own); the city's frame {:.2f} ms\n", LINES,
               steady.whole, steady.own, city);
    driver.key("back");
    return bench::atMost("mail", "a frame of a wall of 300 balloons, in city frames", steady.whole / city,
                         STEADY_FRAMES);
}

bool measureDeleting(sandbox::Driver& driver, double city) {
    driver.change([](sandbox::Turn& turn) {
        for (int number = 0; number < LETTERS; ++number) {
            turn.player.letters.push_back(
                {turn.newKey().substr(1), turn.now() - number, fmt::format("Letter {}", number), "From the court"});
        }
    });
    driver.settle();
    driver.tap("#mailButton");
    driver.wait("mailDialog");
    driver.tap("System");
    driver.tap("Edit");
    driver.tap("Select all");
    // As the delete button would have it: the server's turn, its thousand notices, and the frames until the page
    // stands again.
    const auto start = bench::RealClock::now();
    driver.change([](sandbox::Turn& turn) { turn.player.letters.clear(); });
    // The letters' group alone: the veteran's reports stay in the mailbox.
    framesUntil("the deletion", [] {
        return std::ranges::none_of(UserProxy::listMails(),
                                    [](const auto& mail) { return mail->groupId == model::Mail::GROPE_SYSTEM; });
    });
    const double deleting = bench::millisecondsSince(start);
    driver.settle();
    fmt::print("deleting {} selected letters: {:.1f} ms, the server's turn with it; the city's frame {:.2f} ms\n",
               LETTERS, deleting, city);
    return bench::atMost("mail", "deleting 1,000 selected letters, in city frames", deleting / city, DELETING_FRAMES);
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    const double city = steadyFrames(*ViewManager::view()).whole;
    const bool chat = measureChat(driver, city);
    const bool wall = measureWall(driver, city);
    return measureDeleting(driver, city) && chat && wall;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
