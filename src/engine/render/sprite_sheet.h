#pragma once
// Pictures cut from one drawing and packed on sheets by the baker, named "set#group":
// "props#shell" is the group "shell" of pictures/props.svg. A path without "#" is a whole
// image with its pivot in the middle when there is such a file ("Backdrops/sea" is
// Backdrops/sea.png), and otherwise the last part names a picture of the set before it
// ("HeadIcon/Tessa" is "HeadIcon#Tessa"). A set is the sheet pictures/<set>, or else the
// sheet at that path in the data folder. Names fold case, as the store's paths do.
//
// The .sheet file beside the sheet images:
//   size W H scale S                 the drawing's size in baked pixels and its bake scale
//   sheet NAME.png W H               one line per sheet image, in order
//   picture ID SHEET X Y W H L T [X,Y ...]   where a picture lies (from the top left), where
//                                    its top left stood in the drawing, and a tight outline in
//                                    its own pixels
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw.h"

namespace eng {

class ResourceStore;

struct SpriteSheet {
    float scale = 1;
    vec2 drawingSize{0};
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<std::shared_ptr<Sprite>> sprites;  // in drawing order, back to front
    // Without regard to case.
    std::shared_ptr<Sprite> Find(std::string_view id) const;
};

// Reads a .sheet text; pages come from loadPage(name). nullptr with the reasons in errors.
std::shared_ptr<SpriteSheet> ParseSpriteSheet(
    const std::string& text, const std::string& file,
    const std::function<std::shared_ptr<Texture>(const std::string&)>& loadPage, std::vector<std::string>& errors);

// Teaches the store to load SpriteSheet (".sheet") and Sprite ("set#id" from pictures/set,
// or a whole image) assets, so scene files may name pictures.
void AddSpriteLoaders(ResourceStore& store);

// The sheet of a picture set: pictures/<set>.sheet, else <set>.sheet; nullptr when neither.
std::shared_ptr<SpriteSheet> LoadSpriteSheet(ResourceStore& store, std::string_view set);
// A picture by any of the names above; nullptr when there is none.
std::shared_ptr<Sprite> FindSprite(ResourceStore& store, std::string_view path);
// Every picture of a resource, in the drawing's order: those of the set of that name, or the
// one picture of a whole image; empty when there is neither.
std::vector<std::shared_ptr<Sprite>> LoadAllSprites(ResourceStore& store, std::string_view path);

// Through the current store; LoadSprite logs an error naming the picture when it is missing.
std::shared_ptr<Sprite> LoadSprite(const std::string& name);
std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view path);

}  // namespace eng
