#pragma once

// Another program of this build, started beside a benchmark: its output, its CPU and its memory.

#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::bench {

/// A program of this build, whose output is read by lines. It is ended with this object.
class Process {
public:
    explicit Process(std::vector<std::string> words) {
        namespace fs = std::filesystem;
        words[0] = fs::read_symlink("/proc/self/exe").replace_filename(words[0]);
        std::vector<char*> arguments(words.size() + 1);
        std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });

        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
        const int error = posix_spawn(&_id, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        _output.open(fmt::format("/proc/self/fd/{}", ends[0]));
        for (const int end : ends) close(end);
        if (error != 0) throw std::runtime_error("cannot start " + words[0]);
    }
    Process(const Process&) = delete;
    ~Process() {
        kill(_id, SIGTERM);
        _output.ignore(std::numeric_limits<std::streamsize>::max());
        waitpid(_id, nullptr, 0);
    }

    std::string waitForLine(std::string_view start) {
        for (std::string line; std::getline(_output, line);) {
            if (line.starts_with(start)) return line;
        }
        throw std::runtime_error(fmt::format("a program ended without saying \"{}\"", start));
    }

    /// Of CPU, user and system, since it started.
    double cpuMilliseconds() const {
        std::ifstream file(fmt::format("/proc/{}/stat", _id));
        std::string line;
        std::getline(file, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string skip;
        for (int field = 3; field < 14; ++field) fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) * 1000 / double(sysconf(_SC_CLK_TCK));
    }

    double residentBytes() const {
        double size = 0, resident = 0;
        std::ifstream(fmt::format("/proc/{}/statm", _id)) >> size >> resident;
        return resident * double(sysconf(_SC_PAGESIZE));
    }

private:
    pid_t _id = 0;
    std::ifstream _output;
};

} // namespace qm::bench
