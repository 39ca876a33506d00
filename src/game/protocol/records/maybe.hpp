#pragma once

#include <utility>

namespace qm {

/// A list or map that tells "never sent" from "sent empty". Unlike an optional it can always be read: an absent
/// one is empty, so a message that lacks a key cannot crash the code that walks it.
template <class Container>
class Maybe : public Container {
public:
    Maybe() = default;
    Maybe(Container contents) : Container(std::move(contents)), _present(true) {}

    bool present() const { return _present || !this->empty(); }
    bool absent() const { return !present(); }

    /// Makes it absent again.
    void reset() { *this = Maybe(); }

private:
    bool _present = false;
};

} // namespace qm
