/*
 * Keeps the three roots in file-local strings, empty until a setter runs, and hands them out by
 * reference.
 */
#include "game/content/file_list.hpp"

namespace qm::FileList {
namespace {

std::string contentRoot;
std::string embedRoot;
std::string armsRoot;

} // namespace

const std::string& contentPath() {
    return contentRoot;
}

void setContentPath(std::string root) {
    contentRoot = std::move(root);
}

const std::string& embedContentPath() {
    return embedRoot;
}

void setEmbedContentPath(std::string root) {
    embedRoot = std::move(root);
}

const std::string& contentArmsPath() {
    return armsRoot;
}

void setContentArmsPath(std::string root) {
    armsRoot = std::move(root);
}

// With the root "app/" and the name "mobile-en" this gives "app/settings/language/mobile-en.json";
// the root has to bring its own slash.
std::string language(const std::string& languageName) {
    return contentRoot + "settings/language/" + languageName + ".json";
}

std::string configAnimation() {
    return "/animations.jex";
}

std::string configEffect() {
    return "/effects.jex";
}

} // namespace qm::FileList
