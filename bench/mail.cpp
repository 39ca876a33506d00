// The chat, a private conversation and the mail dialog on the release client, beside a frame of the city in the same
// run. Fails unless the chat with 300 lines in each channel opens within ten of the city's frames, a frame of it or of
// a wall of 300 balloons standing costs no more than one of the city's (measured in turns with it of a few frames
// each), a ruler's new line is appended, laid out and scrolled to within one, a ban that takes back a ruler's 300 lines
// of the world and 300 of the help costs the main thread no more than one, and deleting a thousand letters at once
// takes no more than five. One message of a hundred thousand chat lines over the chat and the HUD's strip is handled
// within a second of CPU, and ten thousand show as they do one message a line. Each but the ban is judged by the
// process's CPU time, the software renderer's workers and the sandbox's turns included, which leaves out the waits of a
// loaded machine for a core; the real time is printed beside it. Last, one message of a hundred thousand conversations
// over the mail dialog is handled within a second of CPU, and leaves the counts that it would have left as a message
// for each; so too one message that marks a hundred thousand conversations read, and one of a hundred thousand lines of
// a conversation, off screen and on it; and ten thousand contacts and bookmarks with their page open, which end with
// the rows of one message each.

#include "game/core/panels/mail.hpp"
#include "bench/frame_clock.hpp"
#include "bench/quiet_rulers.hpp"
#include "bench/table.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/chat.hpp"
#include "game/core/events/server/mail.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/world.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/model/mail.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "platform/runtime/main_loop.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/conversations.hpp"
#include "sandbox/server/turn.hpp"
#include "view/dialogs/bookmark/bookmark_dialog.hpp"
#include "view/dialogs/chat/chat_dialog.hpp"
#include "view/dialogs/mail/base_mail_tab.hpp"
#include "view/dialogs/mail/mail_dialog.hpp"
#include "view/dialogs/private_wall/private_wall_dialog.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {
namespace {

constexpr int FRAMES = 120, LINES = 300, NEW_LINES = 40, LETTERS = 1000;
constexpr double OPENING_FRAMES = 10, STEADY_FRAMES = 1, NEW_LINE_FRAMES = 1, DELETING_FRAMES = 5, BAN_FRAMES = 1;
constexpr int RULER = 1002;
constexpr int MANY_MAILS = 100'000;
/// Sent one message a line, as a check of what shows: a hundred thousand such would take a minute.
constexpr int EACH_CHAT_LINES = 10'000;
constexpr double MANY_MAILS_MS = 1000;

using bench::Span;
using bench::Stopwatch;

/// Runs frames until `done`.
void framesUntil(std::string_view what, const std::function<bool()>& done, int most = 600) {
    for (int frame = 0; frame < most && !done(); ++frame) bench::runFrame();
    if (!done()) throw std::runtime_error(fmt::format("{} did not happen", what));
}

/// Every frame is drawn: what is nudged moves by a pixel each time.
bench::Frames steadyFrames(Sprite& nudged) {
    return bench::runFrames(FRAMES, [&](int frame) { nudged.setX(nudged.x() + (frame % 2 ? 1 : -1)); });
}

/// Frames of `top` standing over the city and of the city alone, in turns, each frame moving one of them by a pixel so
/// that every frame is drawn; judged by the process's CPU.
bench::FramesInTurns framesInTurn(Sprite& top) {
    Sprite& city = *ViewManager::view();
    const auto nudging = [](Sprite& nudged) {
        return [&nudged](int frame) { nudged.setX(nudged.x() + (frame % 2 ? 1 : -1)); };
    };
    const auto measured = bench::framesInTurns({}, &bench::Frames::cpu, {[&] { top.setVisible(true); }, nudging(top)},
                                               {[&] { top.setVisible(false); }, nudging(city)});
    top.setVisible(true);
    return measured;
}

/// A ruler's line, by default of one of seven rulers.
Json chatLine(int channel, int number, std::optional<int> from = {}) {
    const Json line = Json::object({{"t", channel},
                                    {"m", fmt::format("Line {} of the moor, with some words to wrap about it", number)},
                                    {"u", from.value_or(RULER + number % 7)},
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

bool measureChat(sandbox::Driver& driver, const bench::Frames& city) {
    for (int number = 0; number < LINES; ++number) {
        driver.push(chatLine(0, number));
        driver.push(chatLine(2, number));
    }
    driver.settle();
    const Stopwatch watch;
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
    const Span opening = watch.read();
    driver.settle();

    Sprite& chat = topPanel("chatDialog");
    const auto [steady, cityInTurn, steadyRatio, leastRatio, mostRatio] = framesInTurn(chat);
    driver.settle();
    std::vector<double> appendedCpu, appendedWhole;
    for (int number = 0; number < NEW_LINES; ++number) {
        // From its announcement by the mail manager, as the line arrives: the strip's history and the tab take it.
        const Json line = chatLine(0, LINES + number);
        const auto info = model::ChatMessageInfo::parse(line["m"].text());
        const auto frame = bench::runFrame([&] { dispatch(ManagerStream::ADD_CHAT_MESSAGE, info); });
        appendedCpu.push_back(frame.cpu);
        appendedWhole.push_back(frame.whole);
    }
    const double newLine = bench::median(appendedCpu);
    fmt::print(
        "the chat with {} lines a channel ({} before it opened): opens in {:.1f} ms of CPU ({:.1f} ms real), "
        "a frame {:.2f} ms of CPU ({:.2f} ms real, {:.3f} the client's own), a new line's frame {:.2f} ms of CPU "
        "({:.2f} ms real); the city's frame {:.2f} ms of CPU ({:.2f} ms real), in turns with the chat's {:.2f} ms "
        "({:.2f} ms real), the chat's to the city's {:.3f} to {:.3f} over the turns\n",
        LINES, before, opening.cpu, opening.whole, steady.cpu, steady.whole, steady.own, newLine,
        bench::median(appendedWhole), city.cpu, city.whole, cityInTurn.cpu, cityInTurn.whole, leastRatio, mostRatio);
    driver.key("back");
    const bool opens = bench::atMost("mail", "opening the chat of 300 lines a channel, in city frames",
                                     opening.cpu / city.cpu, OPENING_FRAMES);
    const bool stands = bench::atMost("mail", "a frame of that chat, in city frames", steadyRatio, STEADY_FRAMES);
    return bench::atMost("mail", "a ruler's new line, appended and scrolled to, in city frames",
                         newLine / cityInTurn.cpu, NEW_LINE_FRAMES) &&
           opens && stands;
}

/// A ruler banned from the chat with the whole world channel and the help channel his, while the chat and the HUD's
/// strip show them: the notice takes his lines out of both and adds the moderator's line. Judged by the main thread's
/// CPU over the notice and the frame after it, the median of five bans over channels filled anew: the process's CPU of
/// that frame is mostly the software renderer's workers drawing the chat anew, which on a loaded machine spin for tens
/// of times as long now and then.
bool measureBan(sandbox::Driver& driver, const bench::Frames& city) {
    constexpr int BANNED = RULER + 100, BANS = 5;
    std::vector<double> main, process;
    long left = 0;
    for (int round = 0; round < BANS; ++round) {
        for (int number = 0; number < LINES; ++number) {
            for (const int channel : {0, 1}) driver.push(chatLine(channel, number, BANNED));
        }
        driver.settle();
        PanelManager::open(Panels::CHAT_DIALOG);
        driver.wait("chatDialog");
        driver.settle();
        const Json notice = Json::object(
            {{"e", "usr.chb"},
             {"ban", Json::object({{"d", 3600}, {"fn", "Osric"}, {"ln", "the Banned"}, {"uid", BANNED}})}});
        const double thread = bench::threadMilliseconds();
        const Stopwatch watch;
        driver.push(notice);
        bench::runFrame();
        process.push_back(watch.read().cpu);
        main.push_back(bench::threadMilliseconds() - thread);
        left += std::ranges::count_if(UserProxy::iPhoneChatMessages(),
                                      [](const auto& line) { return line->userId == BANNED; });
        driver.key("back");
        driver.settle();
    }
    const double median = bench::median(main);
    fmt::print(
        "a ban notice over {} lines of the banned in the world and {} in the help, the chat and the strip open: "
        "{:.1f} ms of the main thread's CPU, the median of {} ({:.1f} to {:.1f}; the process's {:.1f} ms), {} of "
        "his lines left; the city's frame {:.2f} ms of CPU\n",
        LINES, LINES, median, BANS, *std::ranges::min_element(main), *std::ranges::max_element(main),
        bench::median(process), left, city.cpu);
    return bench::atMost("mail", "a ban notice over 600 lines of the banned, the main thread's, in city frames",
                         median / city.cpu, BAN_FRAMES) &&
           bench::atMost("mail", "lines of the banned that stayed", double(left), 0);
}

/// What the chat and the HUD's strip show: the lines of the tab on screen and the newest of them, the badges of the
/// tabs, and the lines of the strip.
std::vector<std::string> chatShown() {
    std::vector<std::string> shown;
    for (auto* panel : PanelManager::getPanel("chatDialog")) {
        auto* dialog = dynamic_cast<ChatDialog*>(panel);
        auto* tab = dialog ? dynamic_cast<ChatTab*>(dialog->currentPage()) : nullptr;
        if (!tab) continue;
        shown.push_back(fmt::format("{} lines", tab->lineCount()));
        for (const int amount : dialog->counterAmounts()) shown.push_back(fmt::format("badge {}", amount));
    }
    const std::function<void(const DisplayObject&)> strip = [&](const DisplayObject& object) {
        if (const auto* line = dynamic_cast<const MessageChatLittle*>(&object)) shown.push_back(line->line().text);
        if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : sprite->children()) strip(*child);
        }
    };
    for (auto* panel : PanelManager::getPanel("bottomPanel")) {
        if (const auto* bar = dynamic_cast<const DisplayObject*>(panel)) strip(*bar);
    }
    return shown;
}

/// A hostile server's message of a hundred thousand chat lines, the world's and the alliance's in turn, over the chat
/// on the world's tab and the HUD's strip: within a second of CPU; and ten thousand of them show as they do when they
/// come one message each. The dialog opens anew before each, so that the badge counts from nought.
bool measureManyChatLines(sandbox::Driver& driver) {
    const auto lines = [](int count) {
        std::vector<std::string> all;
        for (int number = 0; number < count; ++number) all.push_back(chatLine(number % 2 ? 2 : 0, number)["m"].text());
        return all;
    };
    const auto reopen = [&] {
        PanelManager::close(Panels::CHAT_DIALOG.name);
        bench::runFrame();
        PanelManager::open(Panels::CHAT_DIALOG);
        driver.wait("chatDialog");
        driver.settle();
    };
    const auto hear = [](const std::string& line) { dispatch(ServerStream::MAIL_PLUGIN_RESIEVED_CHAT_MESSAGE, line); };
    // Meanwhile the chat shows only these lines.
    bench::silenceRulers(driver);
    bool passed = true;
    std::vector<std::string> together;
    for (const int count : {EACH_CHAT_LINES, MANY_MAILS}) {
        const auto all = lines(count);
        reopen();
        const Stopwatch watch;
        for (const auto& line : all) hear(line);
        bench::runFrame();
        const Span oneMessage = watch.read();
        driver.settle();
        if (count == EACH_CHAT_LINES) together = chatShown();
        fmt::print("one message of {} chat lines, the chat and the strip open: {:.1f} ms of CPU ({:.1f} ms real)\n",
                   count, oneMessage.cpu, oneMessage.whole);
        passed = bench::atMost("mail", fmt::format("one message of {} chat lines, in ms of CPU", count), oneMessage.cpu,
                               MANY_MAILS_MS) &&
                 passed;
    }
    reopen();
    const Stopwatch byOne;
    for (const auto& line : lines(EACH_CHAT_LINES)) {
        hear(line);
        mainLoop().poll();
    }
    bench::runFrame();
    const Span oneByOne = byOne.read();
    driver.settle();
    const auto single = chatShown();
    fmt::print("{} chat lines one message each: {:.1f} ms of CPU ({:.1f} ms real); one message shows {}; one message "
               "each {}\n",
               EACH_CHAT_LINES, oneByOne.cpu, oneByOne.whole, fmt::join(together, " | "), fmt::join(single, " | "));
    PanelManager::close(Panels::CHAT_DIALOG.name);
    bench::runFrame();
    return bench::atMost("mail", "chat lines: what one message shows beside one message each",
                         together == single && !together.empty() ? 0 : 1, 0) &&
           passed;
}

bool measureWall(sandbox::Driver& driver, const bench::Frames& city) {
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
    const auto [steady, cityInTurn, steadyRatio, leastRatio, mostRatio] = framesInTurn(topPanel("mailPrivateDialog"));
    driver.settle();
    fmt::print("a wall of {} balloons: a frame {:.2f} ms of CPU ({:.2f} ms real, {:.3f} the client's own); the city's "
               "frame {:.2f} ms of CPU ({:.2f} ms real), in turns with the wall's {:.2f} ms ({:.2f} ms real), the "
               "wall's to the city's {:.3f} "
               "to {:.3f} over the turns\n",
               LINES, steady.cpu, steady.whole, steady.own, city.cpu, city.whole, cityInTurn.cpu, cityInTurn.whole,
               leastRatio, mostRatio);
    driver.key("back");
    return bench::atMost("mail", "a frame of a wall of 300 balloons, in city frames", steadyRatio, STEADY_FRAMES);
}

bool measureDeleting(sandbox::Driver& driver, const bench::Frames& city) {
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
    const Stopwatch watch;
    driver.change([](sandbox::Turn& turn) { turn.player.letters.clear(); });
    // The letters' group alone: the veteran's reports stay in the mailbox.
    framesUntil("the deletion", [] {
        return std::ranges::none_of(UserProxy::listMails(),
                                    [](const auto& mail) { return mail->groupId == model::Mail::GROPE_SYSTEM; });
    });
    const Span deleting = watch.read();
    driver.settle();
    fmt::print("deleting {} selected letters: {:.1f} ms of CPU ({:.1f} ms real), the server's turn with it; the city's "
               "frame {:.2f} ms of CPU\n",
               LETTERS, deleting.cpu, deleting.whole, city.cpu);
    return bench::atMost("mail", "deleting 1,000 selected letters, in city frames", deleting.cpu / city.cpu,
                         DELETING_FRAMES);
}

/// The HUD's and the mail dialog's counts, as they stand.
std::vector<int> shownCounts() {
    std::vector<int> counts;
    for (auto* panel : PanelManager::getPanel("bottomPanel")) {
        if (auto* bar = dynamic_cast<BottomBar*>(panel)) counts.push_back(bar->unreadShown());
    }
    for (auto* panel : PanelManager::getPanel("mailDialog")) {
        if (auto* dialog = dynamic_cast<MailDialog*>(panel)) {
            const auto amounts = dialog->counterAmounts();
            counts.insert(counts.end(), amounts.begin(), amounts.end());
        }
    }
    return counts;
}

/// A conversation's head of a ruler, unread but for every third, as the mail plugin decodes it.
PrivateMailHeaderDataObject conversationHead(int number) {
    auto partner = std::make_shared<UserDataObject>();
    partner->id = 5000 + number;
    partner->firstName = "Osric";
    partner->lastName = std::to_string(number);
    return {.user = std::move(partner),
            .key = fmt::format("c{}", number),
            .groupId = model::Mail::GROPE_PRIVATE,
            .type = model::Mail::TYPE_PRIVATE,
            .dateTime = 1'700'000'000 + number,
            .read = number % 3 == 0};
}

/// A hostile server's message of a hundred thousand conversations, with the mail dialog and the HUD open: it is handled
/// within a second of CPU, and the counts then stand as they do after the same heads came one message each. A frame
/// of so many records is more than the frame reader takes, so the message comes as the mail plugin hands it on.
bool measureManyMails(sandbox::Driver& driver) {
    driver.tap("#mailButton");
    driver.wait("mailDialog");
    driver.settle();
    MailDataPlugin message;
    message.mailHeaders = std::vector<PrivateMailHeaderDataObject>();
    for (int number = 0; number < MANY_MAILS; ++number) message.mailHeaders.push_back(conversationHead(number));

    const Stopwatch watch;
    dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_ADD, message);
    bench::runFrame();
    const Span oneMessage = watch.read();
    driver.settle();
    const auto together = shownCounts();

    // The same heads one message each, after the conversations have gone.
    driver.push(Json::object({{"e", "mal.rmg"}, {"gid", model::Mail::GROPE_PRIVATE}}));
    const Stopwatch byOne;
    for (const auto& head : message.mailHeaders) {
        MailDataPlugin single;
        single.mailHeaders = std::vector<PrivateMailHeaderDataObject>{head};
        dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_ADD, single);
    }
    bench::runFrame();
    const Span oneByOne = byOne.read();
    driver.settle();
    const auto single = shownCounts();
    fmt::print("one message of {} conversations, the mail dialog and the HUD open: {:.1f} ms of CPU ({:.1f} ms real); "
               "counts {} (HUD, battles, private, system); one message each: {:.1f} ms of CPU ({:.1f} ms real), "
               "counts {}\n",
               MANY_MAILS, oneMessage.cpu, oneMessage.whole, fmt::join(together, ", "), oneByOne.cpu, oneByOne.whole,
               fmt::join(single, ", "));
    driver.key("back");
    const bool same = bench::atMost("mail", "counts that differ from those of one message a head",
                                    together == single && together.size() == 4 ? 0 : 1, 0);
    return bench::atMost("mail", "one message of 100,000 conversations, in ms of CPU", oneMessage.cpu, MANY_MAILS_MS) &&
           same;
}

