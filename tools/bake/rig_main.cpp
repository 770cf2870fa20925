// bake-rig SRC.yaml DATA OUT.yaml: checks a rig against the pictures baked into DATA (and the
// rig it uses), then writes it to OUT.
// bake-rig stage SRC.yaml DATA FOLDER: turns a stage file into the rigs of its people and its
// backdrop (stage.h), checks them the same way and writes them as FOLDER/<role>.yaml.
// Apart from the baker, as it links the engine's rig reader: a change to the engine then checks
// the rigs again, but bakes no picture again.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "output.h"
#include "rig_check.h"
#include "stage.h"

namespace {

int Fail(const std::vector<std::string>& errors) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
}

bool ReadSource(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

int Stage(const char* source, const char* data, const std::string& folder) {
    std::string text;
    if (!ReadSource(source, text)) return Fail({std::string(source) + ": cannot be read"});
    bake::BakedData baked(data);
    bake::StageInput input;
    input.loadRig = [&](const std::string& name, std::string& error) { return baked.LoadRig(name, error); };
    input.pictureSize = [&](const std::string& name) { return baked.PictureSize(name); };
    std::vector<bake::StageOutput> rigs;
    std::vector<std::string> errors;
    if (!bake::ComposeStage(text, source, input, rigs, errors)) return Fail(errors);
    bake::Outputs out;
    std::string error;
    for (auto& rig : rigs) {
        std::string file = folder + "/" + rig.name + ".yaml";
        // A fault here is the composer's, but it is named by the stage it came from.
        if (!baked.CheckRig(rig.text, std::string(source) + " (" + rig.name + ")", errors)) return Fail(errors);
        if (!out.Text(file, rig.text, error)) return Fail({std::string(source) + ": " + error});
    }
    if (!out.Commit(error)) return Fail({std::string(source) + ": " + error});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "stage") return Stage(argv[2], argv[3], argv[4]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake-rig SRC.yaml DATA OUT.yaml\n       bake-rig stage SRC.yaml DATA FOLDER\n");
        return 2;
    }
    std::string text;
    if (!ReadSource(argv[1], text)) return Fail({std::string(argv[1]) + ": cannot be read"});
    std::vector<std::string> errors;
    if (!bake::BakedData(argv[2]).CheckRig(text, argv[1], errors)) return Fail(errors);
    std::string error;
    bake::Outputs out;
    if (!out.Text(argv[3], text, error) || !out.Commit(error)) return Fail({std::string(argv[1]) + ": " + error});
    return 0;
}
