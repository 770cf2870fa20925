// The content baker: turns the text sources of content/ into what the game loads.
//   bake pictures SRC.svg OUT_BASE                 groups cut, trimmed and packed: OUT_BASE.png, .sheet
//   bake icons SRC.svg OUT_BASE                    the same, every picture in a cell of one size
//   bake variant SRC.svg TABLE.yaml NAME OUT_BASE  a set in the colours of one variant of the table
//   bake streaming SRC.svg FOLDER LIST             each group as FOLDER/<group>.png at design size;
//                                                  LIST keeps what was written, to clear it next time
//   bake atlas SRC.svg OUT_BASE                    OUT_BASE.png and an XML atlas OUT_BASE.xml, at design size
//   bake trace RECIPE.yaml SRC.svg OUT.yaml        check points of a picture (SRC "-": no such set)
//   bake copy SRC OUT                              a file as it is
//   bake dialogue SCRIPT.csv OPTIONS               a story's voice clips, from the words of its lines
//   bake voices LIST.yaml OPTIONS                  voice lines that belong to no story
//   bake effects RECIPES.yaml OPTIONS              sound effects from recipes
//   bake recorded FILE NAME OPTIONS                a recorded sound, levelled like the rest
//   bake music TUNE.abc NAME OPTIONS               a tune
//   bake sound-index OUT PART...                   the sound index, from the parts the above write
//   bake prune DATA MANIFEST STAMP                 removes from DATA what no rule makes any more
// The sound verbs take --data DIR --cache DIR --part FILE, and as needed --table VOICES.yaml,
// --soundfont FILE and --recorded LIST (names a recorded file stands for, left to it).
// A bad source fails with its file and the reason, and leaves no half-written output.
#include <cstdio>
#include <string>
#include <vector>

#include "colours.h"
#include "output.h"
#include "pictures.h"
#include "prune.h"
#include "sound_verbs.h"
#include "trace.h"

namespace {

constexpr int kSheetSize = 2048, kAtlasSize = 4096;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bake pictures|icons SRC.svg OUT_BASE\n"
                 "       bake variant SRC.svg TABLE.yaml NAME OUT_BASE\n"
                 "       bake streaming SRC.svg FOLDER LIST\n"
                 "       bake atlas SRC.svg OUT_BASE\n"
                 "       bake trace RECIPE.yaml SRC.svg OUT.yaml\n"
                 "       bake copy SRC OUT\n"
                 "       bake prune DATA MANIFEST STAMP\n"
                 "       bake dialogue|voices|effects|recorded|music|sound-index ... (see the top of main.cpp)\n");
    return 2;
}

int Sheets(const std::string& svg, const bake::CutOptions& options, bool icons, const std::string& outBase) {
    bake::Drawing drawing;
    std::string error;
    if (!bake::CutSvg(svg, options, drawing, error)) return Fail(svg + ": " + error);
    if (icons) bake::EqualCells(drawing);
    if (!bake::WriteSheets(drawing, outBase, kSheetSize, error)) return Fail(svg + ": " + error);
    return 0;
}

int Trace(const std::string& recipePath, const std::string& svg, const std::string& out) {
    bake::TraceRecipe recipe;
    std::string error;
    if (!bake::ReadTraceRecipe(recipePath, recipe, error)) return Fail(error);
    auto at = recipePath + ":" + std::to_string(recipe.pictureLine) + ": ";
    if (svg == "-") return Fail(at + "no picture set '" + recipe.set + "' (sets to trace come from pictures/)");
    bake::CutOptions options;
    options.only = {recipe.group};
    options.outlines = false;
    bake::Drawing drawing;
    if (!bake::CutSvg(svg, options, drawing, error)) return Fail(at + svg + ": " + error);
    auto points = bake::TracePicture(drawing.pictures.front(), drawing.scale, recipe.spacing);
    if (points.points.empty()) return Fail(at + "the group '" + recipe.group + "' draws nothing to trace");
    bake::Outputs outputs;
    if (!outputs.Text(out, bake::CheckPointsText(points, recipe.set + "#" + recipe.group), error) ||
        !outputs.Commit(error))
        return Fail(recipePath + ": " + error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) return Usage();
    const std::string& verb = a[0];
    std::string error;
    if ((verb == "pictures" || verb == "icons") && a.size() == 3) return Sheets(a[1], {}, verb == "icons", a[2]);
    if (verb == "variant" && a.size() == 5) {
        bake::ColourMap colours;
        if (!bake::ReadVariant(a[2], a[3], colours, error)) return Fail(error);
        bake::CutOptions options;
        options.colours = &colours;
        return Sheets(a[1], options, false, a[4]);
    }
    if ((verb == "streaming" && a.size() == 4) || (verb == "atlas" && a.size() == 3)) {
        // Streaming pictures are shown at 100 pixels to the unit: design size.
        bake::CutOptions options;
        options.scale = 1;
        options.outlines = false;
        bake::Drawing drawing;
        if (!bake::CutSvg(a[1], options, drawing, error)) return Fail(a[1] + ": " + error);
        bool ok = verb == "streaming" ? bake::WritePictureFiles(drawing, a[2], a[3], error)
                                      : bake::WriteXmlAtlas(drawing, a[2], kAtlasSize, error);
        return ok ? 0 : Fail(a[1] + ": " + error);
    }
    if (verb == "trace" && a.size() == 4) return Trace(a[1], a[2], a[3]);
    if (verb == "copy" && a.size() == 3) return bake::CopyFile(a[1], a[2], error) ? 0 : Fail(error);
    if (verb == "prune" && a.size() == 4) {
        std::vector<std::filesystem::path> removed;
        if (!bake::PruneData(a[1], a[2], removed, error)) return Fail(error);
        for (auto& path : removed) std::printf("removed %s: no source makes it any more\n", path.c_str());
        bake::Outputs stamp;
        bool ok = stamp.Text(a[3], std::to_string(removed.size()) + " removed\n", error) && stamp.Commit(error);
        return ok ? 0 : Fail(error);
    }
    if (int rc = bake::RunSoundVerb(argc - 1, argv + 1); rc >= 0) return rc;
    return Usage();
}