/// The mail dialog and the HUD, open from an empty box of conversations but the `count` heads of rulers from 5000 on,
/// none of them read.
void freshConversations(sandbox::Driver& driver, int count) {
    driver.push(Json::object({{"e", "mal.rmg"}, {"gid", model::Mail::GROPE_PRIVATE}}));
    MailDataPlugin heads;
    heads.mailHeaders = std::vector<PrivateMailHeaderDataObject>();
    for (int number = 0; number < count; ++number) {
        auto head = conversationHead(number);
        head.read = false;
        heads.mailHeaders.push_back(std::move(head));
    }
    dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_ADD, heads);
    bench::runFrame();
}

/// What one message of `records` costs over the mail dialog and the HUD, and what the counts then are, beside the same
/// records one message each after `reset`: within a second of CPU, and the same counts.
bool oneAgainstEach(sandbox::Driver& driver, std::string_view what, const std::function<void()>& reset,
                    const std::function<void(const MailDataPlugin&)>& send, const std::vector<MailDataObject>& records,
                    const std::function<std::vector<int>()>& shown = shownCounts) {
    reset();
    MailDataPlugin message;
    message.listMail = records;
    const Stopwatch watch;
    send(message);
    bench::runFrame();
    const Span oneMessage = watch.read();
    driver.settle();
    const auto together = shown();

    reset();
    const Stopwatch byOne;
    for (std::size_t number = 0; number < records.size(); ++number) {
        MailDataPlugin single;
        single.listMail = std::vector<MailDataObject>{records[number]};
        send(single);
        // What the messages ask of the server, a read request each while the conversation is on screen, is answered
        // now and then, so that the network comes to rest.
        if (number % 1000 == 999) driver.settle();
    }
    bench::runFrame();
    const Span oneByOne = byOne.read();
    driver.settle();
    const auto single = shown();
    fmt::print("one message of {} {}, the mail dialog and the HUD open: {:.1f} ms of CPU ({:.1f} ms real); shown {}; "
               "one message each: {:.1f} ms of CPU ({:.1f} ms real), shown {}\n",
               records.size(), what, oneMessage.cpu, oneMessage.whole, fmt::join(together, ", "), oneByOne.cpu,
               oneByOne.whole, fmt::join(single, ", "));
    const bool same = bench::atMost("mail", fmt::format("{}: what one message shows beside one message each", what),
                                    together == single ? 0 : 1, 0);
    return bench::atMost("mail", fmt::format("one message of {} {}, in ms of CPU", records.size(), what),
                         oneMessage.cpu, MANY_MAILS_MS) &&
           same;
}

