/*
 * Turns the command line of a sound verb into jobs for BakeSounds. RunSoundVerb splits the
 * arguments and picks the verb; the verbs that make sounds check their arguments, read the source,
 * and build jobs out of a settings string and a render function that runs only when the sound must
 * be made. Those functions may hold pointers into lists local to the verb, which works because the
 * bake ends before the verb returns. The index verb makes nothing and goes straight to
 * MergeSoundIndex.
 */
#include "sound_verbs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cache.h"
#include "effects.h"
#include "lines.h"
#include "music.h"
#include "process.h"
#include "sound_bake.h"
#include "voices.h"

namespace bake {

namespace {

struct Command {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    // An option that was not given and one given as "" look the same to the callers.
    std::string Get(const std::string& key) const {
        auto it = options.find(key);
        return it == options.end() ? "" : it->second;
    }
};

Command Parse(int argc, char** argv) {
    Command c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option takes the next word as its value, whatever that word looks like, and a
        // repeated option keeps the last value. A "--x" at the very end has no value and counts as
        // positional, which then fails the verbs' count checks. Counting starts at 1 because
        // argv[0] is the verb.
        if (a.rfind("--", 0) == 0 && i + 1 < argc) {
            c.options[a.substr(2)] = argv[++i];
        } else {
            c.positional.push_back(a);
        }
    }
    return c;
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}

bool Places(const Command& c, const std::string& source, SoundPlaces& places, std::string& error) {
    places.source = source;
    places.dataDir = c.Get("data");
    places.cacheDir = c.Get("cache");
    places.partPath = c.Get("part");
    if (places.dataDir.empty() || places.cacheDir.empty() || places.partPath.empty()) {
        error = "needs --data DIR --cache DIR --part FILE";
        return false;
    }
    // hardware_concurrency may return 0 when it cannot tell, which becomes 1; 16 cores become 4.
    places.parallel = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::string recorded = c.Get("recorded");
    // --recorded may be left out: the set stays empty and no job counts as recorded.
    return recorded.empty() || ReadNameList(recorded, places.recorded, error);
}

void Report(const SoundPlaces& places, const BakeCounts& counts) {
    // Stays quiet when nothing was rendered, so a run that only reuses sounds prints no line.
    if (counts.rendered > 0)
        std::printf("%s: %d made, %d unchanged, %d recorded\n", places.source.c_str(), counts.rendered, counts.reused,
                    counts.recorded);
}

int Bake(const std::vector<SoundJob>& jobs, const SoundPlaces& places) {
    BakeCounts counts;
    std::string error;
    if (!BakeSounds(jobs, places, counts, error)) return Fail(error);
    Report(places, counts);
    return 0;
}

// A recorded file's kind follows its path: music under BGM/, voices under Vo/.
SoundKind KindOfName(const std::string& name) {
    // The slash is part of the test: "BGM/town" is music, but "bgmix/town" is an effect.
    std::string lower = Lower(name);
    if (lower.rfind("bgm/", 0) == 0) return SoundKind::Music;
    if (lower.rfind("vo/", 0) == 0) return SoundKind::Voice;
    return SoundKind::Effect;
}

int SpokenVerb(const Command& c, bool dialogue) {
    if (c.positional.size() != 1 || c.Get("table").empty()) {
        std::fprintf(stderr, "usage: bake %s SOURCE --table VOICES.yaml --data DIR --cache DIR --part FILE\n",
                     dialogue ? "dialogue" : "voices");
        return 2;
    }
    const std::string& source = c.positional[0];
    std::string error;
    VoiceTable table;
    SoundPlaces places;
    std::vector<SpokenLine> lines;
    // The table is loaded first because the lines are read against it. It stays in scope until
    // Bake returns, as the jobs keep pointers to voices.
    if (!table.Load(c.Get("table"), error) || !Places(c, source, places, error)) return Fail(error);
    if (!(dialogue ? ReadDialogue(source, table, lines, error) : ReadVoiceList(source, table, lines, error)))
        return Fail(error);
    std::vector<SoundJob> jobs;
    for (auto& line : lines) {
        const Voice* voice = line.voice;
        std::string words = line.words;
        // The settings hold the voice and the words but not the name, and BakeSounds adds no name
        // to the key either. A line that is only renamed can therefore come from the cache.
        jobs.push_back({line.name, SoundKind::Voice, line.where, VoiceSettings(*voice) + "|" + words,
                        [voice, words](const std::string& scratch, std::string& made, std::string& err) {
                            made = scratch + "/voice.wav";
                            return SpeakLine(*voice, words, made, scratch, err);
                        }});
    }
    return Bake(jobs, places);
}

int EffectsVerb(const Command& c) {
    std::string soundfont = c.Get("soundfont");
    if (c.positional.size() != 1 || soundfont.empty()) {
        std::fprintf(stderr, "usage: bake effects RECIPES.yaml --soundfont SF --data DIR --cache DIR --part FILE\n");
        return 2;
    }
    const std::string& source = c.positional[0];
    std::string error;
    SoundPlaces places;
    std::vector<Effect> effects;
    if (!Places(c, source, places, error) || !ReadEffects(source, effects, error)) return Fail(error);
    std::vector<SoundJob> jobs;
    // One object shared by all the jobs: prepare below fills it once, and each RenderEffect call
    // is then given it.
    auto played = std::make_shared<LayerSounds>();
    std::map<const SoundJob*, const Effect*> effectOf;
    for (auto& e : effects) {
        std::string reason;
        if (!CheckSoundName(e.name, reason)) return Fail(e.where + ": bad sound path '" + e.name + "': " + reason);
        // Points into effects, which must not grow or be reordered from here until the bake is
        // over.
        const Effect* effect = &e;
        jobs.push_back({e.name, SoundKind::Effect, e.where, EffectSettings(e, soundfont),
                        [effect, soundfont, played](const std::string& scratch, std::string& made, std::string& err) {
                            made = scratch + "/effect.wav";
                            return RenderEffect(*effect, soundfont, scratch, made, *played, err);
                        }});
    }
    // Filled only after jobs is complete, because push_back may move the elements and change their
    // addresses. BakeSounds takes jobs by reference, so the pointers it hands to prepare are these
    // same ones.
    for (size_t i = 0; i < jobs.size(); ++i) effectOf[&jobs[i]] = &effects[i];
    // The notes of every effect to be made, in one run of the synthesiser.
    auto prepare = [&](const std::vector<const SoundJob*>& toMake, std::string& err) {
        std::vector<const Effect*> list;
        for (auto* job : toMake) list.push_back(effectOf.at(job));
        ScratchDir scratch(std::filesystem::temp_directory_path().string());
        return PlayNoteLayers(list, soundfont, scratch.path(), *played, err);
    };
    BakeCounts counts;
    if (!BakeSounds(jobs, places, counts, error, prepare)) return Fail(error);
    Report(places, counts);
    return 0;
}

// A sound that stands alone: a recorded file, or a tune.
int OneSoundVerb(const Command& c, bool music) {
    if (c.positional.size() != 2) {
        std::fprintf(stderr, "usage: bake %s FILE NAME --data DIR --cache DIR --part FILE\n",
                     music ? "music" : "recorded");
        return 2;
    }
    const std::string &source = c.positional[0], &name = c.positional[1];
    std::string error, reason, bytes;
    SoundPlaces places;
    if (!Places(c, source, places, error)) return Fail(error);
    if (!CheckSoundName(name, reason)) return Fail(source + ": bad sound path '" + name + "': " + reason);
    // The whole content is read because the key hashes it: an edited file gets a new key even
    // though its path stays the same.
    if (!ReadText(source, bytes)) return Fail(source + ": cannot read");
    SoundJob job{name, music ? SoundKind::Music : KindOfName(name), source, "", {}};
    if (!music) {
        // The list may name this very sound. Left in, it would make BakeSounds count the job as
        // recorded and write neither the file nor its line in the part.
        places.recorded.clear();  // this is the recorded file
        job.settings = "recorded|" + HashKey({bytes});
        // Names the source itself as the made file, so FinishSound reads it where it lies and
        // scratch stays unused.
        job.render = [source](const std::string&, std::string& made, std::string&) {
            made = source;
            return true;
        };
        return Bake({job}, places);
    }
    // The job has no render function yet, and none is called, since BakeSounds finds the name in
    // the recorded list. The call still matters: it writes a part with the source line and no
    // sounds.
    if (places.recorded.count(Lower(name))) return Bake({job}, places);  // a recorded tune stands for it
    std::string soundfont = c.Get("soundfont");
    // The tune's key covers its text, the two programs and the soundfont, so a change of stamp in
    // one of them leads to a new render.
    job.settings = "tune|" + ProgramStamp("abc2midi") + "|" + ProgramStamp("fluidsynth") + "|" +
                   ProgramStamp(soundfont) + "|" + HashKey({bytes});
    job.render = [source](const std::string& scratch, std::string& made, std::string& err) {
        made = scratch + "/tune.wav";
        return RenderTune(source, made, err);
    };
    return Bake({job}, places);
}

int IndexVerb(const Command& c) {
    if (c.positional.empty()) {
        std::fprintf(stderr, "usage: bake sound-index OUT PART...\n");
        return 2;
    }
    // OUT comes first and the rest are parts. With no parts the merge writes an index without
    // entries and removes the .opus files of OUT's folder.
    std::vector<std::string> parts(c.positional.begin() + 1, c.positional.end());
    std::string error;
    return MergeSoundIndex(parts, c.positional[0], error) ? 0 : Fail(error);
}

}  // namespace

int RunSoundVerb(int argc, char** argv) {
    // Reads argv[0] at once, so the caller must pass at least the verb.
    std::string verb = argv[0];
    Command c = Parse(argc, argv);
    if (verb == "voices") return SpokenVerb(c, false);
    if (verb == "dialogue") return SpokenVerb(c, true);
    if (verb == "effects") return EffectsVerb(c);
    if (verb == "recorded") return OneSoundVerb(c, false);
    if (verb == "music") return OneSoundVerb(c, true);
    if (verb == "sound-index") return IndexVerb(c);
    return -1;
}

}  // namespace bake
