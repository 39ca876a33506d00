/*
 * Builds the content pack as the command line asks. The chosen steps register their files in one
 * Pack, which holds ways to make them; the costly making follows either in writePack, which
 * returns the figures for the summary, or in unpack, which reads the selected paths one by one.
 * Errors travel as exceptions up to main.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <thread>

#include "platform/base/bitmap.hpp"
#include "sandbox/pack/files.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/writer.hpp"

namespace qm::pack {
namespace {

struct Options {
    std::filesystem::path out;
    std::filesystem::path sources = places::sources();
    std::filesystem::path icons = places::icons();
    std::filesystem::path cache = places::cache();
    std::vector<std::string> only;
    std::string unpack;
    unsigned jobs = std::thread::hardware_concurrency();
};

// The grouping does not matter here: each path that begins with the prefix gets its own copy,
// aliases too. Paths keep their extension, so a converted picture may be a PNG under a name in
// ".atf".
void unpack(const Pack& pack, const Options& options) {
    for (const auto& paths : pack.pathsByFile()) {
        for (const auto& path : paths) {
            if (!path.starts_with(options.unpack)) continue;
            auto bytes = pack.read(path, Cache(options.cache));
            // A packed picture is written as a PNG, which any viewer opens.
            if (bytes.starts_with(Bitmap::PACKED_MAGIC)) bytes = std::string(asText(Bitmap::decode(bytes).encodePng()));
            if (!storeFile(options.out / path, bytes)) {
                throw std::runtime_error("cannot write " + (options.out / path).string());
            }
        }
    }
}

void run(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const Sources sources(options.sources);
    const Art art(sources, options.icons);
    Pack pack;
    for (const auto& step : steps()) {
        if (options.only.empty() || std::count(options.only.begin(), options.only.end(), step.name) > 0) {
            // Steps run in the order of steps(), not that of --only. The order matters where a
            // step aliases a path, which must already be in the pack.
            step.run({sources, art, pack});
        }
    }
    // writePack is not reached in this case, so the output folder gets just the selected files.
    if (!options.unpack.empty()) return unpack(pack, options);

    const auto summary = writePack(pack, options.out, Cache(options.cache), options.jobs);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    fmt::print("{} paths in {} files ({} new), {:.1f} MB, {:.1f} s\n", summary.paths, summary.files, summary.written,
               static_cast<double>(summary.bytes) / 1e6, taken.count());
}

} // namespace
} // namespace qm::pack

int main(int argc, char** argv) {
    // Gathered before parsing, so that a misspelled --only is refused there instead of silently
    // matching no step.
    std::vector<std::string> stepNames;
    for (const auto& step : qm::pack::steps()) stepNames.emplace_back(step.name);

    qm::pack::Options options;
    CLI::App app("Builds the sample game's content pack from its sources.");
    app.add_option("--out", options.out, "The folder to write")->required();
    app.add_option("--sources", options.sources, "The folder of sources")->capture_default_str();
    app.add_option("--icons", options.icons, "icons.json of the icon package")->capture_default_str();
    app.add_option("--cache", options.cache, "Where made files are kept; \"\" for nowhere")->capture_default_str();
    app.add_option("--only", options.only, "Run only these steps")->check(CLI::IsMember(stepNames));
    app.add_option("--unpack", options.unpack, "Write the files whose paths begin so under those paths, to look at");
    app.add_option("-j,--jobs", options.jobs, "Threads")->check(CLI::Range(1, 256));
    // Returns from main by itself after --help or a wrong option.
    CLI11_PARSE(app, argc, argv);

    try {
        qm::pack::run(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
