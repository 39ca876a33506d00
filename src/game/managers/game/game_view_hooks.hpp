#pragma once

#include <functional>
#include <string>

namespace qm {

/// What the game manager asks of the views, which lie above it. The application sets them; they last a whole run, so
/// they call static facades and capture no view.
struct GameViewHooks {
    /// The states that `changePlay` passes on to the scene's animations.
    static constexpr int NO_STATE = 0;
    static constexpr int PAUSE = 1;
    static constexpr int RESUME = 2;

    /// Makes the GPU display, unless it exists.
    std::function<void()> initGlintel = [] {};
    /// The logical one.
    std::function<int()> stageHeight = [] { return 1024; };
    /// Before the social network shows a box of its own.
    std::function<void()> leaveFullScreen = [] {};

    // Dock the chat strip in the city's bottom bar, and in that of the maps.
    std::function<void()> addChatToBottomPanel = [] {};
    std::function<void()> addChatToWorldBottomPanel = [] {};
    /// Whether anything is registered under that name.
    std::function<bool(std::string_view panel)> hasPanel = [](std::string_view) { return true; };

    /// Switches the loading of new animations.
    std::function<void(bool on)> loadAnimation = [](bool) {};
    std::function<void(bool play, int state)> changePlay = [](bool, int) {};
    std::function<void(int timelineId)> preloadTimeline = [](int) {};
    /// Of the animations' texture files.
    std::function<void(const std::string& extension)> setAnimationExtension = [](const std::string&) {};
};

} // namespace qm
