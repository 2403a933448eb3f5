/*
 * Plays each stage with each seed of a range and sums the runs up as one row per stage, printed as
 * a Markdown table or as JSON. With more than one job allowed, each run gets its own child
 * process, which sends its numbers back through a pipe as one line of text; otherwise the runs
 * follow one another in this process. Both ways fill the same lists, indexed by stage, from which
 * the win rate and the medians are taken. A run that fails still counts as a run, marked as an
 * error.
 */
#include "app/play/Balance.h"
#include "frame/Utils.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace game::play {

namespace {

// What a run reports back to the report.
struct RunNumbers {
    // Error is the default, so a fresh RunNumbers stands for a failed run wherever no result came
    // back.
    StageResult::Outcome outcome = StageResult::Outcome::Error;
    int wave = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    std::string error;
};

RunNumbers PlayOne(const BalanceConfig& config, const std::string& stage, int seed) {
    PlayConfig play;
    play.stages = {stage};
    play.seed = seed;
    play.bot = config.bot;
    play.waveSeconds = config.waveSeconds;
    play.deck = config.deck;
    const PlayResult result = Play(play);
    RunNumbers numbers;
    numbers.simSeconds = result.simSeconds;
    numbers.wallSeconds = result.wallSeconds;
    numbers.error = result.error;
    if (!result.stages.empty()) {
        // Exit code 1 overrides the stage's own outcome, so a run that broke is not counted as a
        // win or a loss. With no stage result at all, the defaults stay: Error at wave 0.
        numbers.outcome = result.exitCode == 1 ? StageResult::Outcome::Error : result.stages.back().outcome;
        numbers.wave = result.stages.back().wave;
    }
    return numbers;
}

// One line holds four numbers and then the free text, for example "1 12 340.500000 2.250000 no
// deck". Decode reads the same order, so the two must change together.
std::string Encode(const RunNumbers& n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d %d %.6f %.6f ", static_cast<int>(n.outcome), n.wave, n.simSeconds,
                  n.wallSeconds);
    // The parent reads only after the child has ended, so the line must fit into the pipe's buffer
    // or the child would block while writing. Cutting the text keeps it short, and replacing line
    // breaks keeps it a single line.
    std::string error = n.error.substr(0, 1000);
    std::replace(error.begin(), error.end(), '\n', ' ');
    return buffer + error + "\n";
}

bool Decode(const std::string& text, RunNumbers& n) {
    int outcome = 0;
    int used = 0;
    // The %n stores how many characters were read but is not counted in the result, hence the
    // comparison with 4. In "1 12 340.500000 2.250000 no deck" it gives 25, where the error text
    // begins.
    if (std::sscanf(text.c_str(), "%d %d %lf %lf %n", &outcome, &n.wave, &n.simSeconds, &n.wallSeconds, &used) < 4)
        return false;
    n.error = text.substr(static_cast<size_t>(used));
    while (!n.error.empty() && (n.error.back() == '\n' || n.error.back() == ' ')) n.error.pop_back();
    // Checked before the cast, so a number outside 0 to 3 makes the whole line unreadable.
    if (outcome < 0 || outcome > 3) return false;
    n.outcome = static_cast<StageResult::Outcome>(outcome);
    return true;
}

// The stage is an index into the config's stages, and the same index picks the result list.
struct Job {
    size_t stage;
    int seed;
};

