#include "game/services/social/web/java_script.hpp"
#include "game/services/social/web/od_backend.hpp"
#include "game/services/social/web/web_common.hpp"

#include <cstdint>
#include <cstdlib>

// Arbitrary texts as the networks' answers: user records of each network, lists of them, the parameters that a
// signature covers, and what goes back into a page script as a literal.

namespace {

using namespace qm;

void readAsEveryNetwork(const Json& record) {
    for (const char* network : {"vk", "mr", "od", "fb"}) {
        const SocialProfile profile = web::readProfile(record, web::profileRows(network));
        if (profile.photos.size() > record.size() + 3) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string literal = scriptLiteral(text);
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') std::abort();
    if (literal.find('\n') != std::string::npos || literal.find("\xe2\x80\xa8") != std::string::npos) std::abort();

    const auto answer = Json::tryParse(text);
    if (!answer) return 0;
    readAsEveryNetwork(*answer);
    for (const Json& item : answer->items()) readAsEveryNetwork(item);
    for (const auto& [key, value] : answer->members()) readAsEveryNetwork(value);
    if (OdBackend::global().generateSignature(*answer).size() != 32) std::abort();
    ScriptValue(*answer).literal();
    return 0;
}
