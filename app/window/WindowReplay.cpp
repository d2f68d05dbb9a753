// WindowReplay.cpp -- recording a person's play in the window, and showing a replay there.
#include "WindowReplay.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/core/Engine.hpp"
#include "engine/prefs/FilePrefsStore.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/replay/Replay.hpp"

#include "engine/platform/window/WindowFrontEnd.hpp"
#include "engine/platform/window/WindowView.hpp"

namespace app {

bool WantsWindowReplay(const AppOptions& options) {
    const auto& a = options.passThrough;
    return std::find(a.begin(), a.end(), "--record") != a.end() || std::find(a.begin(), a.end(), "--replay") != a.end();
}

namespace {

// The replay is the headless runner's, shown in a window as it steps.
int ShowReplay(const AppOptions& options) {
    engine::WindowView view;
    std::vector<std::string> args = options.passThrough;
    args.insert(args.begin(), "--headless");
    return game::RunHeadlessCommand(args, std::cout, std::cerr, [&view](game::HeadlessSession& session, std::string& error) {
        engine::Engine& engine = session.engine();
        if (!view.Open(engine, {}, error)) return false;
        session.afterFrame = [&view, &engine] { view.Draw(engine); };
        return true;
    });
}

// A person plays in the window at the fixed step; each placement is noted with the frame of
// its lift, and the replay is written when the window closes.
int RecordPlay(const AppOptions& options) {
    game::HeadlessOptions headless;
    std::string error;
    if (!game::HeadlessOptions::Parse(options.passThrough, headless, error)) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return 2;
    }
    if (!headless.moves.empty() || !headless.bot.empty()) {
        std::fprintf(stderr, "milliner: --record in the window records the player's moves; --moves and --bot are for --headless\n");
        return 2;
    }
    // The player's progress, as a window play keeps it, unless the options name the keys.
    if (headless.prefsFile.empty() && headless.prefs.empty()) headless.prefsFile = engine::FilePrefsStore::DefaultPath();
    headless.maxSeconds = 86400.0;
    const std::string contentDigest = game::ContentDigest(headless.game.contentFolder, headless.levelFile, error);
    if (contentDigest.empty()) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return 2;
    }
    game::HeadlessSession session(headless);
    if (!session.SetUp(error)) {
        std::fprintf(stderr, "milliner: cannot start: %s\n", error.c_str());
        return 2;
    }
    session.engine().log.echo = true;
    session.Begin();
    const int code = engine::WindowFrontEnd::Play(session.engine(), {}, options.frames, [&session] { session.ObservePlayer(); }, true);
    if (code != 0) return code;
    if (!game::Replay::Of(session, contentDigest).Write(headless.recordFile, error)) {
        std::fprintf(stderr, "milliner: %s\n", error.c_str());
        return 2;
    }
    std::fprintf(stderr, "milliner: wrote %s: %zu moves, %s\n", headless.recordFile.c_str(), session.PlayedMoves().size(), session.Result().c_str());
    return 0;
}

}  // namespace

int RunWindowReplay(const AppOptions& options) {
    const auto& a = options.passThrough;
    if (std::find(a.begin(), a.end(), "--replay") != a.end()) return ShowReplay(options);
    return RecordPlay(options);
}

}  // namespace app
