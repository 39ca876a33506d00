#pragma once

// Another program of this build, started beside a benchmark: its output, its CPU and its memory.

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace qm::bench {

/// A program of this build, or of the system when its name is a path, whose output is read by lines. It is ended
/// with this object. `environment` adds variables to those of the benchmark, or with an empty value takes them away.
class Process {
public:
    explicit Process(std::vector<std::string> words,
                     const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        namespace fs = std::filesystem;
        if (!words[0].starts_with('/')) words[0] = fs::read_symlink("/proc/self/exe").replace_filename(words[0]);
        std::vector<char*> arguments(words.size() + 1);
        std::ranges::transform(words, arguments.begin(), [](std::string& word) { return word.data(); });
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view line = *variable;
            const auto named = [&](const auto& pair) { return line.starts_with(pair.first + "="); };
            if (std::ranges::none_of(environment, named)) variables.emplace_back(line);
        }
        for (const auto& [name, value] : environment) {
            if (!value.empty()) variables.push_back(name + "=" + value);
        }
        std::vector<char*> lines(variables.size() + 1);
        std::ranges::transform(variables, lines.begin(), [](std::string& line) { return line.data(); });

        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
        const int error = posix_spawn(&_id, arguments[0], &actions, nullptr, arguments.data(), lines.data());
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (error != 0) {
            close(ends[0]);
            throw std::runtime_error("cannot start " + words[0]);
        }
        // Read all along, so that a program that talks much never waits for room in the pipe.
        _reader = std::thread([this, end = ends[0]] {
            std::ifstream output(fmt::format("/proc/self/fd/{}", end));
            close(end);
            for (std::string line; std::getline(output, line);) {
                const std::lock_guard lock(_mutex);
                _lines.push_back(std::move(line));
                _told.notify_all();
            }
            const std::lock_guard lock(_mutex);
            _ended = true;
            _told.notify_all();
        });
    }
    Process(const Process&) = delete;
    ~Process() {
        if (_id != 0) {
            kill(_id, SIGTERM);
            waitpid(_id, nullptr, 0);
        }
        _reader.join();
    }

    /// The next line that begins so, after those that an earlier call has returned.
    std::string waitForLine(std::string_view start, std::chrono::seconds patience = std::chrono::seconds(180)) {
        std::unique_lock lock(_mutex);
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;; ++_read) {
            if (!_told.wait_until(lock, deadline, [&] { return _read < _lines.size() || _ended; })) {
                const auto last = _lines.end() - std::ptrdiff_t(std::min<std::size_t>(_lines.size(), 3));
                throw std::runtime_error(fmt::format("a program did not say \"{}\" in time; its last lines: {}", start,
                                                     fmt::join(last, _lines.end(), " / ")));
            }
            if (_read == _lines.size()) break;
            if (_lines[_read].starts_with(start)) return _lines[_read++];
        }
        throw std::runtime_error(fmt::format("a program ended without saying \"{}\"", start));
    }

    pid_t id() const { return _id; }

    /// All that it has said so far, line after line.
    std::string said() {
        const std::lock_guard lock(_mutex);
        return fmt::format("{}", fmt::join(_lines, "\n"));
    }

    /// Waits for it to end by itself; its exit status, or -1 when a signal ended it.
    int wait() {
        int status = 0;
        waitpid(std::exchange(_id, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Of CPU, user and system, since it started: of all its threads, those that have ended too.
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
    std::mutex _mutex;
    std::condition_variable _told;
    std::vector<std::string> _lines;
    std::size_t _read = 0;
    bool _ended = false;
    std::thread _reader; ///< last, to start once the rest is made
};

} // namespace qm::bench
