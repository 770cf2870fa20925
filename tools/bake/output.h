#pragma once
// What one bake writes, all or nothing: each file goes to a temporary file beside it, and only
// Commit renames them into place. Whatever was not committed is removed.
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace bake {

class Outputs {
public:
    Outputs() = default;
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;
    ~Outputs();

    bool Png(const std::string& file, cairo_surface_t* surface, std::string& error);
    bool Text(const std::string& file, const std::string& text, std::string& error);
    bool Commit(std::string& error);

private:
    bool Prepare(const std::string& file, std::string& temp, std::string& error);
    std::vector<std::pair<std::string, std::string>> files_;  // temporary, final
};

// Copies a file whole, through a temporary file.
bool CopyFile(const std::string& from, const std::string& to, std::string& error);

}  // namespace bake
