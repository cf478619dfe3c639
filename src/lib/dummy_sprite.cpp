/*
 * Attaches a transparent rectangle to a container as its hit area and detaches it again. The
 * container is remembered by a weak pointer, so this element neither keeps it alive nor touches it
 * after its end.
 */
#include "lib/dummy_sprite.h"

void DummySprite::_start(plat::Container* user, double positionX, double positionY, double _width, double _height,
                         int layerIndex) {
    auto keep = weak_from_this().lock();  // leaving the old parent must not end this element
    // Unusable arguments return before _remove(), leaving an earlier attachment as it was.
    if (!user || !keep || user->weak_from_this().expired()) return;
    _remove();
    graphics.clear();
    graphics.beginFill(0x000000, 0);
    graphics.drawRect(positionX, positionY, _width, _height);
    graphics.endFill();
    if (!user->addChildAt(this, layerIndex)) return;
    user->setHitArea(this);
    user_ = user->weak_from_this();
}

void DummySprite::_remove() {
    auto keep = weak_from_this().lock();
    if (auto u = std::static_pointer_cast<plat::Container>(user_.lock())) {
        // Another hit area set in the meantime is left in place.
        if (u->hitArea() == this) u->setHitArea(nullptr);
    }
    if (plat::Container* p = parent()) p->removeChild(this);
    user_.reset();
}

plat::Container* DummySprite::user() const {
    return static_cast<plat::Container*>(user_.lock().get());
}
