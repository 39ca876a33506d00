#pragma once

#include "game/core/buses.hpp"
#include "game/core/fwd.hpp"
#include "platform/base/object.hpp"

#include <memory>
#include <string>

/// The payloads that several features share. Wherever a payload has `real`, true means paying in premium money.
namespace qm {

struct ById {
    int id = 0;
};

struct ByKey {
    std::string key;
};

struct ByUserId {
    int userId = 0;
};

struct ByTask {
    std::shared_ptr<model::Task> task;
};

struct TaskSpeedUp {
    std::shared_ptr<model::Task> task;
    int itemId = 0;
    bool real = false;
};

} // namespace qm