/// A hostile server's message that marks a hundred thousand conversations read, the most of them named many times
/// over and a fifth of them unknown, over the box's five hundred unread.
bool measureManyMarks(sandbox::Driver& driver) {
    constexpr int HEADS = static_cast<int>(MailManager::MAX_CONVERSATIONS);
    driver.tap("#mailButton");
    driver.wait("mailDialog");
    std::vector<MailDataObject> marks;
    for (int number = 0; number < MANY_MAILS; ++number)
        marks.push_back(
            {.key = fmt::format("c{}", number % (HEADS + HEADS / 4)), .groupId = model::Mail::GROPE_PRIVATE});
    const bool fine = oneAgainstEach(
        driver, "conversations marked read", [&] { freshConversations(driver, HEADS); },
        [](const MailDataPlugin& message) { dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_UPDATE, message); }, marks);
    driver.key("back");
    return fine;
}

/// A hostile server's message of a hundred thousand lines of one conversation, read and loaded: first while it is not
/// on screen, over the mail dialog and the HUD, where its first received line makes it unread; then on screen above
/// them, where the lines are read at once and the wall shows the newest that the conversation keeps.
bool measureManyLines(sandbox::Driver& driver) {
    constexpr int PARTNER = 5000;
    driver.tap("#mailButton");
    driver.wait("mailDialog");
    std::vector<MailDataObject> lines;
    for (int number = 0; number < MANY_MAILS; ++number) {
        lines.push_back({.key = fmt::format("l{}", number),
                         .dateTime = 1'700'000'000 + number,
                         .text = fmt::format("Line {} of a long talk", number),
                         .direction = number % 5 == 0 ? model::Mail::DIRECTION_SENT : model::Mail::DIRECTION_RECIEVED});
    }
    const auto reset = [&] {
        freshConversations(driver, 3);
        MailDataPlugin read;
        read.listMail = std::vector<MailDataObject>{{.key = "c0", .groupId = model::Mail::GROPE_PRIVATE}};
        dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_UPDATE, read);
        MailDataPlugin loaded;
        loaded.mailKey = "c0";
        loaded.mailGroup = model::Mail::GROPE_PRIVATE;
        loaded.listMail = std::vector<MailDataObject>{{.key = "l-1", .text = "Hail", .direction = 2}};
        dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_LIST_ADD, loaded);
        bench::runFrame();
    };
    const auto send = [](MailDataPlugin message) {
        message.senderId = PARTNER;
        dispatch(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_INSERT, message);
    };
    const bool away = oneAgainstEach(driver, "lines of a conversation not on screen", reset, send, lines);

    // The wall above the mail dialog: the counts beneath it and the rows it shows, top first.
    const auto wallRows = [] {
        std::vector<int> shown = shownCounts();
        for (auto* panel : PanelManager::getPanel("mailPrivateDialog")) {
            auto* dialog = dynamic_cast<BaseDialogTab*>(panel);
            auto* tab = dialog ? dynamic_cast<PrivateWallTab*>(dialog->currentPage()) : nullptr;
            if (!tab || !tab->wall()) continue;
            const auto& rows = tab->wall()->rows();
            shown.push_back(static_cast<int>(rows.size()));
            if (!rows.empty()) shown.push_back(std::stoi(rows.front().key.substr(1)));
            if (!rows.empty()) shown.push_back(std::stoi(rows.back().key.substr(1)));
        }
        return shown;
    };
    const auto onScreen = [&] {
        PanelManager::close(Panels::MAIL_PRIVATE_DIALOG.name);
        bench::runFrame();
        reset();
        PanelManager::open(Panels::MAIL_PRIVATE_DIALOG, {.userId = PARTNER, .userData = {.firstName = "Osric"}});
        driver.wait("mailPrivateDialog");
        bench::runFrame();
    };
    const bool shown = oneAgainstEach(driver, "lines of the conversation on screen", onScreen, send, lines, wallRows);
    PanelManager::close(Panels::MAIL_PRIVATE_DIALOG.name);
    driver.key("back");
    return away && shown;
}

