/*
 * Turns the CSV text of a voice script into timed lines and keeps one player per world within
 * reach. ReadVoiceData goes row by row, with DecodeSoundEffect splitting the last cell into cues,
 * and a row with a bad number or cue is logged and dropped whole, so no half-read line gets
 * through. The scheduler then queues the lines in their script order.
 */
#include "story/script/sound_timeline_player.h"

#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "framework/data/csv.h"

namespace story {

namespace {

// The cells a row must have, from the direction to the sound cues. ReadVoiceData reads up to
// cells[8], so the two must change together.
constexpr size_t kCells = 9;

// A number of seconds written with a point; spaces around it are allowed, nothing else.
bool ParseSeconds(std::string_view cell, float& out) {
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
    // Blank is a failure here; ReadVoiceData lets an empty delay cell pass before it asks.
    if (cell.empty()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // "1.5s" fails because reading stops before the end. from_chars also accepts "inf" and "nan",
    // which the last test refuses.
    if (ec != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

SoundTimeLinePlayer::TimeLineScheduler::TimeLineScheduler(std::vector<TimeLineData> lines) : datas(std::move(lines)) {
    // The queue gets copies, so datas still holds the whole script as the queue is emptied.
    for (auto& line : datas) _timeLineQueue.push(line);
}

SoundTimeLinePlayer* SoundTimeLinePlayer::Instance() {
    // m_instance is set in OnWake, not here, so the return relies on Add waking the component.
    // With no current world the result is null.
    if (!m_instance && eng::World::HasCurrent()) eng::Node::Create("SoundTimeLinePlayer")->Add<SoundTimeLinePlayer>();
    return m_instance.get();
}

void SoundTimeLinePlayer::OnWake() {
    m_instance = this;
    node()->SetName("[SoundTimeLinePlayer]");
}

std::vector<SoundTimeLinePlayer::TimeLineData> SoundTimeLinePlayer::ReadVoiceData(const std::string& csvString,
                                                                                  const std::string& source) {
    std::vector<int> rowLines;
    auto rows = framework::CSV::Decode(csvString, &rowLines);
    std::vector<TimeLineData> lines;
    if (rows.empty()) {
        eng::LogError("{}: the script is empty, not even a header", source);
        return lines;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        int at = rowLines[r];
        if (cells.size() < kCells) {
            eng::LogError("{}:{}: a line has {} cells, not {}; the row is dropped", source, at, cells.size(), kCells);
            continue;
        }
        TimeLineData line;
        line.direction = cells[0];
        line.role = cells[1];
        // An empty cell is allowed and leaves the delay at its default.
        if (!cells[2].empty() && !ParseSeconds(cells[2], line.delay)) {
            eng::LogError("{}:{}: the delay '{}' is not a number; the row is dropped", source, at, cells[2]);
            continue;
        }
        line.filePath = cells[3];
        line.text = cells[4];
        line.animation = cells[5];
        line.endAnimation = cells[6];
        line.interaction = cells[7];
        if (!DecodeSoundEffect(cells[8], line.soundEffects)) {
            eng::LogError("{}:{}: the sound cues '{}' are not 'seconds,path' joined by ';'; the row is dropped", source,
                          at, cells[8]);
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool SoundTimeLinePlayer::DecodeSoundEffect(const std::string& soundeffect, std::vector<SoundEffect>& out) {
    out.clear();
    // No cues at all is a valid cell, not an error.
    if (soundeffect.empty()) return true;
    size_t start = 0;
    // The <= gives the text after a final ';' a turn of its own: "1,a;" ends in an empty cue
    // without a comma and is refused, while "0.5,a;2,b" gives two cues.
    while (start <= soundeffect.size()) {
        size_t end = soundeffect.find(';', start);
        if (end == std::string::npos) end = soundeffect.size();
        std::string_view cue(soundeffect.data() + start, end - start);
        size_t comma = cue.find(',');
        // On a failure out may already hold the cues before the bad one, so it is of use only when
        // the result is true.
        if (comma == std::string_view::npos) return false;
        SoundEffect effect;
        if (!ParseSeconds(cue.substr(0, comma), effect.delay)) return false;
        effect.path = std::string(cue.substr(comma + 1));
        // A path holds no ',' of its own, and a cue without one plays nothing.
        if (effect.path.empty() || effect.path.find(',') != std::string::npos) return false;
        out.push_back(std::move(effect));
        start = end + 1;
    }
    return true;
}

}  // namespace story
