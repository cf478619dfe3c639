#pragma once
// The balloon pictures of the talk log's bubbles. A long log holds dozens of bubbles on the same
// two balloons: the picture is loaded once and shared while any bubble shows it, instead of being
// decoded again for every bubble.
#include <string>

#include "platform/picture.h"

class BitmapDataMaster;

// The design picture `name` of the catalogue, shared with the bubbles that already show it.
plat::Picture balloonPicture(BitmapDataMaster& pictures, const std::string& name);
