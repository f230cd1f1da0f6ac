/*
 * Checks one level in two stages and gathers the findings as lines of text. The first stage loads
 * the level in a session of its own, measures checkpoints, flags and holes on the loaded scene and
 * the map file, then runs a few frames while the log is captured. The second replays the recorded
 * run, and only if the level loaded without losing an object. The helpers share the growing
 * problem list, and its wording matters: a line's opening decides whether the replay runs, and the
 * file name is cut from the lines at the end.
 */
#include "game/authoring/LevelCheck.h"

#include "engine/core/Log.h"
#include "engine/input/Replay.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tiled/TiledFormat.h"
#include "engine/tiled/TiledMap.h"
#include "game/authoring/JumpReach.h"
#include "game/authoring/LevelRun.h"
#include "game/authoring/LevelSession.h"
#include "game/bosses/BOSS_1.h"
#include "game/bosses/BOSS_2.h"
#include "game/bosses/BOSS_3.h"
#include "game/core/CheckPoint.h"
#include "game/core/GameFinishFlag.h"
#include "game/player/CharacterHolder.h"
#include "game/player/PlatformController.h"
#include "game/player/Player.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {
namespace {

// A map with more faulty objects than this is reported up to here.
constexpr int MaxContentFaults = 20;
// Frames of the level's start in which its log is read: every object awake and animated once.
constexpr int StartFrames = 10;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Rounds to a tenth and drops a trailing zero, so 12.34 reads "12.3" and 12.0 reads "12".
std::string Units(float v) { return fmt::format("{:g}", std::round(v * 10) / 10); }

/// The index N of a message's "/objects/N" pointer into the level's document, or −1.
int FaultyObject(const std::string& message, const std::string& file) {
    // The pointer has to stand at the very start: for file "a.tmj", the message "a.tmj:
    // /objects/12/x" gives 12, and the same text further in gives -1.
    std::string lead = file + ": /objects/";
    if (message.rfind(lead, 0) != 0) return -1;
    size_t at = lead.size(), end = at;
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    // Without a digit there is nothing to convert, and more than six are refused so that stoi
    // cannot overflow and throw.
    if (end == at || end - at > 6) return -1;
    return std::stoi(message.substr(at, end - at));
}

/// Loads the level, setting aside the objects the game cannot build (each one a problem) so the rest of the
/// level can still be checked. False when the level cannot be loaded at all.
bool LoadLevel(engine::Runtime& rt, const engine::SceneEntry& level, std::vector<std::string>& problems) {
    // The ordinary load comes first; the document is converted and patched only after it fails.
    auto first = rt.LoadSceneNow(level.name);
    if (first) return true;
    std::string error = first.Error();
    auto document = engine::ConvertTiledMap(rt, level.path);
    if (!document) {
        problems.push_back(document.Error());
        return false;
    }
    nlohmann::json doc = std::move(document).Value();
    // The retries load from a document, so they are handed the level's own name and build index to
    // take its place.
    int buildIndex = rt.content.Project().SceneIndex(level.name);
    // Each round removes one object and loads again. Erasing shifts the later objects down by one,
    // so the next index has to come from the new error, read against the shortened list.
    for (int faults = 0; faults < MaxContentFaults; ++faults) {
        int index = FaultyObject(error, level.path);
        nlohmann::json& objects = doc["objects"];
        // An error that points at no existing object cannot be cured by removing one, so the level
        // counts as not loadable.
        if (index < 0 || !objects.is_array() || index >= static_cast<int>(objects.size())) {
            problems.push_back(error);
            return false;
        }
        std::string name = objects[static_cast<size_t>(index)].value("name", "");
        // The opening word and quote are what CheckLevel looks for to tell that an object was set
        // aside; change both together.
        problems.push_back("object \"" + name + "\": " + error);
        objects.erase(static_cast<size_t>(index));
        auto again = rt.LoadSceneFromDocument(doc, level.path, level.name, buildIndex);
        if (again) return true;
        error = again.Error();
    }
    problems.push_back("more faulty objects than " + std::to_string(MaxContentFaults) + "; the rest is not checked");
    return false;
}

float PositionX(const engine::Component& c) { return c.GetTransform().Position().x; }

void CheckCheckpoints(engine::Scene& scene, const LevelCheckRules& rules, std::vector<std::string>& problems) {
    std::vector<float> points;
    for (const CheckPoint* c : scene.FindObjectsOfType<CheckPoint>()) points.push_back(PositionX(*c));
    // The scene gives no promised order, and the gap checks below compare neighbours from left to
    // right.
    std::sort(points.begin(), points.end());
    std::vector<float> flags;
    for (const GameFinishFlag* f : scene.FindObjectsOfType<GameFinishFlag>()) flags.push_back(PositionX(*f));
    bool boss = !scene.FindObjectsOfType<BOSS_1>().empty() || !scene.FindObjectsOfType<BOSS_2>().empty() ||
                !scene.FindObjectsOfType<BOSS_3>().empty();
    if (flags.empty() && !boss) problems.push_back("no finish flag (GameFinishFlag), and no boss whose death finishes the level");

    const Player* player = scene.FindObjectOfType<Player>();
    if (points.empty()) {
        problems.push_back("no checkpoint: the player has nowhere to continue from");
        // The checks from here on read the first and last checkpoint, which an empty list does not
        // have.
        return;
    }
    if (player && std::fabs(points.front() - PositionX(*player)) > rules.firstCheckpointWithin)
        problems.push_back(fmt::format("the first checkpoint (x {}) is more than {} units from the player's start (x {})",
                                       Units(points.front()), Units(rules.firstCheckpointWithin), Units(PositionX(*player))));
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i] - points[i - 1] > rules.checkpointSpacing)
            problems.push_back(fmt::format("checkpoints at x {} and x {} are {} units apart (at most {})",
                                           Units(points[i - 1]), Units(points[i]), Units(points[i] - points[i - 1]),
                                           Units(rules.checkpointSpacing)));
    if (!flags.empty()) {
        // With several flags the rightmost counts. With the default spacing of 40 and a last
        // checkpoint at x 100, a flag at 100 is not right of it, one at 140 passes and one at 141
        // is too far.
        float flag = *std::max_element(flags.begin(), flags.end());
        if (flag <= points.back())
            problems.push_back(fmt::format("the finish flag (x {}) is not right of the last checkpoint (x {})", Units(flag),
                                           Units(points.back())));
        else if (flag - points.back() > rules.checkpointSpacing)
            problems.push_back(fmt::format("the finish flag (x {}) is {} units past the last checkpoint (at most {})",
                                           Units(flag), Units(flag - points.back()), Units(rules.checkpointSpacing)));
    }
}

