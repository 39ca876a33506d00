#pragma once

#include "platform/base/object.hpp"
#include "platform/display/texture.hpp"

#include <map>
#include <string>
#include <vector>

namespace qm {

class LoaderBaseEX;

/// The alliances' emblems in their pins, as the hexes show them: each emblem is loaded and drawn into its pin once, and
/// the one picture is shared by every hex that shows it for as long as one does.
class AllianceEmblems : public Object {
public:
    /// The emblem's side in the pin.
    static constexpr int EMBLEM_SIZE = 50;

    /// Counts a use of that emblem and hands its framed picture to `done`: inside the call when it is made, else once
    /// it is. An emblem that fails to load never calls back. The token stops the wait, not the use.
    Token request(const std::string& armsName, Callback<const Texture&> done);
    /// Gives a use back; the last one lets the picture go.
    void release(const std::string& armsName);

    /// The emblems in use, made or not.
    std::size_t size() const { return _entries.size(); }

protected:
    void onDispose() override { _entries.clear(); }

private:
    struct Entry {
        int uses = 0;
        bool failed = false;
        Texture framed;
        Ref<LoaderBaseEX> loader;
        std::vector<Callback<const Texture&>> waiting;
    };

    void load(const std::string& armsName, Entry& entry);
    void onLoaded(const std::string& armsName);
    void frame(const std::string& armsName, const Bitmap& emblem);

    std::map<std::string, Entry> _entries;
};

} // namespace qm
