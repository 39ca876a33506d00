#pragma once

#include "platform/display/stage.hpp"

namespace qm {

class GlintelPl;

/// The screen: its sizes, full screen, and the two layers of the scenes, which lie below the touch interface.
namespace ViewManager {

/// Starts following the window, and raises "resizeStage". Runs again at every start of the game.
void initialize();

/// Empties the interface layers, marks the game closed, and raises "cityClose" and "worldClose". Never throws.
void finalize();

/// Back to the state at launch, for the end of `main` and of a test.
void reset();

/// The overlay: the root of the preloader, the classic panels and the consoles.
Stage& stage();

/// The logical size, in which panels are laid out.
int stageWidth();
int stageHeight();

/// In pixels.
int stageDeviceWidth();
int stageDeviceHeight();

bool fullscrean();

/// Raises "fullscrean", also when nothing has changed.
void applyFullscreen(bool value);

/// Marks the game open. The first call of the process also makes the scene layers, in the next turn, and then raises
/// "creatContext3D".
void initGlintel();
bool glintelCreated();

/// Null before `initGlintel`.
GlintelPl* glintel();

/// The layer of the city, and above it that of the maps. Both are in device pixels, and null until `glintelCreated`.
Sprite* view();
Sprite* world();

} // namespace ViewManager

} // namespace qm
