#pragma once

#include "precompiled.hpp"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
