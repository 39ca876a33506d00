#include "game/content/content_index.hpp"
#include "platform/base/json.hpp"
#include "platform/runtime/storage.hpp"

#include <gtest/gtest.h>

#include <map>

namespace qm::content {
namespace {

/// A reading to compare by: what the table holds, in order, and the refused hashes.
struct Reading {
    std::map<std::string, std::pair<std::string, int>> table;
    std::vector<std::string> refused;

    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Reading& reading) {
    for (const auto& [file, entry] : reading.table) stream << file << "=" << entry.first << ":" << entry.second << " ";
    for (const auto& hash : reading.refused) stream << "refused " << hash << " ";
    return stream;
}

std::optional<Reading> fromEvents(std::string_view text) {
    auto index = readIndex(text);
    if (!index) return std::nullopt;
    Reading reading{.refused = index->refusedHashes};
    for (auto& [file, entry] : index->table) reading.table[file] = {entry.hash, entry.size};
    return reading;
}

/// The index as a document read it, member by member, before the table was filled from the parser's events.
std::optional<Reading> fromDocument(std::string_view text) {
    const auto document = Json::tryParse(text);
    if (!document || !document->isArray()) return std::nullopt;
    Reading reading;
    for (std::size_t at = 0; at < document->size(); ++at) {
        const Json& entry = (*document)[at];
        const auto member = [&](std::string_view key) -> const Json& { return entry[key]; };
        if (const std::string hash = member("hash").toString(); !isSafeRelativePath(hash)) {
            reading.refused.push_back(hash);
        } else {
            reading.table.insert_or_assign(member("file").toString(), std::pair(hash, member("size").toInt()));
        }
    }
    return reading;
}

TEST(ContentIndexTest, ReadsOddIndexesAsTheDocumentDid) {
    const std::string longName = "gui\\\\" + std::string(9000, 'a') + "\\u00e9\\\\end.png";
    const std::string longKey = "\"" + std::string(6000, 'k') + "\\n\"";
    const std::string deep = std::string(62, '[') + std::string(62, ']');
    const std::string tooDeep = std::string(63, '[') + std::string(63, ']');
    const std::string cases[] = {
        // Ordinary entries, and a byte-order mark.
        R"([{"file":"settings\\config.bin","hash":"files/1.bin","size":744}])",
        "\xEF\xBB\xBF"
        R"([{"file":"a","hash":"h/1","size":5}])",
        "  [ ]  \n",
        // Missing members and entries that are not objects.
        R"([{"file":"a"},{"hash":"h"},{},{"size":3}])",
        R"([5,"text",null,true,{"file":"x","hash":"y"},[{"file":"in","hash":"list"}],[]])",
        // Values of other types.
        R"([{"file":1,"hash":2,"size":"12"},{"file":1.5,"hash":"h","size":"x"},{"file":true,"hash":"t","size":2.7}])",
        R"([{"file":null,"hash":"n","size":-3},{"file":"big","hash":"b","size":1e12},{"file":"e","hash":"e","size":1e3}])",
        R"([{"file":"f","hash":"x","size":true},{"file":"g","hash":"g","size":null},{"file":"h","hash":false}])",
        R"([{"file":"u","hash":"u","size":18446744073709551615},{"file":"v","hash":"v","size":-0.5e-3}])",
        // Nested values: in members that count, read as their JSON, and in those that do not.
        R"([{"file":[1,{"a":2}],"hash":"h1"},{"file":"o","hash":{"x":[true]}},{"file":"s","hash":"s","size":[3]}])",
        R"([{"junk":{"file":"no","hash":"no","list":[{"file":"deeper"}]},"file":"yes","hash":"ok","other":[1,[2]]}])",
        R"([{"file":{"a":1},"file":"later","hash":"h"},{"file":"first","hash":"h","hash":[1]}])",
        // Equal keys and equal files: the later counts.
        R"([{"hash":"a","hash":"b","file":"f","size":1,"size":2},{"file":"f","hash":"c","size":3}])",
        R"([{"file":"f","hash":"kept"},{"file":"f","hash":"../refused"}])",
        // Escapes, keys and texts long enough to come in parts.
        R"([{"fi\u006ce":"a\\b\u00e9\"","h\u0061sh":"h\/x","\u0073ize":4}])",
        "[{\"file\":\"" + longName + "\",\"hash\":\"h/long\",\"size\":1}]",
        "[{" + longKey + ":1,\"file\":\"after long key\",\"hash\":\"k\"}]",
        "[{\"file\":\"\xff\xfe\",\"hash\":\"bad utf-8\"}]",
        // Refused hashes.
        R"([{"file":"a","hash":"../secrets.key"},{"file":"b","hash":"/etc/passwd"},{"file":"c","hash":"c:x"}])",
        R"([{"file":"d","hash":"a\\..\\..\\b"},{"file":"e","hash":""},{"file":"f","hash":"ok/.../x"}])",
        // Depth: the limit counts in an ignored member as in one that counts.
        "[{\"junk\":" + deep + ",\"file\":\"d\",\"hash\":\"d\"}]",
        "[{\"junk\":" + tooDeep + ",\"file\":\"d\",\"hash\":\"d\"}]",
        "[{\"file\":" + deep + ",\"hash\":\"d\"}]",
        "[{\"file\":" + tooDeep + ",\"hash\":\"d\"}]",
        // Not JSON, or not an array.
        "",
        "[{",
        R"([{"file":"a"},])",
        "[] x",
        R"([{"file":"a"}]])",
        "[1 2]",
        R"([{"file" "a"}])",
        "{}",
        "5",
        R"("text")",
        "null",
        R"({"file":"a","hash":"b"})",
    };
    for (const std::string& text : cases) {
        const auto expected = fromDocument(text);
        EXPECT_EQ(fromEvents(text), expected) << text.substr(0, 200);
    }
    EXPECT_EQ(fromEvents("[{\"file\":\"a\",\"hash\":\"h\"},{\"hash\":\"../x\"}]"),
              (Reading{.table = {{"a", {"h", 0}}}, .refused = {"../x"}}));
    EXPECT_EQ(fromEvents("[{\"junk\":" + tooDeep + "}]"), std::nullopt);
}

} // namespace
} // namespace qm::content
