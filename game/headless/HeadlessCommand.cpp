// HeadlessCommand.cpp -- the headless command line: parse, set up (a bot, a replay to check),
// play, record, print. Exit codes: 0 played, 2 bad arguments or data, 3 a move or a replay
// that did not play as written.
#include <algorithm>
#include <memory>
#include <ostream>

#include "game/bot/Bot.hpp"
#include "game/headless/HeadlessSession.hpp"
#include "game/replay/Replay.hpp"

namespace game {

namespace {

struct Command {
    std::ostream& out;
    std::ostream& err;

    int Refuse(const std::string& message, int code) const {
        err << "milliner: " << message << "\n";
        return code;
    }
    void Print(const HeadlessSession& session, bool json) const {
        // Paths and keys in the log may hold bytes that are not UTF-8; they must not end the run.
        if (json)
            out << session.Report().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        else
            out << "milliner: headless run " << session.Result() << " after " << session.FramesPlayed() << " frames\n";
    }
};

// Gives the session to whoever asked for it when the command returns.
struct HandOver {
    std::unique_ptr<HeadlessSession>& session;
    std::unique_ptr<HeadlessSession>* to;
    ~HandOver() {
        if (to) *to = std::move(session);
    }
};

}  // namespace

int RunHeadlessCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::function<bool(HeadlessSession&, std::string&)>& frontEnd,
                       std::unique_ptr<HeadlessSession>* finished) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << HeadlessUsage() << HeadlessToolUsage();
        return 0;
    }
    const Command cmd{out, err};
    HeadlessOptions options;
    std::string error;
    if (!HeadlessOptions::Parse(args, options, error)) {
        err << "milliner: " << error << "\n" << HeadlessUsage() << HeadlessToolUsage();
        return 2;
    }
    std::optional<Replay> replay;
    if (!options.replayFile.empty()) {
        if (!options.moves.empty() || !options.bot.empty() || options.seed || !options.prefs.empty() || !options.levelFile.empty())
            return cmd.Refuse("--replay plays the recorded level, seed, saved keys and moves; give none of them beside it", 2);
        replay = Replay::Read(options.replayFile, error);
        if (!replay) return cmd.Refuse(error, 2);
        const HeadlessOptions base = options;
        options = replay->Options(base);
        options.recordFile = base.recordFile;
    } else if (!options.bot.empty() && !options.moves.empty()) {
        return cmd.Refuse("--bot chooses the moves; --moves cannot be given with it", 2);
    }
    std::string contentDigest;
    if (replay || !options.recordFile.empty()) {
        contentDigest = ContentDigest(options.game.contentFolder, options.levelFile, error);
        if (contentDigest.empty()) return cmd.Refuse(error, 2);
    }
    if (replay && contentDigest != replay->contentDigest)
        return cmd.Refuse(options.game.contentFolder.string() + ": the replay " + options.replayFile + " was recorded on other content (digest " +
                              replay->contentDigest + ", this content " + contentDigest + "); it is not played",
                          3);

    const bool json = options.json;
    auto owned = std::make_unique<HeadlessSession>(options);
    HeadlessSession& session = *owned;
    // Handed over on every way out, after the bot (made below, so gone first) is done with it.
    const HandOver handOver{owned, finished};
    if (replay) {
        for (const PlayedMove& m : replay->moves) session.moveFrames.push_back(m.frame);
        session.endFrame = replay->frames;
        // The play may have been longer than the default limit (a window play).
        session.options().maxSeconds = std::max(session.options().maxSeconds, replay->frames / 30.0 + 60.0);
    }
    std::unique_ptr<Bot> bot;
    if (!options.bot.empty()) bot = std::make_unique<Bot>(options.bot);
    if (!session.SetUp(error)) return cmd.Refuse(error, 2);
    if (frontEnd && !frontEnd(session, error)) return cmd.Refuse(error, 1);
    if (bot) {
        if (!bot->SetUp(error)) return cmd.Refuse(error, 2);
        bot->Start(options.seed.value_or(0));
        bot->Drive(session);
    }
    session.Begin();
    if (!session.Play(error)) {
        cmd.Refuse(error, 0);
        if (json) cmd.Print(session, true);
        return session.FailureCode();
    }
    if (replay && session.Digest() != replay->finalDigest) {
        if (json) cmd.Print(session, true);
        return cmd.Refuse("the replay " + options.replayFile + " did not end as recorded: final digest " + session.Digest() + ", recorded " +
                              replay->finalDigest + " (" + session.Result() + ", recorded " + replay->result + ")",
                          3);
    }
    if (!options.recordFile.empty() && !Replay::Of(session, contentDigest).Write(options.recordFile, error)) return cmd.Refuse(error, 2);
    cmd.Print(session, json);
    return 0;
}

}  // namespace game
