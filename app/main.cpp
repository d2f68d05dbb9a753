// main.cpp -- the milliner command: headless runs here, in-process; everything that needs a
// window goes to milliner-window beside it, which takes the same command line.
//   milliner                     play in a window (progress saved in the prefs file)
//   milliner --headless ...      no window, fixed step (the headless runner's own options)
//   milliner --screenshot F ...  a headless run that draws every frame and saves the last one
//   milliner --showcase NAME     the art on its own, in a window or with --screenshot
//   milliner --record FILE       play in a window at the fixed step and write a replay
//   milliner --replay FILE       show a replay in a window and check that it ends as recorded
// This executable links no window, GL or sound library, so that a headless run (a test, a bot,
// a designer's check) starts without loading them.
#include "AppOptions.hpp"
#include "WindowHandOff.hpp"
#include "WithoutWindow.hpp"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const auto code = app::AnswerWithoutWindow(argc, argv, options)) return *code;
    return app::HandToWindow(argv);
}
