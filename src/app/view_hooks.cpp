/*
 * Binds the views' functions into one table, so that its holder can call them without including
 * any view header.
 */
#include "app/view_hooks.hpp"

#include "app/panel_list.hpp"
#include "view/graphics/animation/animation.hpp"
#include "view/graphics/animation/animation_manager.hpp"
#include "view/graphics/animation/collection_animation.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/windows/view_manager.hpp"

namespace qm {

GameViewHooks gameViewHooks() {
    GameViewHooks hooks;
    hooks.initGlintel = ViewManager::initGlintel;
    hooks.stageHeight = ViewManager::stageHeight;
    // The argument is fixed to false, so through this hook full screen can be left but not
    // entered.
    hooks.leaveFullScreen = [] { ViewManager::applyFullscreen(false); };
    hooks.loadAnimation = AnimationManager::loadAnimation;
    hooks.changePlay = AnimationManager::changePlay;
    hooks.preloadTimeline = TimelineContainer::preloadTimeline;
    hooks.setAnimationExtension = [](const std::string& extension) { AnimationProperties::extension = extension; };
    hooks.addChatToBottomPanel = ChatPanel::addToBottomPanel;
    hooks.addChatToWorldBottomPanel = ChatPanel::addToWorldBottomPanel;
    // The list is built once, here, and kept inside the callable; later queries search that copy,
    // and an unknown name gives false.
    hooks.hasPanel = [panels = panelList()](std::string_view name) { return panels.find(name) != nullptr; };
    return hooks;
}

} // namespace qm
