// main.cpp -- the milliner-layout executable.
#include <iostream>
#include <string>
#include <vector>

#include "tools/layout/LayoutTool.hpp"

// Turns the arguments into strings for Run, whose result becomes the exit status.
int main(int argc, char** argv) {
    // Starts past argv[0], which Run must not receive.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return game::tools::LayoutTool::Run(args, std::cout, std::cerr);
}
