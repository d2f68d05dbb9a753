// main.cpp -- the milliner-check executable.
#include <iostream>

#include "../CheckCommand.hpp"

// Drops the program name and returns the command's result as exit code.
int main(int argc, char** argv) { return check::RunCheckCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); }
