// Effect recipes: notes, shared recipes with other values, and faults with their line.
#include "bake_sound_fixture.h"
#include "effects.h"

// Checks the two steps that turn effect recipes into sounds: ParseNotes, which lays out a layer's
// note text in time, and ReadEffects, which reads a YAML file and fills the {name} places of
// shared recipes with each sound's values. Small files are written through the fixture's Write,
// and their line layout matters, because the tests compare the line numbers in the results.
class EffectRecipeTest : public SoundBakeTest {};

TEST_F(EffectRecipeTest, NotesChordsRestsAndLengths) {
    bake::EffectLayer layer;
    layer.program = 8;
    // A plus joins notes into a chord, a colon gives the length in beats, a dash is a rest, and a
    // pitch may be a name or a key number.
    layer.notes = "C5+E5:2 - G#4 60";
    layer.beat = 0.1;
    std::vector<bake::MidiNote> notes;
    double end = 0;
    std::string reason;
    ASSERT_TRUE(bake::ParseNotes(layer, 2, 1.0, notes, end, reason)) << reason;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].key, 74);  // C5 is 72, up two
    EXPECT_EQ(notes[1].key, 78);
    EXPECT_DOUBLE_EQ(notes[1].length, 0.2);
    EXPECT_EQ(notes[2].key, 70);
    // At 0.1 seconds a beat, the chord takes 0.2 and the rest 0.1; G#4 then fills 0.3 to 0.4 and
    // key 60 runs to the end at 0.5.
    EXPECT_DOUBLE_EQ(notes[2].start, 0.3);  // after the chord and the rest
    EXPECT_EQ(notes[3].key, 62);
    EXPECT_NEAR(end, 0.5, 1e-9);
    // In turn: no such pitch, a length that is no number, no octave, a key above MIDI's 127, and
    // no notes at all.
    for (const char* bad : {"H5", "C5:x", "C", "200", ""}) {
        layer.notes = bad;
        notes.clear();
        EXPECT_FALSE(bake::ParseNotes(layer, 0, 1.0, notes, end, reason)) << bad;
    }
}

TEST_F(EffectRecipeTest, SoundsShareARecipeWithOtherValues) {
    std::string path = Write("fx.yaml",
                             "recipes:\n"
                             "  blip:\n"
                             "    layers:\n"
                             "      - {sox: [synth, 0.1, sine, \"{freq}\"]}\n"
                             "      - {instrument: celesta, notes: C6, at: 0.05}\n"
                             "sounds:\n"
                             "  UI/low: {use: blip, freq: 300}\n"
                             "  UI/high: {use: blip, freq: 900, transpose: 12}\n");
    std::vector<bake::Effect> effects;
    std::string error;
    ASSERT_TRUE(bake::ReadEffects(path, effects, error)) << error;
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].layers[0].sox[3], "300");
    EXPECT_EQ(effects[1].layers[0].sox[3], "900");
    EXPECT_EQ(effects[1].transpose, 12);
    // The name celesta has become 8, its General MIDI program counted from 0.
    EXPECT_EQ(effects[1].layers[1].program, 8);
    // The second sound stands on the eighth line of the text written above.
    EXPECT_EQ(effects[1].where, path + ":8");
    EXPECT_NE(bake::EffectSettings(effects[0], "sf"), bake::EffectSettings(effects[1], "sf"));
}

TEST_F(EffectRecipeTest, FaultsNameTheirLine) {
    struct Case {
        std::string sounds, fault;
    } cases[] = {
        {"  UI/a: {use: nothing}\n", "fx.yaml:5: no recipe 'nothing'"},
        {"  UI/a: {use: blip}\n", "fx.yaml:3: no value for {freq}"},
        {"  UI/a: {use: blip, freq: 3, colour: red}\n", "fx.yaml:5: the recipe has no {colour}"},
        {"  UI/a: {use: blip, freq: 3, transpose: up}\n", "fx.yaml:5: 'up' is not a number"},
        {"  UI/a: {layers: [{instrument: celesta, notes: \"C5 Q5\"}]}\n", "fx.yaml:5: 'Q5' is not a pitch"},
        {"  UI/a: {layers: [{instrument: kazoo, notes: C5}]}\n", "fx.yaml:5: 'kazoo' is not a number"},
        {"  UI/a: {layers: [{notes: C5}]}\n", "fx.yaml:5: a layer is either"},
        {"  UI/a: {layers: [{sox: [synth, 1, sine, 440], loud: 1}]}\n", "fx.yaml:5: unknown layer field 'loud'"},
        {"  UI/a: {layers: []}\n", "fx.yaml:5: layers is a list"},
    };
    for (auto& c : cases) {
        std::vector<bake::Effect> effects;
        std::string error;
        std::string path = Write(
            "fx.yaml", "recipes:\n  blip:\n    layers: [{sox: [synth, 0.1, sine, \"{freq}\"]}]\nsounds:\n" + c.sounds);
        EXPECT_FALSE(bake::ReadEffects(path, effects, error)) << c.sounds;
        // Searched for within the message, since the path from Write may put a folder before the
        // file name.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}
