#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qm::test {

/// Runs with the device set to a time zone, and sets it back.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

} // namespace qm::test
