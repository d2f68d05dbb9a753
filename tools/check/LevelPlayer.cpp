// LevelPlayer.cpp -- a worker playing tasks.
#include "LevelPlayer.hpp"

#include <sstream>

#include "game/content/ContentLoader.hpp"
#include "game/flow/PlayerPrefsManager.hpp"
#include "game/scene/GameScene.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace check {

// Sets up the game for a level file, lets a bot play it with a task's seed, and turns the outcome
// into one line of text and back. A play first gets the session for its file, reusing the current
// one when the file is the same, then the bot for its policy, which is kept for later tasks.
// Seeding and attaching the bot come before the session begins. Setup failures come back as an
// "error" result rather than stopping the caller.
std::string PlayResult::Line() const {
    std::ostringstream out;
    // 17 significant digits let a double survive the trip through text unchanged.
    out.precision(17);
    out << result << ' ' << moves << ' ' << seconds << ' ' << goalsLeft << ' ' << tries << ' ' << trySeconds;
    return out.str();
}

// Fields are read in the order Line() writes them, split at spaces, so `result` must be one
// non-empty word. A false return can leave `out` partly filled.
bool PlayResult::FromLine(const std::string& line, PlayResult& out) {
    std::istringstream in(line);
    return static_cast<bool>(in >> out.result >> out.moves >> out.seconds >> out.goalsLeft >> out.tries >> out.trySeconds);
}

bool SetUpSharedGame(engine::Engine& engine, const CheckOptions& options, std::string& error) {
    game::ServicesOptions services;
    services.remoteOverrides = options.remote;
    std::unique_ptr<game::LocalPublisherServices> created = services.Create(error);
    if (!created) return false;
    game::ContentDiagnostics diagnostics;
    std::unique_ptr<game::GameContent> content = game::ContentLoader::LoadShared(options.contentFolder, diagnostics);
    if (!content) {
        error = "the content in " + options.contentFolder.string() + " has errors:\n" + diagnostics.ErrorText();
        return false;
    }
    // Services and content are both ready before anything is added to the engine, so an early
    // return leaves the engine without either. The reference is needed because `created` has been
    // moved from.
    game::PublisherServices& installed = engine.assets.Add<game::PublisherServices>(game::PublisherServices::kAssetName, std::move(created));
    game::GameContent::Install(engine, std::move(content), &installed);
    game::GameScene::Register(engine);
    return true;
}

game::HeadlessSession* LevelPlayer::SessionFor(const PlayTask& task, std::string& error) {
    // Tasks grouped by file save setups; alternating between two files sets up a session each
    // time.
    if (_session && _file == task.file) return _session.get();
    // The old session must be gone before the next is built, since the two would share the
    // process-wide components.
    _session.reset();
    game::HeadlessOptions o;
    o.levelFile = task.file;
    o.maxSeconds = _options.maxSeconds;
    // A player who has done the tutorial: every cell is free from the first move.
    o.prefs = {{game::PlayerPrefsManager::DragDropTutorialKey, 1}};
    auto session = std::make_unique<game::HeadlessSession>(o);
    // The callback holds `this`, so the player must stay at its address while the session can
    // still call it.
    session->setUpGame = [this](engine::Engine& engine, std::string& why) { return SetUpSharedGame(engine, _options, why); };
    if (!session->SetUp(error)) return nullptr;
    // The file is remembered after a successful setup; after a failed one there is no session, so
    // the same file is tried again.
    _file = task.file;
    _session = std::move(session);
    return _session.get();
}

PlayResult LevelPlayer::Play(const PlayTask& task) {
    PlayResult r;
    std::string error;
    game::HeadlessSession* session = SessionFor(task, error);
    std::unique_ptr<game::Bot>& bot = _bots[task.bot];
    if (!bot) {
        bot = std::make_unique<game::Bot>(task.bot);
        if (!bot->SetUp(error)) session = nullptr;
    }
    if (!session) {
        r.result = "error";
        return r;
    }
    // The bot outlives a single play, so its look-ahead counters are read before and after, and
    // the difference is what this play added.
    const long triesBefore = bot->lookAhead() ? bot->lookAhead()->Tries() : 0;
    const double secondsBefore = bot->lookAhead() ? bot->lookAhead()->SimulatedSeconds() : 0.0;
    session->options().seed = static_cast<std::uint64_t>(task.seed);
    bot->Start(static_cast<std::uint64_t>(task.seed));
    bot->Drive(*session);
    session->Begin();
    r.result = session->Play(error) ? session->Result() : "error";
    r.moves = static_cast<int>(session->PlayedMoves().size());
    r.seconds = session->SecondsPlayed();
    // Counts goals, not pieces: remaining amounts of 3, 0 and 1 add 2.
    for (const game::GoalView& g : session->View().goals) r.goalsLeft += g.remaining > 0;
    if (bot->lookAhead()) {
        r.tries = bot->lookAhead()->Tries() - triesBefore;
        r.trySeconds = bot->lookAhead()->SimulatedSeconds() - secondsBefore;
    }
    return r;
}

}  // namespace check
