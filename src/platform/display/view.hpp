#pragma once

// All that a view usually needs.
#include "platform/display/layout.hpp"
#include "platform/display/stage.hpp"
