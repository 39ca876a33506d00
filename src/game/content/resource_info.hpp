#pragma once

#include <string>
#include <string_view>

namespace qm::content {

/// One content file: what it is called, and where it lies once `ResourceManager` has resolved it.
class ResourceInfo {
public:
    static constexpr std::string_view TXT_TYPE = "txt";
    static constexpr std::string_view IMAGE_TYPE = "image";
    static constexpr std::string_view BINARY_TYPE = "binary";
    static constexpr std::string_view UNDEFINED_TYPE = "";

    /// Without a type it follows the path's extension. Give IMAGE_TYPE for a picture's address that has none.
    ResourceInfo(std::string alias, std::string_view type = UNDEFINED_TYPE);

    /// The logical path.
    const std::string& alias() const { return _alias; }
    std::string_view type() const { return _type; }

    /// Until it is resolved these are "", 0 and the logical path.
    const std::string& hash() const { return _hash; }
    int size() const { return _size; }
    const std::string& url() const { return _url; }

    /// Points it at its hash name: below `embedPath` when that name ships with a device build, else below `rootPath`.
    void updateData(const std::string& rootPath, std::string hash, int size, const std::string& embedPath = "");

private:
    std::string _alias;
    std::string_view _type;
    std::string _hash;
    int _size = 0;
    std::string _url;
};

} // namespace qm::content
