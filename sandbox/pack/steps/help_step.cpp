#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

namespace {

constexpr const char* FOLDER = "help";

} // namespace

void buildHelp(const Build& build) {
    for (const auto& row : build.sources.table("help/pictures.tbl")) {
        build.pack.addLoosePicture(fmt::format("{}/pictures/{}", FOLDER, row.text("path")), drawRow(build.art, row));
    }
    for (const std::string_view extension : {".html", ".css"}) {
        for (const auto& path : build.sources.list(FOLDER, extension))
            build.pack.addLooseFile(path, build.sources.read(path));
    }
}

} // namespace qm::pack
