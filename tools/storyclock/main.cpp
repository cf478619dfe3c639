// tovelia-storyclock: the time of day at which each row of a route reaches the player, and every
// line whose time of day the waits contradict.
#include <iostream>
#include <string>
#include <vector>

#include "story_clock.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return storyclock::runTool(args, std::cout, std::cerr);
}