/// The rows of the page open on top: the contacts' page of the mail dialog, or the bookmarks.
int shownRows() {
    for (auto* panel : PanelManager::getPanel("bookmarkDialog")) {
        if (auto* dialog = dynamic_cast<BookmarkDialog*>(panel); dialog && dialog->view() && dialog->view()->list())
            return dialog->view()->list()->length();
    }
    for (auto* panel : PanelManager::getPanel("mailDialog")) {
        auto* dialog = dynamic_cast<BaseDialogTab*>(panel);
        if (auto* page = dialog ? dynamic_cast<BaseMailTab*>(dialog->currentPage()) : nullptr; page && page->list())
            return static_cast<int>(page->list()->itemsList().size());
    }
    return -1;
}

/// One message of `count` records of the command, the same hundred places named over and over, with the page open,
/// beside one message a record: within a second of CPU, and the same rows.
bool oneListAgainstEach(sandbox::Driver& driver, std::string_view what, std::string_view command,
                        std::string_view field, const std::function<Json(int)>& entry, int count) {
    Json all = Json::array();
    std::vector<Json> each;
    for (int number = 0; number < count; ++number) {
        all.push(entry(number));
        each.push_back(Json::object({{"e", std::string(command)}, {std::string(field), Json::array({entry(number)})}}));
    }
    const Stopwatch watch;
    driver.push(Json::object({{"e", std::string(command)}, {std::string(field), all}}));
    bench::runFrame();
    const Span oneMessage = watch.read();
    const int together = shownRows();
    const Stopwatch byOne;
    for (const auto& message : each) driver.push(message);
    bench::runFrame();
    const Span oneByOne = byOne.read();
    const int single = shownRows();
    fmt::print("one message of {} {} with their page open: {:.1f} ms of CPU ({:.1f} ms real), {} rows; one message "
               "each: {:.1f} ms of CPU ({:.1f} ms real), {} rows\n",
               count, what, oneMessage.cpu, oneMessage.whole, together, oneByOne.cpu, oneByOne.whole, single);
    const bool same = bench::atMost("mail", fmt::format("{}: rows of one message beside one message each", what),
                                    together == single && together > 0 ? 0 : 1, 0);
    return bench::atMost("mail", fmt::format("one message of {} {}, in ms of CPU", count, what), oneMessage.cpu,
                         MANY_MAILS_MS) &&
           same;
}

