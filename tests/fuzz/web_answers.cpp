#include "game/services/social/web/java_script.hpp"
#include "game/services/social/web/od_backend.hpp"
#include "game/services/social/web/web_common.hpp"
#include "sandbox/server/networks/networks.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Arbitrary texts as the networks' answers: user records of each network, lists of them, the parameters that a
// signature covers, and what goes back into a page script as a literal. The same texts go to the sandbox's side as
// FB's signed requests and as the login tokens of each network, which it must refuse, and every object that parses
// is signed and read back, whole and with its payload changed.

namespace {

using namespace qm;

void readAsEveryNetwork(const Json& record) {
    for (const char* network : {"vk", "mr", "od", "fb"}) {
        const SocialProfile profile = web::readProfile(record, web::profileRows(network));
        if (profile.photos.size() > record.size() + 3) std::abort();
    }
}

sandbox::Networks& sandboxNetworks() {
    static sandbox::Networks networks = [] {
        const auto file = std::filesystem::temp_directory_path() / "fuzz_web_answers_accounts.tbl";
        std::ofstream(file) << "[accounts]\n"
                               "network | id | first | last | nick | gender | birthday | city | country | locale | "
                               "portrait | referrer | friends\n"
                               "fb | 400001 | Anna | Lee | | female | | Leeds | UK | en_US | 8 | |\n"
                               "vk | 10001 | Ivan | Sokolov | | male | 12.5.1990 | Omsk | Russia | ru | 2 | |\n";
        sandbox::Networks made(file, {});
        std::filesystem::remove(file);
        // What a launch issues must still pass, or refusing everything below would prove nothing.
        const std::string fbToken = made.signedRequest(Json::object({{"user_id", "400001"}}));
        if (!made.checkLogin("FB", "400001", fbToken) || made.checkLogin("FB", "400002", fbToken)) std::abort();
        if (!made.checkLogin("VK", "10001", made.token("vk", "10001", "login"))) std::abort();
        return made;
    }();
    return networks;
}

void readAsSignedRequest(std::string_view text) {
    const sandbox::Networks& networks = sandboxNetworks();
    const std::string token(text);
    if (networks.readSignedRequest(token)) std::abort();
    for (const char* code : {"VK", "MR", "OD", "FB", ""}) {
        if (networks.checkLogin(code, "400001", token) || networks.checkLogin(code, "10001", token)) std::abort();
    }
    const auto bar = text.find('|');
    if (bar != std::string_view::npos) {
        const std::string id(text.substr(0, bar));
        const std::string rest(text.substr(bar + 1));
        for (const char* code : {"VK", "FB"}) {
            if (networks.checkLogin(code, id, rest)) std::abort();
        }
    }
}

void signAndReadBack(const Json& payload) {
    const sandbox::Networks& networks = sandboxNetworks();
    std::string signedRequest = networks.signedRequest(payload);
    const auto read = networks.readSignedRequest(signedRequest);
    if (!read || !(*read == payload)) std::abort();
    const auto dot = signedRequest.find('.');
    if (dot == std::string::npos || dot + 1 >= signedRequest.size()) std::abort();
    // Any change to the signed text of the payload is refused, wherever it falls.
    char& changed = signedRequest[dot + 1 + payload.dump().size() % (signedRequest.size() - dot - 1)];
    changed = changed == 'A' ? 'B' : 'A';
    if (networks.readSignedRequest(signedRequest)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string literal = scriptLiteral(text);
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') std::abort();
    if (literal.find('\n') != std::string::npos || literal.find("\xe2\x80\xa8") != std::string::npos) std::abort();

    readAsSignedRequest(text);

    const auto answer = Json::tryParse(text);
    if (!answer) return 0;
    if (answer->isObject()) signAndReadBack(*answer);
    readAsEveryNetwork(*answer);
    for (const Json& item : answer->items()) readAsEveryNetwork(item);
    for (const auto& [key, value] : answer->members()) readAsEveryNetwork(value);
    if (OdBackend::global().generateSignature(*answer).size() != 32) std::abort();
    ScriptValue(*answer).literal();
    return 0;
}
