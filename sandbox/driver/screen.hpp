#pragma once

#include "platform/display/display_object.hpp"
#include "platform/display/text/text_block.hpp"

/// What a player would see on the present display. The pointers hold until the loop next runs.
namespace qm::sandbox::Screen {

struct Sight {
    DisplayObject* object;
    Rect area;
};

struct Text : Sight {
    std::string text;
};

/// The part of an object that no clip and no edge of the screen cuts away.
Rect visibleArea(const DisplayObject& object);

/// What a text's letters cover on the screen, whatever clip or edge cuts them.
Rect lettersOf(const TextBlock& block);

/// Every object that is drawn, back to front, whether or not something lies over it.
std::vector<Sight> sights();
/// Those of them that are wanted, whose areas alone are reckoned: an area takes the bounds of all that the object
/// holds.
std::vector<Sight> sights(const std::function<bool(DisplayObject&)>& wanted);

/// The texts that are drawn and have no other panel over them, back to front.
std::vector<Text> texts();

/// The frontmost text that reads exactly so, else the frontmost that contains it.
std::optional<Text> findText(std::string_view text);

/// A point at which a press reaches the object; for one that lets touches through, a point where no other panel lies
/// over it. Nothing when it is covered.
std::optional<Point> pressPoint(const Sight& sight);

/// The frontmost object of that name that can be pressed; else the frontmost that is not hidden, wherever it is.
DisplayObject* findNamed(std::string_view name);

/// The names of the open panels, bottom first.
std::vector<std::string> panels();

/// The name of the panel that an object belongs to; "scene" for the scenes.
std::string ownerName(const DisplayObject& object);

bool isScrolling();

} // namespace qm::sandbox::Screen
