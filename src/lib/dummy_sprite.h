#pragma once
// An invisible touch area for a container: a filled rectangle at opacity 0 placed among the
// container's children and set as its hit area, so that touches anywhere in the rectangle count
// as touches of the container (the empty parts of a scrolling list still catch drags).
// Create it with plat::make<DummySprite>().
#include <memory>

#include "platform/display.h"

class DummySprite : public plat::Sprite {
public:
    DummySprite() = default;

    // Draws the rectangle (in the user's coordinates), adds it as the user's child at layerIndex
    // and makes it the user's touch area. Starting again moves it to the new user and size.
    void _start(plat::Container* user, double positionX = -100, double positionY = -100, double _width = 840,
                double _height = 1160, int layerIndex = 0);
    // Takes it out of the user and clears the user's touch area if it is still this one.
    void _remove();

    plat::Container* user() const;

private:
    std::weak_ptr<plat::DisplayObject> user_;
};
