#pragma once

#include "view/graphics/animation/character.hpp"

namespace qm {

/// Walks each walker from the fourth point of its path to the last: fading in, idling now and then, fading out. It
/// disposes one that has arrived or cannot go on.
class CharacterMoveManager : public Object {
public:
    explicit CharacterMoveManager(Weak<Sprite> parent) : _parent(std::move(parent)) {}

    /// The walkers that are out.
    const CharacterList& listCharacter() const { return _walkers; }

    void add(const Ref<Character>& character, std::shared_ptr<const CharacterPathDataObject> path);
    void removeAll();

protected:
    void onDispose() override { removeAll(); }

private:
    void onStepEnd(Character& walker);
    void stepOn(Character& walker);

    Weak<Sprite> _parent;
    CharacterList _walkers;
};

} // namespace qm
