// tovelia-check: checks the game's data files and prints file:line: problem for each finding.
#include <iostream>
#include <string>
#include <vector>

#include "story/script_check.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return story::runCheckTool(args, std::cout, std::cerr);
}
