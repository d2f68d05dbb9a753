// CheckCommand.cpp -- milliner-check: rates every level by playing it many seeded times with the bot.
#include "CheckCommand.hpp"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CheckOptions.hpp"
#include "CheckRunner.hpp"
#include "DifficultyPlot.hpp"
#include "LevelTable.hpp"
#include "game/content/ContentLoader.hpp"
#include "game/headless/TextFile.hpp"

namespace {

using check::CheckOptions;

// The level names of levels.json, in play order; false with a message naming file and field.
bool ReadLevelList(const CheckOptions& o, std::vector<std::string>& names, std::string& error) {
    const auto file = o.contentFolder / "levels.json";
    const auto text = game::ReadTextFile(file, 1u << 20, error);
    if (!text) return false;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test turns into a message.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: a const JSON object must not be indexed with a key it lacks, so contains
    // comes before the lookup.
    if (j.is_discarded() || !j.is_object() || !j.contains("levelDatas") || !j["levelDatas"].is_array()) {
        error = file.string() + ": levelDatas: missing, or not a list of level names";
        return false;
    }
    for (std::size_t i = 0; i < j["levelDatas"].size(); ++i) {
        const auto& n = j["levelDatas"][i];
        // The name becomes a file name under the levels folder, so a slash, which would lead into
        // another folder, is refused. The string test comes first because get would throw on
        // another type.
        if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().find('/') != std::string::npos) {
            error = file.string() + ": levelDatas[" + std::to_string(i) + "]: " + n.dump() + " is not a level name";
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    return true;
}

// Reports a failed write and returns, so the caller can still try its other files.
bool Write(const std::string& file, const std::string& text, std::ostream& err) {
    std::string error;
    if (game::WriteTextFile(file, text, error)) return true;
    err << "milliner-check: " << error << "\n";
    return false;
}

// The arguments pass through C varargs unconverted, so each has to match its format: %.0f needs a
// double, and a long there is undefined behaviour. Text beyond 255 characters is cut.
template <class... Numbers>
std::string Format(const char* format, Numbers... numbers) {
    char text[256];
    std::snprintf(text, sizeof text, format, numbers...);
    return text;
}

}  // namespace

namespace check {

// Bad arguments, a bad level list and bad shared content each end the run before a play starts.
// After that a refused level no longer stops the others; it only decides the exit code at the end.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CheckOptions options;
    std::string error;
    if (!CheckOptions::Parse(args, options, error)) {
        err << "milliner-check: " << error << "\n" << check::CheckUsage();
        return 2;
    }
    // Answered before the content is read, so the help works without a content folder.
    if (options.help) {
        out << check::CheckUsage();
        return 0;
    }
    std::vector<std::string> names;
    std::vector<int> numbers;
    // The names have to be read first: their count is the upper limit for the chosen level
    // numbers.
    if (!ReadLevelList(options, names, error) || !options.LevelNumbers(static_cast<int>(names.size()), numbers, error)) {
        err << "milliner-check: " << error << "\n";
        return 2;
    }
    game::ContentDiagnostics shared;
    std::unique_ptr<game::GameContent> content = game::ContentLoader::LoadShared(options.contentFolder, shared);
    if (!content) {
        err << "milliner-check: the content in " << options.contentFolder.string() << " has errors:\n" << shared.ErrorText() << "\n";
        return 2;
    }

    // Each level file is checked on its own: one the loader refuses is reported, the rest played.
    std::vector<std::string> refused(names.size());
    std::vector<check::PlayTask> tasks;
    for (int n : numbers) {
        // Level numbers start at 1 and vector places at 0, so level 3 is names[2]. LevelNumbers
        // has already kept n within the list.
        const std::string& name = names[static_cast<std::size_t>(n - 1)];
        const std::string file = (options.contentFolder / "levels" / (name + ".json")).string();
        game::ContentDiagnostics d;
        // The loaded level is dropped at once; this call only finds out whether the file is
        // accepted. The task carries the path.
        if (!game::ContentLoader::LoadTestLevel(file, *content, d)) {
            // Trailing line breaks are cut so that the message fits on one line of err.
            std::string message = d.ErrorText();
            while (!message.empty() && message.back() == '\n') message.pop_back();
            refused[static_cast<std::size_t>(n - 1)] = message;
            err << "milliner-check: level " << n << " (" << name << ") refused: " << message << "\n";
            // A refused level gets no tasks, but it keeps its place in numbers and so still gets a
            // row per bot below.
            continue;
        }
        // Each bot gets the same seeds 1..N on a level, so their win rates come from the same set
        // of seeds. With 50 seeds and two bots a level adds 100 tasks.
        for (const std::string& bot : options.bots)
            for (int seed = 1; seed <= options.seeds; ++seed) tasks.push_back({n, file, bot, seed});
    }

