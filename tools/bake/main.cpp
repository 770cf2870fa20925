// The content baker: turns the text sources of content/ into what the game loads.
//   bake pictures SRC.svg OUT_BASE [SCALE]   cut groups into packed sheets (OUT_BASE.png, .sheet)
// A bad source fails with its file and the reason, and leaves no half-written output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake pictures SRC.svg OUT_BASE [SCALE]\n");
        return 2;
    }
    std::string verb = argv[1];
    if (verb == "pictures" && (argc == 4 || argc == 5)) {
        double scale = argc == 5 ? std::atof(argv[4]) : 2.0;
        bake::Drawing drawing;
        std::string error;
        if (!bake::CutSvg(argv[2], scale, drawing, error) || !bake::WriteSheets(drawing, argv[3], scale, 2048, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: bake pictures SRC.svg OUT_BASE [SCALE]\n");
    return 2;
}
