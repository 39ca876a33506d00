#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/base/bytes.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/geometry.hpp"
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/object.hpp"
#include "platform/base/text.hpp"