    check::RunStats stats;
    const std::vector<check::PlayResult> results = check::RunAll(tasks, options, static_cast<int>(numbers.size()), stats);

    std::vector<check::LevelRow> rows;
    double gameSeconds = 0.0, trySeconds = 0.0;
    long tries = 0;
    for (int n : numbers) {
        const std::string& name = names[static_cast<std::size_t>(n - 1)];
        for (const std::string& bot : options.bots) {
            std::vector<check::PlayResult> plays;
            // results[i] is the answer to tasks[i], whatever order the workers finished in, so the
            // task tells which level and bot a result belongs to.
            for (std::size_t i = 0; i < tasks.size(); ++i)
                if (tasks[i].level == n && tasks[i].bot == bot) plays.push_back(results[i]);
            check::LevelRow row = check::Summarise(n, name, bot, plays);
            row.refused = refused[static_cast<std::size_t>(n - 1)];
            rows.push_back(row);
        }
    }
    for (const check::PlayResult& r : results) {
        gameSeconds += r.seconds;
        trySeconds += r.trySeconds;
        tries += r.tries;
    }
    check::PrintTable(out, rows);
    // If every chosen level was refused, RunAll returns before measuring any time. The tiny
    // divisor keeps the rates finite: 0 plays / 1e-9 is 0.
    const double wall = stats.wallSeconds > 0 ? stats.wallSeconds : 1e-9;
    const double cpu = stats.cpuSeconds > 0 ? stats.cpuSeconds : 1e-9;
    const double plays = static_cast<double>(results.size());
    // Wall time gives the speed of the whole pool, processor time that of one core: 144 plays in 2
    // s of wall time and 6 s of processor time are 72 plays/s and 24 per core.
    out << "\n" << results.size() << " plays on " << stats.jobs << " processes"
        << Format(" in %.2f s (%.2f s of processor time): %.1f plays/s", wall, cpu, plays / wall)
        << Format(", %.1f plays/s per core\n", plays / cpu);
    out << Format("game seconds played: %.0f: %.0fx real time, %.0fx per core\n", gameSeconds, gameSeconds / wall, gameSeconds / cpu);
    // Look-ahead time is kept apart from the time played, and only this last figure adds the two.
    out << "look-ahead: " << tries
        << Format(" tries, %.0f game seconds more; all game seconds simulated: %.0fx real time per core\n", trySeconds,
                  (gameSeconds + trySeconds) / cpu);

    bool written = true;
    if (!options.jsonFile.empty()) {
        // The ordered type keeps the keys in the order they are set here, where plain json would
        // sort them.
        nlohmann::ordered_json j;
        j["seeds"] = options.seeds;
        j["bots"] = options.bots;
        j["levels"] = check::TableJson(rows);
        j["measured"] = {{"plays", results.size()}, {"wallSeconds", wall}, {"processorSeconds", cpu}, {"processes", stats.jobs},
                         {"gameSeconds", gameSeconds}, {"lookAheadTries", tries}, {"lookAheadGameSeconds", trySeconds}};
        // Write stands left of && so that it runs even after an earlier file failed; the other way
        // round, one failure would skip the rest.
        written = Write(options.jsonFile, j.dump(2) + "\n", err) && written;
    }
    if (!options.csvFile.empty()) written = Write(options.csvFile, check::TableCsv(rows), err) && written;
    if (!options.plotFile.empty()) written = Write(options.plotFile, check::DifficultyPlot(rows, options.seeds), err) && written;
    // A failed write outranks a refused level: with both, the exit code is 2.
    if (!written) return 2;
    for (const std::string& r : refused)
        if (!r.empty()) return 1;
    return 0;
}

}  // namespace check
