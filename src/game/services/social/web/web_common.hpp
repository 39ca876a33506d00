#pragma once

#include "game/model/social_proxy.hpp"
#include "platform/base/bytes.hpp"
#include "platform/base/event.hpp"
#include "platform/base/json.hpp"
#include "platform/base/object.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>

// What the back ends of the networks that host the client in a web page share: the loader parameters, the readers of
// the networks' user records, and the post objects' chain of steps.

namespace qm {
class Bitmap;
struct HttpReply;
} // namespace qm

namespace qm::web {

/// The parameters with which the hosting page loaded the client. They hold the session's secrets: never log them.
class LoaderParameters {
public:
    /// Those of the page, when there is one.
    static LoaderParameters ofPage();
    explicit LoaderParameters(Json values) : _values(std::move(values)) {}

    bool has(std::string_view name) const { return _values.has(name); }
    /// Empty when absent.
    std::string text(std::string_view name) const { return _values[name].toString(); }
    /// A number, non-zero meaning true.
    bool flag(std::string_view name) const { return number(name) != 0; }
    int number(std::string_view name) const { return _values[name].toInt(); }
    /// The text "true".
    bool isTrue(std::string_view name) const { return text(name) == "true"; }

private:
    Json _values;
};

/// Thrown by a back end's initialisation when the page does not name the element that hosts the client.
std::string missingElementMessage(std::string_view parameter);

/// How one member of a network's user record fills a profile.
enum class ProfileRule {
    TEXT,              ///< the field, as text
    SEX_ONE_TWO,       ///< 1 female, 2 male, else unknown
    SEX_ONE_ZERO,      ///< 1 female, 0 male, else unknown
    GENDER_WORD,       ///< "male", "female", else unknown
    DAY_MONTH_FLIPPED, ///< day.month.year to month.day.year; fewer than three parts give ""
    PHOTO,             ///< appended to the photos, in the rows' order
    LOCALE_TWICE,      ///< "ru" gives the social language "ru_RU"
    NAMED_PLACE,       ///< `country` and `city` from the member's `country.name` and `city.name`
    PLACE,             ///< `country` and `city` from the member's `country` and `city`
    PICTURE_DATA_URL,  ///< one photo from the member's `data.url`
    LOCALE_LANGUAGE,   ///< the social language as it is, and the language "ru", "fr" or "en"
};

struct ProfileRow {
    std::string_view key;
    std::string SocialProfile::*field;
    ProfileRule rule;
};

/// The rows of a network's user records: "vk", "mr", "od" or "fb"; none for another.
std::span<const ProfileRow> profileRows(std::string_view network);

/// A record that is no object gives an empty profile. A member of the wrong type is skipped.
SocialProfile readProfile(const Json& record, std::span<const ProfileRow> rows);

/// One post or upload: a chain of steps that ends once, done or failed, at the first step that lacks what the next
/// needs. Its owner hears the end and drops it.
class PostSteps : public Object {
public:
    using Ended = std::function<void(bool done)>;

    /// Called once, when the chain ends; not at all once the owner's scope has.
    void onEnd(Scope& owner, Ended ended);
    bool ended() const { return _ended; }

    /// What each of its steps says, for the log; never a secret.
    Dispatcher& events() { return _events; }

protected:
    void complete() { end(true); }
    /// Stops the chain at `step`, which is logged.
    void fail(std::string_view step);

private:
    void end(bool done);

    bool _ended = false;
    std::vector<Callback<bool>> _listeners;
    Dispatcher _events;
};

enum class PictureFormat { PNG, JPEG_BEST, JPEG_GOOD };

/// Encodes the picture off the main loop; an empty result is a failure.
void encodePicture(Scope& owner, std::shared_ptr<const Bitmap> picture, PictureFormat format,
                   std::function<void(Bytes)> done);
/// Loads a picture by its address; null when it is none.
void loadPicture(Scope& owner, const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> done);
/// Sends the picture as a form's one file, under the field, name and type that the networks read.
void uploadPicture(Scope& owner, const std::string& url, Bytes data, std::function<void(const HttpReply&)> done,
                   std::string fileName = "zondrel.png", std::string contentType = "image/png");

/// Keeps the posts that are under way, each until it ends.
class PostsUnderWay {
public:
    /// Keeps it, calls `ended` when it ends, then lets it go.
    void start(Scope& owner, Ref<PostSteps> post, PostSteps::Ended ended, const std::function<void()>& begin);
    std::size_t size() const { return _posts.size(); }
    void clear() { _posts.clear(); }

private:
    std::vector<Ref<PostSteps>> _posts;
};

} // namespace qm::web
