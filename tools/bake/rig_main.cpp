// bake-rig SRC.yaml DATA OUT.yaml: checks a rig against the pictures baked into DATA, then
// writes it to OUT. Apart from the baker, as it links the engine's rig reader: a change to the
// engine then checks the rigs again, but bakes no picture again.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "output.h"
#include "rig_check.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake-rig SRC.yaml DATA OUT.yaml\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    if (!bake::CheckRig(text.str(), argv[1], argv[2], errors)) {
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string error;
    bake::Outputs out;
    if (!out.Text(argv[3], text.str(), error) || !out.Commit(error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