/// The address book and the bookmarks, each given ten thousand records of a hundred players and cells at once.
bool measureManyContactsAndBookmarks(sandbox::Driver& driver) {
    constexpr int RECORDS = 10'000, PLACES = 100;
    driver.tap("#mailButton");
    driver.wait("mailDialog");
    driver.tap("Contacts");
    driver.settle();
    const bool contacts = oneListAgainstEach(
        driver, "contacts", "cnt.add", "cnt",
        [](int number) {
            return Json::object({{"ckk", fmt::format("k{}", number)},
                                 {"uid", 7000 + number % PLACES},
                                 {"n", fmt::format("Osric {}", number)}});
        },
        RECORDS);
    driver.key("back");
    driver.key("back");
    PanelManager::open(Panels::BOOKMARK_DIALOG);
    driver.wait("bookmarkDialog");
    driver.settle();
    const bool bookmarks = oneListAgainstEach(
        driver, "bookmarks", "bkm.add", "bkm",
        [](int number) {
            return Json::object({{"bkk", fmt::format("m{}", number)},
                                 {"x", 40 + number % PLACES},
                                 {"y", 60},
                                 {"bt", 1 + number % 5},
                                 {"t", 5},
                                 {"l", 3},
                                 {"n", "Field"}});
        },
        RECORDS);
    driver.key("back");
    return contacts && bookmarks;
}

bool run() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sandbox::Driver driver;
    driver.start();
    driver.advance(10s);
    const auto city = steadyFrames(*ViewManager::view());
    const bool chat = measureChat(driver, city);
    const bool ban = measureBan(driver, city);
    const bool manyLines = measureManyChatLines(driver);
    const bool wall = measureWall(driver, city);
    const bool deleting = measureDeleting(driver, city);
    const bool conversations = measureManyMails(driver);
    const bool marks = measureManyMarks(driver);
    const bool lines = measureManyLines(driver);
    const bool lists = measureManyContactsAndBookmarks(driver);
    return conversations && marks && lines && lists && deleting && chat && ban && manyLines && wall;
}

} // namespace
} // namespace qm

int main() {
    return qm::run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
