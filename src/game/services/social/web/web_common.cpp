/*
 * Turns the web networks' user records into profiles, and does the picture work and bookkeeping
 * behind their posts. Each network has a table of rows, and readProfile() applies a row's rule to
 * the member it names, so one loop serves four record layouts. Loading, encoding and uploading a
 * picture are asynchronous and report through a callback given with the owner's scope. A PostSteps
 * chain ends once and tells its listeners, and PostsUnderWay then drops the reference that kept it
 * alive.
 */
#include "game/services/social/web/web_common.hpp"

#include "game/core/logger.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/page_script.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/main_loop.hpp"

#include <fmt/format.h>

namespace qm::web {
namespace {

/// Texts and numbers; other types are no text.
std::optional<std::string> textOf(const Json& value) {
    if (value.isString() || value.isNumber()) return value.toString();
    return std::nullopt;
}

int genderOf(const Json& value, int female, int male) {
    // The type test comes before the conversion so that a null, a list or an object is not taken
    // for a code. With SEX_ONE_ZERO, a value converted to 0 would read as male.
    if (!value.isNumber() && !value.isString()) return SocialProfile::UNKNOWN;
    const double code = value.toNumber();
    if (code == female) return SocialProfile::FEMALE;
    if (code == male) return SocialProfile::MALE;
    return SocialProfile::UNKNOWN;
}

std::string flippedDate(const std::string& date) {
    const auto parts = text::split(date, ".");
    // "25.12.1990" becomes "12.25.1990", while "25.12", a date without its year, has two parts and
    // gives "".
    if (parts.size() < 3) return {};
    return parts[1] + "." + parts[0] + "." + parts[2];
}

std::string languageOfLocale(const std::string& locale) {
    if (locale == "ru_RU") return "ru";
    if (locale == "fr_FR") return "fr";
    return "en";
}

std::string upper(std::string text) {
    // The cast matters: passing a negative char to toupper is undefined behaviour where char is
    // signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The user records of each network, by the page's or the API's keys.
const ProfileRow VK_PROFILE[] = {
    {"uid", &SocialProfile::id, ProfileRule::TEXT},
    {"first_name", &SocialProfile::firstName, ProfileRule::TEXT},
    {"last_name", &SocialProfile::lastName, ProfileRule::TEXT},
    {"nickname", &SocialProfile::nickname, ProfileRule::TEXT},
    {"city", &SocialProfile::city, ProfileRule::TEXT},
    {"country", &SocialProfile::country, ProfileRule::TEXT},
    {"sex", nullptr, ProfileRule::SEX_ONE_TWO},
    {"bdate", &SocialProfile::birthday, ProfileRule::DAY_MONTH_FLIPPED},
    {"photo", nullptr, ProfileRule::PHOTO},
    {"photo_medium", nullptr, ProfileRule::PHOTO},
    {"photo_big", nullptr, ProfileRule::PHOTO},
};

// Rows whose rule sets fixed members carry a null field, but TEXT and DAY_MONTH_FLIPPED rows must
// name one, as readProfile() writes through it. PHOTO rows append in table order, so here
// pic_small comes before pic and pic_big.
const ProfileRow MR_PROFILE[] = {
    {"uid", &SocialProfile::id, ProfileRule::TEXT},
    {"first_name", &SocialProfile::firstName, ProfileRule::TEXT},
    {"last_name", &SocialProfile::lastName, ProfileRule::TEXT},
    {"nick", &SocialProfile::nickname, ProfileRule::TEXT},
    {"link", &SocialProfile::link, ProfileRule::TEXT},
    {"sex", nullptr, ProfileRule::SEX_ONE_ZERO},
    {"pic_small", nullptr, ProfileRule::PHOTO},
    {"pic", nullptr, ProfileRule::PHOTO},
    {"pic_big", nullptr, ProfileRule::PHOTO},
    {"birthday", &SocialProfile::birthday, ProfileRule::DAY_MONTH_FLIPPED},
    {"location", nullptr, ProfileRule::NAMED_PLACE},
};

// This network's birthday is stored as it comes, unlike in the two tables above, which swap day
// and month.
const ProfileRow OD_PROFILE[] = {
    {"uid", &SocialProfile::id, ProfileRule::TEXT},
    {"first_name", &SocialProfile::firstName, ProfileRule::TEXT},
    {"last_name", &SocialProfile::lastName, ProfileRule::TEXT},
    {"name", &SocialProfile::nickname, ProfileRule::TEXT},
    {"gender", nullptr, ProfileRule::GENDER_WORD},
    {"birthday", &SocialProfile::birthday, ProfileRule::TEXT},
    {"locale", nullptr, ProfileRule::LOCALE_TWICE},
    {"pic_1", nullptr, ProfileRule::PHOTO},
    {"pic_2", nullptr, ProfileRule::PHOTO},
    {"pic_3", nullptr, ProfileRule::PHOTO},
    {"location", nullptr, ProfileRule::PLACE},
};

const ProfileRow FB_PROFILE[] = {
    {"id", &SocialProfile::id, ProfileRule::TEXT},
    {"first_name", &SocialProfile::firstName, ProfileRule::TEXT},
    {"last_name", &SocialProfile::lastName, ProfileRule::TEXT},
    {"name", &SocialProfile::nickname, ProfileRule::TEXT},
    {"gender", nullptr, ProfileRule::GENDER_WORD},
    {"picture", nullptr, ProfileRule::PICTURE_DATA_URL},
    {"locale", nullptr, ProfileRule::LOCALE_LANGUAGE},
};

} // namespace

// The spans point at static tables and stay valid after the call. An unknown name gives no rows,
// with which readProfile() returns an empty profile.
std::span<const ProfileRow> profileRows(std::string_view network) {
    if (network == "vk") return VK_PROFILE;
    if (network == "mr") return MR_PROFILE;
    if (network == "od") return OD_PROFILE;
    if (network == "fb") return FB_PROFILE;
    return {};
}

LoaderParameters LoaderParameters::ofPage() {
    Json values = Json::object();
    for (const auto& [name, value] : device().pageScript().parameters()) values.add(name, value);
    return LoaderParameters(std::move(values));
}

std::string missingElementMessage(std::string_view parameter) {
    return fmt::format("The id of the page element that hosts the client must be given in the loader parameters as the "
                       "\"{}\" property",
                       parameter);
}

SocialProfile readProfile(const Json& record, std::span<const ProfileRow> rows) {
    SocialProfile profile;
    if (!record.isObject()) return profile;
    // The loop goes over the rows, not the record, so members without a row are ignored, and a row
    // without its member leaves the profile's default.
    for (const auto& [key, field, rule] : rows) {
        const Json* value = record.find(key);
        if (!value) continue;
        switch (rule) {
        case ProfileRule::TEXT:
            if (const auto text = textOf(*value)) profile.*field = *text;
            break;
        case ProfileRule::SEX_ONE_TWO: profile.gender = genderOf(*value, 1, 2); break;
        case ProfileRule::SEX_ONE_ZERO: profile.gender = genderOf(*value, 1, 0); break;
        case ProfileRule::GENDER_WORD:
            profile.gender = value->text() == "male"     ? SocialProfile::MALE
                             : value->text() == "female" ? SocialProfile::FEMALE
                                                         : SocialProfile::UNKNOWN;
            break;
        case ProfileRule::DAY_MONTH_FLIPPED:
            if (const auto text = textOf(*value)) profile.*field = flippedDate(*text);
            break;
        case ProfileRule::PHOTO:
            if (const auto text = textOf(*value)) profile.photos.push_back(*text);
            break;
        case ProfileRule::LOCALE_TWICE:
            if (const auto text = textOf(*value)) profile.socialLang = *text + "_" + upper(*text);
            break;
        case ProfileRule::NAMED_PLACE:
            // Country and city are tested apart, so a record with just one of them still fills
            // that one.
            if (const auto name = textOf((*value)["country"]["name"])) profile.country = *name;
            if (const auto name = textOf((*value)["city"]["name"])) profile.city = *name;
            break;
        case ProfileRule::PLACE:
            if (const auto name = textOf((*value)["country"])) profile.country = *name;
            if (const auto name = textOf((*value)["city"])) profile.city = *name;
            break;
        case ProfileRule::PICTURE_DATA_URL:
            if (const auto url = textOf((*value)["data"]["url"])) profile.photos.push_back(*url);
            break;
        case ProfileRule::LOCALE_LANGUAGE:
            if (const auto locale = textOf(*value)) {
                profile.socialLang = *locale;
                profile.language = languageOfLocale(*locale);
            }
            break;
        }
    }
    return profile;
}

// Has to be called before the chain ends: end() takes the list once, and a listener added later is
// never called.
void PostSteps::onEnd(Scope& owner, Ended ended) {
    _listeners.emplace_back(owner, std::move(ended));
}

void PostSteps::fail(std::string_view step) {
    if (_ended) return;
    Logger::addMsg(fmt::format("a post stopped at {}", step));
    end(false);
}

void PostSteps::end(bool done) {
    // The flag is set before the listeners run, so a complete() or fail() called from one of them
    // returns at once.
    if (std::exchange(_ended, true)) return;
    const auto self = ref(this); // a listener may let it go
    // The list is moved out first, so a listener that adds another cannot disturb the loop.
    for (const auto& listener : std::exchange(_listeners, {})) listener.finish(done);
}

void encodePicture(Scope& owner, std::shared_ptr<const Bitmap> picture, PictureFormat format,
                   std::function<void(Bytes)> done) {
    // The background job and the completion share this buffer. The job writes it, and the
    // completion, which comes after, moves it out to done().
    auto result = std::make_shared<Bytes>();
    mainLoop().inBackground(
        [picture = std::move(picture), format, result] {
            // A missing picture and an exception from the encoder both leave the result empty,
            // which is the one sign of failure that done() gets.
            if (!picture || picture->empty()) return;
            try {
                *result = format == PictureFormat::PNG         ? picture->encodePng()
                          : format == PictureFormat::JPEG_BEST ? picture->encodeJpeg(100)
                                                               : picture->encodeJpeg(80);
            } catch (const std::exception&) {
                result->clear();
            }
        },
        {owner, [done = std::move(done), result] { done(std::move(*result)); }});
}

void loadPicture(Scope& owner, const std::string& url, std::function<void(std::shared_ptr<const Bitmap>)> done) {
    Http::get(url, {owner, [done = std::move(done)](const HttpReply& reply) {
                        std::shared_ptr<const Bitmap> picture;
                        // A failed request and a body that cannot be decoded both leave the
                        // picture null, though only the second is logged here. done() is called
                        // either way, so a waiting chain can fail instead of hanging.
                        if (reply.ok()) {
                            try {
                                picture = std::make_shared<Bitmap>(Bitmap::decode(reply.body));
                            } catch (const DataError& error) {
                                Logger::addMsg(std::string("the picture is none: ") + error.what());
                            }
                        }
                        done(std::move(picture));
                    }});
}

void uploadPicture(Scope& owner, const std::string& url, Bytes data, std::function<void(const HttpReply&)> done,
                   std::string fileName, std::string contentType) {
    HttpRequest request{.url = url};
    request.upload = HttpUpload{"photo", std::move(fileName), std::move(contentType), std::move(data)};
    // The reply reaches done() unexamined, a failed one too, so the receiver must test it before
    // reading the body.
    Http::send(std::move(request), {owner, std::move(done)});
}

void PostsUnderWay::start(Scope& owner, Ref<PostSteps> post, PostSteps::Ended ended,
                          const std::function<void()>& begin) {
    // The listener holds a plain pointer, as a Ref would make the post keep itself alive through
    // its own listener list. It is only compared, never followed.
    PostSteps* const raw = post.get();
    post->onEnd(owner, [this, raw, ended = std::move(ended)](bool done) {
        if (ended) ended(done);
        std::erase_if(_posts, [raw](const Ref<PostSteps>& kept) { return kept.get() == raw; });
    });
    // The post is stored before begin() because a chain can end inside it, as
    // VkWallPost::publish() does without a photo. Stored afterwards, such a post would miss its
    // removal and stay in _posts.
    _posts.push_back(std::move(post));
    begin();
}

} // namespace qm::web
