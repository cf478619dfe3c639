#include "screens/talk_box_pictures.h"

#include <map>
#include <memory>
#include <utility>

#include "lib/bitmap_data_master.h"

plat::Picture balloonPicture(BitmapDataMaster& pictures, const std::string& name) {
    // Weak entries: once no bubble shows a balloon it is loaded afresh, so a catalogue that was
    // replaced (a new run, other pictures) never hands out a stale picture for long.
    static std::map<std::pair<const BitmapDataMaster*, std::string>, std::weak_ptr<const plat::PictureData>> shared;
    auto& slot = shared[{&pictures, name}];
    if (plat::Picture p = slot.lock()) return p;
    plat::Picture p = pictures.byName(name);
    slot = p;
    return p;
}
