/*
 * Holds the accounts, the secret and the records that the networks share, and routes requests
 * under "network/" to the function of each network. A launch gives an account its tokens; later
 * calls and logins are checked by computing these again from the secret, so nothing about a
 * session is stored. Signed requests carry their own payload and are verified before it is
 * decoded. Uploads pass through `uploadedPhoto`, which cuts the file out of the form, and
 * `pictureOf`, which measures it.
 */
#include "sandbox/server/networks/networks.hpp"

#include "platform/base/bitmap.hpp"
#include "platform/base/bytes.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"
#include "sandbox/pack/table.hpp"
#include "sandbox/server/content.hpp"

#include <fmt/format.h>

namespace qm::sandbox {
namespace {

std::string urlSafe(std::string base64) {
    // "ab+/cQ==" becomes "ab-_cQ", which can stand in an address without escaping.
    for (char& c : base64) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!base64.empty() && base64.back() == '=') base64.pop_back();
    return base64;
}

std::optional<Bytes> fromUrlSafe(std::string text) {
    for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (text.size() % 4 != 0) text += '=';
    return fromBase64(text);
}

std::vector<NetworkAccount> readAccounts(const std::filesystem::path& file) {
    std::vector<NetworkAccount> accounts;
    for (const pack::Table& table : pack::parseTables(readWhole(file), file.string())) {
        if (table.name != "accounts") continue;
        for (const pack::Row& row : table) {
            accounts.push_back({.network = row.text("network"),
                                .id = row.text("id"),
                                .firstName = row.text("first"),
                                .lastName = row.text("last"),
                                .nick = row.text("nick"),
                                .gender = row.text("gender"),
                                .birthday = row.text("birthday"),
                                .city = row.text("city"),
                                .country = row.text("country"),
                                .locale = row.text("locale"),
                                .friends = row.list("friends"),
                                .referrer = row.text("referrer"),
                                .portrait = row.integer("portrait", 1)});
        }
    }
    return accounts;
}

} // namespace

// The secret is drawn anew for each object, so tokens and signed requests from an earlier run no
// longer hold.
Networks::Networks(std::filesystem::path accounts, Credit credit)
    : _accounts(readAccounts(accounts)), _credit(std::move(credit)), _secret(toHex(crypto::randomBytes(32))) {}

int Networks::networkId(const std::string& code) {
    if (code == "VK") return 2;
    if (code == "MR") return 3;
    if (code == "OD") return 4;
    if (code == "FB") return 5;
    return 0;
}

const NetworkAccount* Networks::account(const std::string& network, int index) const {
    int seen = 0;
    for (const NetworkAccount& each : _accounts) {
        // `seen` rises only on rows of this network: in a table of vk, fb, vk, index 2 of "vk" is
        // the third row. It is at least 1 when compared, so an index of 0 or less finds nothing.
        if (each.network == network && ++seen == index) return &each;
    }
    return nullptr;
}

const NetworkAccount* Networks::find(const std::string& network, const std::string& id) const {
    for (const NetworkAccount& each : _accounts) {
        if (each.network == network && each.id == id) return &each;
    }
    return nullptr;
}

std::string Networks::token(const std::string& network, const std::string& id, const std::string& purpose) const {
    // The separators keep the fields apart; without them "a" with "bc" and "ab" with "c" would
    // give the same token.
    return toHex(crypto::hmacSha256(_secret, network + "|" + id + "|" + purpose));
}

std::string Networks::signedRequest(const Json& payload) const {
    const std::string body = urlSafe(toBase64(payload.dump()));
    // The signature covers the encoded body, not the JSON, so a reader can check it without
    // decoding anything.
    return urlSafe(toBase64(crypto::hmacSha256(_secret, body))) + "." + body;
}

std::optional<Json> Networks::readSignedRequest(const std::string& signedRequest) const {
    // URL-safe base 64 has no dot, so the first one ends the signature.
    const auto dot = signedRequest.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string body = signedRequest.substr(dot + 1);
    const auto signature = fromUrlSafe(signedRequest.substr(0, dot));
    // The comparison takes the same time wherever the bytes differ, so its duration does not tell
    // how much of a signature was right.
    if (!signature || !crypto::equalInConstantTime(*signature, crypto::hmacSha256(_secret, body))) return std::nullopt;
    const auto payload = fromUrlSafe(body);
    if (!payload) return std::nullopt;
    auto json = Json::tryParse(asText(*payload));
    if (!json || !json->isObject()) return std::nullopt;
    return json;
}

