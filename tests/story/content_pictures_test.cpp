// Every picture the game's own content can ask for exists and decodes.
#include <gtest/gtest.h>

#include "lib/bitmap_data_master.h"
#include "story/script_check.h"
#include "story/tables.h"
#include "story/text_manager.h"
#include "support/test_runtime.h"

// Gathers the picture names the game can ask for, some fixed, some built from the man's number and
// some derived from the real story scripts, and then loads each one. The script part goes through
// the same table reader and neededPicture rule as the game content check, so a new stamp or photo
// row is covered without a change here.
TEST(ContentPictures, EveryPictureTheContentNeedsExistsAndDecodes) {
    testing_rt::TestRuntime rt;
    TextManager texts(&rt.appData());
    texts.addGameFiles();
    Tables tables(&texts);
    BitmapDataMaster pics;
    std::vector<std::string> names = {"Fukidashi_C", "Fukidashi_S", "TL_Haikei", "twKoukoku", "JishaH", "JishaC",
                                      "JishaT", "freEnd_0_1", "freEnd_0_4"};
    for (int c = 1; c <= 6; ++c) {
        for (const char* base : {"face_", "prof", "selectChar"}) names.push_back(base + std::to_string(c));
        for (int e = 1; e <= 6; ++e) names.push_back("ED" + std::to_string(c) + "_" + std::to_string(e));
        for (int n = 1; n <= 5; ++n) {
            names.push_back("kakera_" + std::to_string(c) + "_" + std::to_string(n));
            names.push_back("freEnd_" + std::to_string(c) + "_" + std::to_string(n));
        }
        for (int k = 1; k <= 3; ++k) names.push_back("result_" + std::to_string(c) + "_" + std::to_string(k));
        int stories = 0;
        // Starts at 1 because row 0 is the name line; the length counts that line too.
        for (int r = 1; r < tables.getStoryLength(c); ++r) {
            std::string need = story::neededPicture(c, r, tables.getStoryText(c, r, 2), tables.getTrText(c, r, 2));
            if (!need.empty()) {
                names.push_back(need);
                ++stories;
            }
        }
        // A script that failed to load has length 0 and would add no names, so without this
        // minimum the test could pass on missing content.
        EXPECT_GE(stories, 5) << "man " << c << " has too few stamps, photos and timeline pictures";
    }
    for (const auto& name : names) {
        plat::Picture p = pics.byName(name);
        // Must stop on null, since the next lines use the picture.
        ASSERT_NE(p, nullptr) << name;
        EXPECT_GT(p->width(), 0) << name;
        EXPECT_GT(p->height(), 0) << name;
    }
}
