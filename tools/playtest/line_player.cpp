#include "playtest/line_player.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources/store.h"
#include "engine/rig/armature.h"
#include "engine/rig/skeleton.h"
#include "engine/scene/type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "framework/data/csv.h"
#include "framework/resources/sprite_loader.h"

namespace playtest {

namespace {

using namespace eng;

float Seconds(const std::string& cell) {
    float v = 0;
    std::from_chars(cell.data(), cell.data() + cell.size(), v);
    return v;
}

// Plays a story's dialogue script over the rigs below, a line at a time, as a story scene
// shows it, so that a look scene is composed as the real screen: the line's animation on every
// armature and skeleton below that has it (the others scaled to zero, the end animation after
// it), the words and the speaker's head in the subtitle bar, the voice and the timed cues.
// Next goes on to the following line (after the last, the first again); each line logs
// "line ANIMATION", so a walkthrough can wait for it.
class LinePlayer final : public Component {
public:
    static void Describe(Type<LinePlayer>& t) {
        t.Field("script", &LinePlayer::script).Field("bar", &LinePlayer::bar).Handler("Next", &LinePlayer::Next);
    }
    std::string script;  // a data path, "dialogues/level1/start.csv"
    Ref<Node> bar;       // a kit/subtitle-bar, or none

    void OnFirstFrame() override {
        ResourceStore* store = ResourceStore::Current();
        auto text = store ? store->ReadText(script) : std::nullopt;
        if (!text) return LogError("no script '{}'", script);
        auto rows = framework::CSV::Decode(*text);
        for (size_t r = 1; r < rows.size(); ++r)
            if (rows[r].size() == 9) lines_.push_back(rows[r]);
        Show();
    }
    void Next() {
        if (lines_.empty()) return;
        line_ = (line_ + 1) % static_cast<int>(lines_.size());
        Show();
    }

private:
    enum { kRole = 1, kDelay, kFilePath, kText, kAnimation, kEndAnimation, kInteraction, kCues };

    void Show() {
        if (lines_.empty()) return;
        const auto& line = lines_[line_];
        const std::string& name = line[kAnimation];
        const std::string& end = line[kEndAnimation];
        LogInfo("line {}", name);
        for (Armature* a : node()->FindAllBelow<Armature>()) {
            auto names = a->animationNames();
            bool has = std::find(names.begin(), names.end(), name) != names.end();
            if (!Reveal(a->node(), has)) continue;
            Ref<Armature> armature(a);
            auto after = [armature, end] {
                if (armature && !end.empty()) armature->Play(end);
            };
            a->Play(name, after);
        }
        for (Skeleton* s : node()->FindAllBelow<Skeleton>()) {
            if (!Reveal(s->node(), s->data().FindAnimation(name) >= 0)) continue;
            s->PlayOnTrack(0, name, false);
            if (!end.empty()) s->QueueOnTrack(0, end, true, 0);
        }
        if (bar) {
            // A line without words shows no subtitle: the bar stands aside.
            bar->SetLocalScale(line[kText].empty() ? vec3(0) : vec3(1));
            if (auto* words = bar->FindBelow<ui::Text>()) words->text = line[kText];
            if (Node* head = bar->Find("Head/Portrait"); head && !line[kRole].empty())
                if (auto* portrait = head->Get<ui::Image>())
                    portrait->sprite = framework::SpriteLoader::LoadSprite("HeadIcon/" + line[kRole]);
        }
        auto* audio = framework::AudioManager::Instance();
        float delay = Seconds(line[kDelay]);
        if (!line[kFilePath].empty())
            audio->PlaySoundEffect(line[kFilePath], 1, line[kText].empty() ? delay : delay + 0.3f);
        const std::string& cues = line[kCues];
        for (size_t at = 0; at < cues.size();) {
            size_t stop = std::min(cues.find(';', at), cues.size());
            std::string cue = cues.substr(at, stop - at);
            if (size_t comma = cue.find(','); comma != std::string::npos)
                audio->PlaySoundEffect(cue.substr(comma + 1), 1, Seconds(cue.substr(0, comma)));
            at = stop + 1;
        }
    }
    // Shows a rig at the scale it first had when the line has its animation, else scales it to
    // zero; true when shown.
    bool Reveal(Node* rig, bool has) {
        auto [it, fresh] = scales_.emplace(rig->name(), rig->localScale());
        rig->SetLocalScale(has ? it->second : vec3(0));
        return has;
    }

    std::vector<framework::CSV::Row> lines_;
    int line_ = 0;
    std::map<std::string, vec3> scales_;
};

}  // namespace

void RegisterLinePlayer() { TypeRegistry::Instance().Add<LinePlayer>("LinePlayer"); }

}  // namespace playtest