struct Weakest {
    float reach = 0;
    std::string who;
};

/// The character with the shortest jump among those the player can pick (the level's own player when the
/// level holds no choice).
Weakest WeakestCharacter(engine::Runtime& rt, std::vector<std::string>& problems) {
    // Starts above any realistic reach so that the first readable character replaces it; the empty
    // name marks that none has yet.
    Weakest weakest{1e9f, ""};
    if (const CharacterHolder* holder = CharacterHolder::Instance)
        for (const engine::Template* t : holder->Characters) {
            if (!t) continue;
            auto fields = ReadJumpFields(rt.content, *t);
            if (!fields) {
                // A character that cannot be read is reported and passed over, so the others still
                // decide the weakest reach.
                problems.push_back("character " + fields.Error());
                continue;
            }
            float reach = JumpReach(fields.Value());
            if (reach < weakest.reach) weakest = {reach, t->path};
        }
    // Also taken when a holder exists but none of its characters could be read. Without a player
    // either, the reach is 0.
    if (weakest.who.empty()) {
        const Player* player = rt.ActiveScene().FindObjectOfType<Player>();
        if (!player) return {0, ""};
        JumpFields fields{player->moveSpeed, player->maxJumpHeight, player->minJumpHeight, player->timeToJumpApex,
                          player->numberOfJumpMax};
        weakest = {JumpReach(fields), "the level's player"};
    }
    return weakest;
}