// Runs every job, `jobs` at a time, each in a child process; a child that dies counts as an error.
std::vector<std::vector<RunNumbers>> RunForked(const BalanceConfig& config, const std::vector<Job>& work,
                                               std::ostream* progress) {
    // Within a stage the results lie in the order the children finished, not by seed; the counts
    // and medians do not depend on it.
    std::vector<std::vector<RunNumbers>> out(config.stages.size());
    struct Child {
        Job job;
        int fd;
    };
    std::map<pid_t, Child> running;
    size_t nextJob = 0;
    auto record = [&](const Job& job, const RunNumbers& n) {
        out[job.stage].push_back(n);
        if (progress)
            *progress << config.stages[job.stage] << " seed " << job.seed << ": "
                      << (n.outcome == StageResult::Outcome::Win    ? "win"
                          : n.outcome == StageResult::Outcome::Loss ? "loss"
                                                                    : "error")
                      << " wave " << n.wave << (n.error.empty() ? "" : " (" + n.error + ")") << std::endl;
    };
    while (nextJob < work.size() || !running.empty()) {
        // Fills every free slot before waiting. A job whose pipe or fork fails is recorded as an
        // error at once and takes no slot.
        while (nextJob < work.size() && static_cast<int>(running.size()) < config.jobs) {
            const Job job = work[nextJob++];
            int fds[2];
            if (::pipe(fds) != 0) {
                record(job, RunNumbers{});
                continue;
            }
            // A fork copies unwritten stdio buffers, so they are emptied first; otherwise the
            // child could print the same text again.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                const std::string line = Encode(PlayOne(config, config.stages[job.stage], job.seed));
                // A short write turns into exit status 1, which the parent records as an error.
                // Leaving through _exit skips the exit handlers and static destructors copied from
                // the parent.
                const ssize_t written = ::write(fds[1], line.data(), line.size());
                ::_exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                record(job, RunNumbers{});
                continue;
            }
            running[pid] = {job, fds[0]};
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        std::string text;
        char buffer[256];
        // The read reaches its end because no writing end is left: the parent closes its copy
        // before the next fork, so no sibling inherits it, and the child's closes when it exits.
        for (ssize_t got; (got = ::read(it->second.fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        ::close(it->second.fd);
        RunNumbers n;
        // Decode may have filled some fields before it gave up, so a failed run is reset as a
        // whole.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(text, n)) n = RunNumbers{};
        record(it->second.job, n);
        running.erase(it);
    }
    return out;
}

}  // namespace

// Takes a copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 gives (2 + 3) /
// 2 = 2.5; no values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool ParseSeeds(const std::string& text, int& first, int& last) {
    std::smatch m;
    // Nine digits at most keep each number within the range of int, so the conversions below
    // cannot overflow.
    static const std::regex range(R"((\d{1,9})\.\.(\d{1,9}))");
    static const std::regex single(R"((\d{1,9}))");
    if (std::regex_match(text, m, range)) {
        first = std::stoi(m[1]);
        last = std::stoi(m[2]);
    } else if (std::regex_match(text, m, single)) {
        first = last = std::stoi(m[1]);
    } else {
        return false;
    }
    // "3..7" gives 3 and 7, and "5" gives 5 twice. "7..3" is refused here, after both outputs were
    // already set.
    return first <= last;
}

std::string DeckName(const std::vector<std::string>& deck) {
    if (deck.empty()) return "the new profile's deck";
    std::string out = "deck ";
    for (size_t i = 0; i < deck.size(); ++i) out += (i ? "," : "") + deck[i];
    return out;
}

std::vector<BalanceRow> RunBalance(const BalanceConfig& config, std::ostream* progress) {
    // One job per stage and seed, both ends of the range included: two stages with seeds 1 to 3
    // make six jobs.
    std::vector<Job> work;
    for (size_t s = 0; s < config.stages.size(); ++s)
        for (int seed = config.firstSeed; seed <= config.lastSeed; ++seed) work.push_back({s, seed});

    std::vector<std::vector<RunNumbers>> runs(config.stages.size());
    if (config.jobs > 1) {
        runs = RunForked(config, work, progress);
    } else {
        for (const Job& job : work) {
            runs[job.stage].push_back(PlayOne(config, config.stages[job.stage], job.seed));
            if (progress)
                *progress << config.stages[job.stage] << " seed " << job.seed << " done"
                          << (runs[job.stage].back().error.empty() ? "" : " (" + runs[job.stage].back().error + ")")
                          << std::endl;
        }
    }

    std::vector<BalanceRow> rows;
    for (size_t s = 0; s < config.stages.size(); ++s) {
        BalanceRow row;
        row.stage = config.stages[s];
        std::vector<double> waves, sim, wall;
        // Errors stay in the run count and the medians: 6 wins in 10 runs with one error give a
        // rate of 0.6, and a run that brought back no numbers enters as wave 0.
        for (const RunNumbers& n : runs[s]) {
            ++row.runs;
            if (n.outcome == StageResult::Outcome::Win) ++row.wins;
            if (n.outcome == StageResult::Outcome::Error) ++row.errors;
            waves.push_back(n.wave);
            sim.push_back(n.simSeconds);
            wall.push_back(n.wallSeconds);
        }
        row.winRate = row.runs ? static_cast<double>(row.wins) / row.runs : 0;
        row.medianWave = Median(waves);
        row.medianSimSeconds = Median(sim);
        row.medianWallSeconds = Median(wall);
        rows.push_back(row);
    }
    return rows;
}

std::string BalanceTable(const std::vector<BalanceRow>& rows, const BalanceConfig& config) {
    std::ostringstream out;
    out << "bot " << config.bot << ", seeds " << config.firstSeed << ".." << config.lastSeed << ", "
        << DeckName(config.deck) << "\n\n";
    out << "| stage | runs | win rate | median wave reached | median run time (simulated) | median run time (real) | errors |\n";
    out << "|---|---|---|---|---|---|---|\n";
    // The win rate is kept as a fraction and multiplied by 100 only for this table; the JSON
    // writes the fraction itself.
    for (const BalanceRow& r : rows)
        out << "| " << r.stage << " | " << r.runs << " | " << Utils::Fixed(100 * r.winRate, 0) << "% | "
            << Utils::Fixed(r.medianWave, 1) << " | " << Utils::Fixed(r.medianSimSeconds, 0) << " s | "
            << Utils::Fixed(r.medianWallSeconds, 2) << " s | " << r.errors << " |\n";
    return out.str();
}

std::string BalanceJson(const std::vector<BalanceRow>& rows, const BalanceConfig& config) {
    std::ostringstream out;
    out << "{\"bot\":\"" << config.bot << "\",\"seeds\":[" << config.firstSeed << "," << config.lastSeed
        << "],\"deck\":[";
    // The comma goes before each entry but the first, so an empty deck gives [].
    for (size_t i = 0; i < config.deck.size(); ++i) out << (i ? "," : "") << "\"" << config.deck[i] << "\"";
    out << "],\"stages\":[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const BalanceRow& r = rows[i];
        out << (i ? "," : "") << "{\"stage\":\"" << r.stage << "\",\"runs\":" << r.runs << ",\"wins\":" << r.wins
            << ",\"errors\":" << r.errors << ",\"winRate\":" << Utils::Fixed(r.winRate, 4)
            << ",\"medianWave\":" << Utils::Fixed(r.medianWave, 1) << ",\"medianSimSeconds\":" << Utils::Fixed(r.medianSimSeconds, 3)
            << ",\"medianWallSeconds\":" << Utils::Fixed(r.medianWallSeconds, 3) << "}";
    }
    out << "]}";
    return out.str();
}

}  // namespace game::play
