/*
 * Plays the requested levels in order and reports after each return to the map. SoakRoute moves
 * between screens, playLevel() lets the reference player decide the running game and goes back to
 * the map, and report() measures the process, feeds SoakVerdict and prints a JSON line. A step
 * that fails ends the run through fail(), which prints its own line and then the summary a full
 * run also ends with. The game of a level must already be running when playLevel() is called.
 */
#include "tools/autoplay/soak_session.h"

#include <box2d/box2d.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <ostream>

#include "GameFrame.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "tools/autoplay/game_loop.h"
#include "tools/autoplay/level_result.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

}  // namespace

// Resident size is judged only without the sanitizer and the emulator, whose own memory would
// count in it. The request and the stream are held by reference and must outlive the session.
SoakSession::SoakSession(const AutoplayRequest& request, std::ostream& out)
    : m_request(request),
      m_out(out),
      m_verdict(!SoakFigures::kUnderAddressSanitizer && !SoakFigures::kUnderEmulation) {}

int SoakSession::run() {
    if (!m_route.startFromTitle(m_request.firstLevel)) return fail(m_request.firstLevel, m_route.failure());
    for (int level = m_request.firstLevel; level <= m_request.lastLevel; ++level) {
        if (!playLevel(level)) return fail(level, m_failure);
        // The last level has no way onward: for levels 3 to 5 this runs for 4 and 5. A failure
        // here is booked on the level being entered.
        if (level < m_request.lastLevel && !m_route.playFromMap(level + 1))
            return fail(level + 1, m_route.failure());
    }
    return summarize(true);
}

bool SoakSession::playLevel(int level) {
    // Noted while the game is still running, since the way back to the map leaves it. The
    // reference is weak, so the list itself keeps no frame alive.
    m_frames.emplace_back(runningFrame());
    // The popup hands out the bonus item; the player uses whatever the game holds.
    const LevelResult result = playRunningLevel(level, true);
    // The board comes down all the time, so a level the game has not decided is a stuck game.
    if (!result.won && result.reason != "lose line") {
        m_failure = "the player gave up on level " + std::to_string(level) + ": " + result.reason;
        return false;
    }
    if (!m_route.backToMap(level)) {
        m_failure = m_route.failure();
        return false;
    }
    report(level, result);
    return true;
}

long long SoakSession::bodiesAlive() {
    // Dead frames go first, so the loop below can use each remaining one without a null test.
    // Earlier levels' frames are counted too if they are still alive.
    std::erase_if(m_frames, [](const engine::WeakRef<GameFrame>& frame) { return !frame.get(); });
    long long bodies = 0;
    for (const engine::WeakRef<GameFrame>& frame : m_frames)
        if (const b2World* world = frame.get()->world()) bodies += world->GetBodyCount();
    return bodies;
}

void SoakSession::report(int level, const LevelResult& result) {
    if (result.won) ++m_won;
    // The engine keeps every sound call and log line for the driver's dumps, which a
    // soak never reads; left alone they would be nearly all the growth it sees.
    engine::Audio::instance().clearCalls();
    engine::LogSink::instance().clear();
    // Taken after the two clearings, so their memory is not counted, and before this line's own
    // JSON buffer exists.
    const SoakFigures figures =
        SoakFigures::measure(engine::Director::instance().runningScene(), bodiesAlive());
    // Added before the line is written, so the first return prints as number 1.
    m_verdict.add(figures);
    rapidjson::StringBuffer text;
    JsonWriter out(text);
    out.StartObject();
    out.Key("soak");
    out.Int(m_verdict.returns());
    out.Key("level");
    out.Int(level);
    out.Key("won");
    out.Bool(result.won);
    out.Key("reason");
    if (result.won)
        out.Null();
    else
        out.String(result.reason.c_str());
    figures.write(out);
    out.EndObject();
    m_out << text.GetString() << std::endl;
}

int SoakSession::fail(int level, const std::string& failure) {
    rapidjson::StringBuffer text;
    JsonWriter out(text);
    out.StartObject();
    out.Key("soak");
    // The failed level was never added to the verdict, so its number is one past the count: after
    // 12 returns the failure is 13.
    out.Int(m_verdict.returns() + 1);
    out.Key("level");
    out.Int(level);
    out.Key("failure");
    out.String(failure.c_str());
    out.EndObject();
    m_out << text.GetString() << std::endl;
    return summarize(false);
}

// "flat" is null until there are returns past the warm-up. Bodies found alive are listed even then
// and still make the exit code 1. A run that did not complete also gives 1, with or without
// faults.
int SoakSession::summarize(bool completed) {
    const std::vector<std::string> faults = m_verdict.faults();
    rapidjson::StringBuffer text;
    JsonWriter out(text);
    out.StartObject();
    out.Key("soakSummary");
    out.Bool(true);
    out.Key("levels");
    out.Int(m_verdict.returns());
    out.Key("won");
    out.Int(m_won);
    out.Key("completed");
    out.Bool(completed);
    out.Key("flat");
    if (m_verdict.judged())
        out.Bool(faults.empty());
    else
        out.Null();
    out.Key("faults");
    out.StartArray();
    for (const std::string& fault : faults) out.String(fault.c_str());
    out.EndArray();
    // The pairs refer to the verdict's own optionals, so no figures are copied.
    const std::pair<const char*, const std::optional<SoakFigures>&> ends[] = {
        {"baseline", m_verdict.baseline()}, {"last", m_verdict.last()}};
    for (const auto& [key, figures] : ends) {
        out.Key(key);
        // The baseline is empty when the run ended before the tenth return, the last figures when
        // it ended before the first.
        if (!figures) {
            out.Null();
            continue;
        }
        out.StartObject();
        figures->write(out);
        out.EndObject();
    }
    out.EndObject();
    m_out << text.GetString() << std::endl;
    return completed && faults.empty() ? 0 : 1;
}