/// Holes: runs of map columns with no solid or one-way tile at any height, unless a moving platform's
/// travel leaves no more than the reach open on either side.
void CheckHoles(engine::Runtime& rt, const engine::SceneEntry& level, const Weakest& weakest,
                std::vector<std::string>& problems) {
    // The map is read again from its file because the tile layers are needed here, so objects set
    // aside during the load make no difference.
    auto map = engine::ReadTiledMap(rt.content, level.path);
    if (!map) return;  // the load said why
    const engine::TiledMap& m = map.Value();
    std::vector<bool> footing(static_cast<size_t>(m.width), false);
    for (const engine::TiledLayer& layer : m.layers) {
        const engine::TiledProperty* collision = layer.properties.Find("collision");
        bool stands = collision && (collision->value == "solid" || collision->value == "oneway");
        if (layer.kind != engine::TiledLayer::Kind::Tiles || !stands) continue;
        // Cells are stored row by row, so the remainder is the column: in a map 100 wide, cell 205
        // is column 5. The flag bits are masked off first, since an empty cell is one whose
        // remaining number is 0.
        for (size_t i = 0; i < layer.gids.size(); ++i)
            if ((layer.gids[i] & ~engine::TiledMap::FlagBits) != 0) footing[i % static_cast<size_t>(m.width)] = true;
    }
    struct Span {
        float lo, hi;
    };
    std::vector<Span> platforms;
    for (PlatformController* p : rt.ActiveScene().FindObjectsOfType<PlatformController>()) {
        // Starting both at 0 keeps the platform's resting place in its travel even if the
        // waypoints all lie to one side.
        float lo = 0, hi = 0;
        for (const engine::Vector3& w : p->localWaypoints) {
            lo = std::min(lo, w.x);
            hi = std::max(hi, w.x);
        }
        // A platform without a collider is taken as one unit wide, centred on its position.
        engine::Rect box{PositionX(*p) - 0.5f, 0, 1, 1};
        if (const auto* collider = p->GameObject().GetComponent<engine::Collider>()) box = collider->Bounds();
        // The waypoints are offsets, so they widen the box: one from x 10 to 12 with offsets -3
        // and 4 covers 7 to 16.
        platforms.push_back({box.x + lo, box.x + box.width + hi});
    }
    // Sixteen pixels make one unit, so a map with 32-pixel tiles has columns two units wide.
    float unit = static_cast<float>(m.tileWidth) / 16.0f;  // world units per map column
    for (int x = 0; x < m.width;) {
        if (footing[static_cast<size_t>(x)]) {
            ++x;
            continue;
        }
        int start = x;
        while (x < m.width && !footing[static_cast<size_t>(x)]) ++x;
        float from = static_cast<float>(start) * unit, to = static_cast<float>(x) * unit;
        // A hole exactly as wide as the reach still counts as jumpable.
        if (to - from <= weakest.reach) continue;
        // One platform has to do it alone; two are not joined into a chain. For a hole from 20 to
        // 32 and a reach of 5, travel covering 24 to 28 leaves 4 open on each side and passes.
        bool spanned = std::any_of(platforms.begin(), platforms.end(), [&](const Span& s) {
            return s.lo < to && s.hi > from && s.lo - from <= weakest.reach && to - s.hi <= weakest.reach;
        });
        if (!spanned)
            problems.push_back(fmt::format("the hole at x {}..{} is {} units wide; {} jumps {} at most", Units(from),
                                           Units(to), Units(to - from), weakest.who, Units(weakest.reach)));
    }
}

