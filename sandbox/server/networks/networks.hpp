#pragma once

#include "platform/base/cpu_share.hpp"
#include "platform/base/json.hpp"
#include "sandbox/server/net/web_port.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The social networks that host the client in a web page, as far as the client meets them: each account's loader
// parameters, the networks' APIs, their uploads and payments. Nothing here is a network's own code; the sandbox makes
// and checks its tokens with a secret of its own.

namespace qm::sandbox {

/// One account of `sandbox/content/networks.tbl`.
struct NetworkAccount {
    std::string network; ///< "vk", "mr", "od" or "fb"
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string nick;
    std::string gender;   ///< "male", "female" or ""
    std::string birthday; ///< as the network writes it
    std::string city;
    std::string country;
    std::string locale;
    std::vector<std::string> friends;
    std::string referrer;
    int portrait = 0;
};

/// A picture that arrived in an upload.
struct ArrivedPicture {
    std::string format; ///< "png", "jpeg" or "" for what is neither
    int width = 0;
    int height = 0;
    std::string digest;
};

/// A post on a wall or a stream, or a story.
struct ArrivedPost {
    std::string text;
    std::string title;
    std::string picture; ///< its address, or the uploaded one's digest
    Json extra{};
};

struct NetworkAlbum {
    std::string id;
    std::string title;
    std::vector<ArrivedPicture> pictures;
};

/// What the networks' side holds, for checks.
struct NetworkRecords {
    std::map<std::string, std::vector<NetworkAlbum>> albums; ///< by "net:user"
    std::map<std::string, std::vector<ArrivedPost>> walls;   ///< by "net:user"
    std::vector<std::string> adClicks;                       ///< the tracker's queries
    std::vector<Json> payments;                              ///< each box that was paid
    std::set<std::string> photoPermissions;                  ///< "net:user" of those who allowed photos
};

/// The networks' side of the sandbox. `credit` gives a player of that network code and login id the product of
/// that id, once for an order id, when the price is his network's; it answers the crystals credited, or none when it
/// refuses.
class Networks {
public:
    using Credit =
        std::function<std::optional<int>(const std::string& code, const std::string& loginId,
                                         const std::string& productId, double price, const std::string& orderId)>;

    Networks(std::filesystem::path accounts, Credit credit);

    /// Where the web side is reached, which addresses in answers begin with.
    void setAddress(std::string address) { _address = std::move(address); }
    const std::string& address() const { return _address; }

    /// Answers the paths under "network/" and the tracker's; none for any other.
    std::optional<WebReply> reply(const WebRequest& request);
    /// The CPU that the answers have taken on the thread that serves them: what the networks' own servers would spend.
    double cpuMilliseconds() const { return _cpu.milliseconds(); }

    /// Whether the token is the one that a launch of that account issued: "VK", "MR", "OD" or "FB", and the login id.
    bool checkLogin(const std::string& code, const std::string& loginId, const std::string& token) const;
    /// The money of a network code, whose prices the payments of its players take: 2 to 5, or 0.
    static int networkId(const std::string& code);

    /// Of a network, by its index in the table (from 1).
    const NetworkAccount* account(const std::string& network, int index) const;
    /// To change an account before it launches, as a benchmark gives it thousands of friends.
    NetworkAccount* account(const std::string& network, int index) {
        return const_cast<NetworkAccount*>(std::as_const(*this).account(network, index));
    }
    const NetworkAccount* find(const std::string& network, const std::string& id) const;
    const std::vector<NetworkAccount>& accounts() const { return _accounts; }

    NetworkRecords& records() { return _records; }
    const NetworkRecords& records() const { return _records; }

    /// A token that only this server makes, for that account and purpose.
    std::string token(const std::string& network, const std::string& id, const std::string& purpose = "") const;
    /// FB's signed request: the signature, ".", the payload, both in URL-safe base 64.
    std::string signedRequest(const Json& payload) const;
    /// The payload of a signed request whose signature holds; none else. The signature is checked first.
    std::optional<Json> readSignedRequest(const std::string& signedRequest) const;

    /// The account's loader parameters.
    Json launch(const NetworkAccount& account) const;

    /// A portrait's address, in one of three sizes.
    std::string portrait(const NetworkAccount& account, int size) const;

    /// What the account's upload held, or none when it was no picture.
    static std::optional<ArrivedPicture> pictureOf(const WebRequest& request);

    const Credit& credit() const { return _credit; }

private:
    std::vector<NetworkAccount> _accounts;
    Credit _credit;
    std::string _address;
    std::string _secret;
    NetworkRecords _records;
    CpuShare _cpu;
};

// One a network, each in its own file.
Json vkLaunch(const Networks& networks, const NetworkAccount& account);
std::optional<WebReply> vkReply(Networks& networks, const std::string& path, const WebRequest& request);
Json mrLaunch(const Networks& networks, const NetworkAccount& account);
std::optional<WebReply> mrReply(Networks& networks, const std::string& path, const WebRequest& request);
Json odLaunch(const Networks& networks, const NetworkAccount& account);
std::optional<WebReply> odReply(Networks& networks, const std::string& path, const WebRequest& request);
Json fbLaunch(const Networks& networks, const NetworkAccount& account);
std::optional<WebReply> fbReply(Networks& networks, const std::string& path, const WebRequest& request);

/// Reads "a=1&b=2" into an object of texts.
Json queryOf(std::string_view query);
/// The one file of a multipart form, under the field "photo".
std::optional<std::string> uploadedPhoto(const WebRequest& request);

} // namespace qm::sandbox
