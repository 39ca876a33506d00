#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

namespace {

constexpr const char* FOLDER = "help";
/// Beside the English pages, those of each other language that the settings offer, which the server hands out in
/// their place to a client that speaks it.
constexpr const char* LANGUAGES[] = {"ru", "de", "fr"};

} // namespace

void buildHelp(const Build& build) {
    for (const auto& row : build.sources.table("help/pictures.tbl")) {
        build.pack.addLoosePicture(fmt::format("{}/pictures/{}", FOLDER, row.text("path")), drawRow(build.art, row));
    }
    for (const std::string_view extension : {".html", ".css"}) {
        for (const auto& path : build.sources.list(FOLDER, extension))
            build.pack.addLooseFile(path, build.sources.read(path));
    }
    for (const char* language : LANGUAGES) {
        for (const auto& path : build.sources.list(fmt::format("{}/{}", FOLDER, language), ".html"))
            build.pack.addLooseFile(path, build.sources.read(path));
    }
}

} // namespace qm::pack
