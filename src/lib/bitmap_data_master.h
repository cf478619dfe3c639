#pragma once
// The picture catalogue: turns a character number and an index into a picture name, loads the
// picture on first use and keeps it for the run. A missing picture yields no picture (null), and
// that answer is kept too; indices beyond the catalogue's limits yield no picture.
#include <array>
#include <optional>
#include <string>

#include "platform/picture.h"

class BitmapDataMaster {
public:
    explicit BitmapDataMaster(plat::PictureStore* store = nullptr);

    plat::Picture getFace(int c);                 // "face_" + c
    plat::Picture getProfChar(int c);             // "prof" + c
    plat::Picture getSelectChar(int c);           // "selectChar" + c
    plat::Picture getTimeLineImg(int c, int r);   // "TL" + c + "_" + r
    plat::Picture getStamp(int c, int r);         // "ST" + c + "_" + r
    plat::Picture getPhoto(int c, int r);         // "TK" + c + "_" + r
    plat::Picture getEndImage(int c, int e);      // "ED" + c + "_" + e
    plat::Picture getKakera(int c, int n);        // "kakera_" + c + "_" + n
    plat::Picture getFreEnd(int c, int e);        // "freEnd_" + c + "_" + e (c = 0: locked)
    plat::Picture getResultChar(int c, int k);    // "result_" + c + "_" + k

    // Any picture by its name, uncached (the pictures of screens' designs).
    plat::Picture byName(const std::string& name);
    int loadsSoFar() const { return loads_; }

    static constexpr int CHAR_SLOTS = 10;
    static constexpr int ROW_SLOTS = 40;
    static constexpr int ENDING_SLOTS = 10;
    static constexpr int RESULT_SLOTS = 5;

private:
    using Slot = std::optional<plat::Picture>;
    plat::Picture cached(Slot* slot, const std::string& name);
    plat::PictureStore* store();

    plat::PictureStore* store_;
    int loads_ = 0;
    std::array<Slot, CHAR_SLOTS> face_, prof_, select_;
    std::array<std::array<Slot, ROW_SLOTS>, CHAR_SLOTS> timeline_, stamp_, photo_;
    std::array<std::array<Slot, ENDING_SLOTS>, CHAR_SLOTS> ending_, kakera_, freEnd_;
    std::array<std::array<Slot, RESULT_SLOTS>, CHAR_SLOTS> result_;
};
