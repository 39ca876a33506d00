/*
 * Writes the language files and the list of bad words. `gameTexts` gathers texts from the tables
 * and the rules and checks them together, and `buildTexts` turns the result into one file per
 * language.
 */
#include <fmt/format.h>

#include "platform/base/text.hpp"
#include "sandbox/pack/rules/presentation.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/texts.hpp"

namespace qm::pack {
namespace {

/// The client takes each entry as it stands, and an empty one after a last separator would match anything.
std::string badWords(const Sources& sources) {
    std::vector<std::string> entries;
    for (const Row& row : sources.table("texts/filter/bad_words.tbl")) {
        const std::string& entry = row.text("entry");
        if (entry.empty() || entry != text::toLower(entry)) row.fail("an entry is a word or phrase in lower case");
        entries.push_back(entry);
    }
    return fmt::format("{}", fmt::join(entries, "\r\n"));
}

} // namespace

Texts gameTexts(const Sources& sources) {
    Texts texts;
    for (const std::string& path : sources.list("texts")) {
        for (const Table& table : sources.tables(path)) texts.addTable(table);
    }
    // The rules add their texts before the check, so that it covers them too.
    addRuleTexts(Rulebook(sources), texts);
    texts.checkTranslations();
    return texts;
}

void buildTexts(const Build& build) {
    const Texts texts = gameTexts(build.sources);
    // This comes before the first `addFile`, so a missing text stops the step with none of its
    // files added.
    if (const auto unworded = texts.unworded(); !unworded.empty()) {
        throw SourceError({"texts"}, fmt::format("the client reads {}, which have no text", fmt::join(unworded, ", ")));
    }

    for (const std::string_view language : Texts::LANGUAGES) {
        build.pack.addFile(fmt::format("settings/language/mobile-{}.json", language), texts.file(language));
    }
    build.pack.addFile("assets/bad_words/words.lst", badWords(build.sources));
}

} // namespace qm::pack