bool Networks::checkLogin(const std::string& code, const std::string& loginId, const std::string& token) const {
    const auto expected = [&](const std::string& network) {
        return find(network, loginId) && crypto::equalInConstantTime(this->token(network, loginId, "login"), token);
    };
    if (code == "VK") return expected("vk");
    if (code == "MR") return expected("mr");
    if (code == "OD") return expected("od");
    if (code != "FB") return false;
    const auto payload = readSignedRequest(token);
    // FB's login has no token of its own: a signed request serves, and it must name the same user
    // as the login id.
    return payload && find("fb", loginId) && (*payload)["user_id"].toString() == loginId;
}

Json Networks::launch(const NetworkAccount& account) const {
    if (account.network == "vk") return vkLaunch(*this, account);
    if (account.network == "mr") return mrLaunch(*this, account);
    if (account.network == "od") return odLaunch(*this, account);
    return fbLaunch(*this, account);
}

std::string Networks::portrait(const NetworkAccount& account, int size) const {
    // "photos/" follows the address directly, so `setAddress` needs one that ends in a slash.
    // Portrait 3 at size 50 ends in "photos/3.png?size=50".
    return fmt::format("{}photos/{}.png?size={}", _address, account.portrait, size);
}

std::optional<WebReply> Networks::reply(const WebRequest& request) {
    const CpuShare::Inside counted(_cpu);
    if (request.path == "tracker/adClick.ashx") {
        _records.adClicks.push_back(request.query);
        return WebReply{};
    }
    if (!request.path.starts_with("network/")) return std::nullopt;
    // 8 is the length of "network/". From "network/fb/graph/me/photos" come the network "fb" and
    // the path "graph/me/photos"; a path without a second slash leaves the call empty.
    const std::string rest = request.path.substr(8);
    const auto slash = rest.find('/');
    const std::string network = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "" : rest.substr(slash + 1);
    if (path == "launch") {
        const auto* found = account(network, queryOf(request.query)["user"].toInt());
        if (!found) return WebReply{.body = "no such account", .status = 404};
        return WebReply{launch(*found).dump()};
    }
    std::optional<WebReply> answer;
    if (network == "vk") answer = vkReply(*this, path, request);
    if (network == "mr") answer = mrReply(*this, path, request);
    if (network == "od") answer = odReply(*this, path, request);
    if (network == "fb") answer = fbReply(*this, path, request);
    // An unknown network or call is a 404 here, while none is kept for paths outside "network/",
    // which are left to the caller.
    return answer ? answer : WebReply{.status = 404};
}

Json queryOf(std::string_view query) {
    Json values = Json::object();
    for (const std::string& pair : text::split(query, "&")) {
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        // Decoding comes after the split, so an escaped "&" stays in its value: "a=1%262" gives
        // "1&2". Only the first "=" divides, so "a=b=c" gives "b=c".
        values.set(text::urlDecode(pair.substr(0, equals)),
                   equals == std::string::npos ? "" : text::urlDecode(pair.substr(equals + 1)));
    }
    return values;
}

std::optional<std::string> uploadedPhoto(const WebRequest& request) {
    const auto mark = request.contentType.find("boundary=");
    if (!request.contentType.starts_with("multipart/form-data") || mark == std::string::npos) return std::nullopt;
    std::string boundary = request.contentType.substr(mark + 9);
    // Drops the quotes around a quoted boundary.
    if (boundary.size() > 1 && boundary.front() == '"') boundary = boundary.substr(1, boundary.size() - 2);
    const std::string delimiter = "--" + boundary;
    std::size_t at = 0;
    while ((at = request.body.find(delimiter, at)) != std::string::npos) {
        at += delimiter.size();
        const auto headersEnd = request.body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos) return std::nullopt;
        const std::string_view headers(request.body.data() + at, headersEnd - at);
        const auto end = request.body.find("\r\n" + delimiter, headersEnd + 4);
        if (end == std::string::npos) return std::nullopt;
        if (text::contains(headers, "name=\"photo\"")) return request.body.substr(headersEnd + 4, end - headersEnd - 4);
        // `end` is at the line break before a delimiter, so the next search finds that same
        // delimiter as the start of the next part. After the last one no headers follow, and the
        // search ends with none.
        at = end;
    }
    return std::nullopt;
}

std::optional<ArrivedPicture> Networks::pictureOf(const WebRequest& request) {
    const auto data = uploadedPhoto(request);
    if (!data) return std::nullopt;
    ArrivedPicture picture{.digest = crypto::md5Hex(*data)};
    // The format is judged by the file's first bytes, not by the type the form claims.
    if (data->starts_with("\x89PNG")) picture.format = "png";
    if (data->starts_with("\xff\xd8\xff")) picture.format = "jpeg";
    try {
        const Size size = Bitmap::sizeOf(*data);
        picture.width = size.width;
        picture.height = size.height;
    } catch (const std::exception&) {
        // A file whose size cannot be read counts as no picture, even if its first bytes matched.
        return std::nullopt;
    }
    return picture;
}

} // namespace qm::sandbox
