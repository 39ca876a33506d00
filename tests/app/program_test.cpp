/*
 * Runs the built client as a separate process and checks what only a whole run shows: exit codes,
 * printed lines and the answer to signals. `Program` starts the client in its constructor and
 * sends its output to a file in a temporary folder. The tests then poll that file or wait for the
 * exit. The destructor kills a client that was not seen to end, so a failed test leaves none
 * running.
 */
#include "platform/base/bytes.hpp"
#include "support/harness/files.hpp"

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qm::test {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// The client as a process of its own, its output in a file.
class Program {
public:
    explicit Program(const std::vector<std::string>& flags) {
        // Made before the fork, since the child of a process with threads may only exec.
        std::vector<std::string> words{(buildDir() / "bin" / "quillmoor").string()};
        words.insert(words.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        // The pointers lead into `words`, which must not change from here on. `execve` needs the
        // null at the end.
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        // Put before the inherited variables, because `getenv` usually finds the first of two
        // entries with the same name.
        std::vector<std::string> settings{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        for (char** variable = environ; *variable; ++variable) settings.emplace_back(*variable);
        std::vector<char*> environment;
        for (auto& setting : settings) environment.push_back(setting.data());
        environment.push_back(nullptr);
        const std::string output = (_folder / "output").string();

        _pid = fork();
        if (_pid != 0) return;
        const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
        // Both streams share one open file and its position, so neither overwrites the other.
        dup2(file, STDERR_FILENO);
        execve(argv[0], argv.data(), environment.data());
        // Reached only if `execve` failed. `_exit` skips the exit handlers and buffers copied from
        // the test process; 127 is the shell's code for a command that was not found.
        _exit(127);
    }
    Program(const Program&) = delete;
    ~Program() {
        // Once the exit has been collected, the system may give the number to another process,
        // which must not be killed.
        if (_pid <= 0 || _status) return;
        kill(_pid, SIGKILL);
        // Collects the killed process, which would otherwise remain as a zombie.
        waitpid(_pid, nullptr, 0);
    }

    std::string output() const {
        // The child creates the file, so it may not exist yet when the first poll comes.
        std::error_code missing;
        return std::filesystem::exists(_folder / "output", missing) ? std::string(asText(readFile(_folder / "output")))
                                                                    : std::string();
    }

    bool waitForOutput(std::string_view text) const {
        for (auto waited = 0ms; waited < 60s; waited += 50ms) {
            if (output().find(text) != std::string::npos) return true;
            if (_status) return false;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void signal(int number) const { kill(_pid, number); }

    /// The exit code; -1 when it was killed, or still ran after a minute.
    int exitCode() {
        for (auto waited = 0ms; !_status && waited < 60s; waited += 20ms) {
            int status = 0;
            // With `WNOHANG` the call returns 0 while the client still runs.
            if (waitpid(_pid, &status, WNOHANG) == _pid)
                _status = status;
            else
                std::this_thread::sleep_for(20ms);
        }
        return _status && WIFEXITED(*_status) ? WEXITSTATUS(*_status) : -1;
    }

    const std::filesystem::path& folder() const { return _folder.path(); }

private:
    // Outlives the client, since members are destroyed only after the destructor's body has killed
    // it.
    TempDir _folder;
    pid_t _pid = -1;
    std::optional<int> _status;
};

TEST(Program, SaysHowItIsCalledAndWhatItIs) {
    Program help({"--help"});
    // Waiting for the exit also makes sure that the output is complete before it is read.
    EXPECT_EQ(help.exitCode(), 0);
    for (const char* flag :
         {"--settings FILE", "--config-url ADDRESS", "--data-dir DIR", "--size WxH", "--verbose", "--version"}) {
        EXPECT_THAT(help.output(), HasSubstr(flag));
    }

    Program version({"--version"});
    EXPECT_EQ(version.exitCode(), 0);
    EXPECT_THAT(version.output(), MatchesRegex("quillmoor [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(Program, RefusesWhatItCannotUseWithAClearLine) {
    const std::pair<std::vector<std::string>, std::string> cases[]{
        {{"--size", "1024x768"}, "the size must be upright"},
        {{"--size", "wide"}, "the size must be upright"},
        {{"--settings", "/nonexistent/settings.json"}, "the file cannot be read"},
        {{"--frobnicate"}, "--frobnicate"},
    };
    for (const auto& [flags, complaint] : cases) {
        SCOPED_TRACE(flags.front());
        Program program(flags);
        EXPECT_NE(program.exitCode(), 0);
        EXPECT_THAT(program.output(), HasSubstr(complaint));
    }
}

// No server answers, so the start stops on its message; the client must still end when it is told to.
TEST(Program, EndsCleanlyOnAnInterruptOrATermination) {
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(number));
        const TempDir home;
        writeFile(home / "settings.json",
                  R"({"configUrl": "http://127.0.0.1:9/", "authPrefix": "p", "authSalt": "s", "deviceIdSalt": "d"})");
        Program program({"--settings", (home / "settings.json").string(), "--data-dir", (home / "data").string(),
                         "--size", "384x512", "--verbose"});
        // The signal is sent only once this message shows that the client is up and running.
        ASSERT_TRUE(program.waitForOutput("Something went wrong while loading config file")) << program.output();
        program.signal(number);
        // A client that left the signal to its default action would be killed by it and give -1
        // here.
        EXPECT_EQ(program.exitCode(), 0) << program.output();
        EXPECT_THAT(program.output(), Not(HasSubstr("FAULT: ")));
    }
}

} // namespace
} // namespace qm::test
