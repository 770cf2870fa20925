// The content baker: turns the text sources of content/ into what the game loads.
//   bake pictures SRC.svg OUT_BASE [SCALE]   cut groups into packed sheets (OUT_BASE.png, .sheet)
//   bake dialogue SCRIPT.csv OPTIONS          a story's voice clips, from the words of its lines
//   bake voices LIST.yaml OPTIONS             voice lines that belong to no story
//   bake effects RECIPES.yaml OPTIONS         sound effects from recipes
//   bake recorded FILE NAME OPTIONS           a recorded sound, levelled like the rest
//   bake music TUNE.abc NAME OPTIONS          a tune
//   bake sound-index OUT PART...              the sound index, from the parts the above write
// The sound verbs take --data DIR --cache DIR --part FILE, and as needed --table VOICES.yaml,
// --soundfont FILE and --recorded LIST (names a recorded file stands for, left to it).
// A bad source fails with its file and the reason, and leaves no half-written output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pictures.h"
#include "sound_verbs.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake pictures|dialogue|voices|effects|recorded|music|sound-index ...\n");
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
    int rc = bake::RunSoundVerb(argc - 1, argv + 1);
    if (rc >= 0) return rc;
    std::fprintf(stderr, "usage: bake pictures|dialogue|voices|effects|recorded|music|sound-index ...\n");
    return 2;
}