void CheckReplay(const std::string& contentRoot, const engine::SceneEntry& level, const std::string& replaysDir,
                 const LevelCheckRules& rules, LevelReport& report) {
    std::string stem = std::filesystem::path(level.path).stem().string();
    std::string path = replaysDir + "/" + stem + ".replay";
    std::error_code ec;
    // The error-code form is used so that a file system error counts as a missing run instead of
    // throwing.
    if (!std::filesystem::exists(path, ec)) {
        report.problems.push_back("no recorded run " + path + " (record one with skipjack_autopilot or --record)");
        return;
    }
    auto replay = engine::ReplayPlayer::Load(path);
    if (!replay) {
        report.problems.push_back("the recorded run cannot be read: " + replay.Error());
        return;
    }
    // A run made for another level would fail for reasons that say nothing about this one, so the
    // names are compared before it is played.
    if (replay.Value().Scene() != level.name) {
        report.problems.push_back("the recorded run " + path + " plays \"" + engine::Log::Escape(replay.Value().Scene()) +
                                  "\", not this level");
        return;
    }
    auto run = RunLevelReplay(contentRoot, level.name, replay.Value());
    if (!run) return;  // the level's own load reported it
    const LevelRunOutcome& outcome = run.Value();
    if (!outcome.finished) {
        report.problems.push_back(fmt::format(
            "the recorded run {} no longer finishes the level: after its {} frames the game is {} with the player at "
            "x {}, y {}",
            path, replay.Value().FrameCount(), outcome.lastState, Units(outcome.lastPosition.x), Units(outcome.lastPosition.y)));
        return;
    }
    int used = outcome.timer - outcome.timeLeft;
    report.replaySecondsUsed = used;
    if (static_cast<float>(outcome.timeLeft) < static_cast<float>(outcome.timer) * rules.timerSpare) {
        // Solves for the timer at which the time used leaves exactly the spare share, rounded up.
        // With a timer of 120 and 29 s left, 91 s were used and 29 is under 40, so it suggests 91
        // / (2/3) = 136.5, hence 137.
        int enough = static_cast<int>(std::ceil(static_cast<float>(used) / (1 - rules.timerSpare)));
        report.problems.push_back(fmt::format(
            "timer {} s: the recorded run finishes with {} s left, less than a third; set it to at least {}",
            outcome.timer, outcome.timeLeft, enough));
    }
}

/// Messages name the level's file; the report's lines are printed after it already.
LevelReport& Tidy(LevelReport& report) {
    // Cuts the file name at the start of a line or right after a ": ", as in "object "coin":
    // a.tmj: /objects/3", which becomes "object "coin": /objects/3". Elsewhere it may be part of a
    // path and stays.
    std::string lead = report.level.path + ": ";
    for (std::string& p : report.problems) {
        size_t at = p.find(lead);
        if (at != std::string::npos && (at == 0 || p.compare(at - 2, 2, ": ") == 0)) p.erase(at, lead.size());
    }
    return report;
}

}  // namespace

// Keeps the order of the build list; scenes whose path does not end in ".tmj" are left out.
std::vector<engine::SceneEntry> BuildListLevels(const engine::ProjectSettings& project) {
    std::vector<engine::SceneEntry> levels;
    for (const engine::SceneEntry& e : project.scenes)
        if (EndsWith(e.path, ".tmj")) levels.push_back(e);
    return levels;
}

LevelReport CheckLevel(const std::string& contentRoot, const engine::SceneEntry& level, const std::string& replaysDir,
                       const LevelCheckRules& rules) {
    LevelReport report;
    report.level = level;
    {
        auto session = LevelSession::Open(contentRoot, 1);
        if (!session) {
            report.problems.push_back(session.Error());
            return report;
        }
        engine::Runtime& rt = session.Value()->GetRuntime();
        // What the level logs as a fault while it loads and starts (a setting skipped, a sprite missing)
        // is a problem too.
        engine::LogCapture log;
        // The log capture above has to exist before this call, or faults logged during the load
        // would be lost.
        bool loaded = LoadLevel(rt, level, report.problems);
        if (loaded) {
            // These checks come before any frame is run, so they measure the positions the level
            // was loaded with and not where things have moved since.
            CheckCheckpoints(rt.ActiveScene(), rules, report.problems);
            Weakest weakest = WeakestCharacter(rt, report.problems);
            report.weakestReach = weakest.reach;
            CheckHoles(rt, level, weakest, report.problems);
            rt.Run(StartFrames);
        }
        // Runs for a failed load too, so its warnings are reported with the error. A line already
        // listed is not added twice, which keeps a fault logged on each frame to one entry.
        for (const std::string& line : log.Lines())
            if ((line.rfind("warning: ", 0) == 0 || line.rfind("error: ", 0) == 0) &&
                std::find(report.problems.begin(), report.problems.end(), line) == report.problems.end())
                report.problems.push_back(line);
        if (!loaded) return Tidy(report);
    }
    // With an object set aside, the recorded run would play a different level from the one on
    // disk, and its result would mislead.
    bool loadedWhole = std::none_of(report.problems.begin(), report.problems.end(),
                                    [](const std::string& p) { return p.rfind("object \"", 0) == 0; });
    if (loadedWhole) CheckReplay(contentRoot, level, replaysDir, rules, report);
    return Tidy(report);
}

}  // namespace game
