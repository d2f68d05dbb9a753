// main.cpp -- the milliner executable: command line and front-end choice.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "game/headless/HeadlessSession.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) return game::RunHeadlessCommand(args, std::cout, std::cerr);
    std::cout << "milliner: the window front end is not built into this binary yet; playing a short headless demo.\n";
    std::vector<std::string> demo = args;
    demo.insert(demo.begin(), "--headless");
    if (std::find(args.begin(), args.end(), "--moves") == args.end()) {
        demo.push_back("--moves");
        demo.push_back("0:0,0 1:1,0 2:2,0");
    }
    return game::RunHeadlessCommand(demo, std::cout, std::cerr);
}
