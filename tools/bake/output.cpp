/*
 * Writes files in two steps: Prepare names a temporary file beside the target and records the pair
 * in files_, Png or Text fills it, and Commit renames the recorded files in the order they were
 * added. The destructor deletes temporary files still on the list, so an Outputs that goes out of
 * scope before Commit leaves its targets untouched.
 */
#include "output.h"

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bake {

namespace fs = std::filesystem;

Outputs::~Outputs() {
    std::error_code ec;
    for (auto& [temp, final] : files_) fs::remove(temp, ec);
}

bool Outputs::Prepare(const std::string& file, std::string& temp, std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot make the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    // The process id keeps two bakes of one file apart.
    temp = file + "." + std::to_string(getpid()) + ".tmp";
    // Recorded before anything is written, so a half-written file is removed too when the write
    // fails.
    files_.emplace_back(temp, file);
    return true;
}

bool Outputs::Png(const std::string& file, cairo_surface_t* surface, std::string& error) {
    std::string temp;
    if (!Prepare(file, temp, error)) return false;
    cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool Outputs::Text(const std::string& file, const std::string& text, std::string& error) {
    std::string temp;
    if (!Prepare(file, temp, error)) return false;
    std::ofstream out(temp, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the test below and not after the rename.
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool Outputs::Commit(std::string& error) {
    std::error_code ec;
    for (auto& [temp, final] : files_) {
        fs::rename(temp, final, ec);
        if (ec) {
            error = "cannot write " + final + ": " + ec.message();
            return false;
        }
    }
    // With the list empty the destructor has nothing left to remove.
    files_.clear();
    return true;
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = from + ": cannot be read";
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Outputs out;
    return out.Text(to, bytes.str(), error) && out.Commit(error);
}

}  // namespace bake
