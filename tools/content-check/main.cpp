// build/content-check DATA_FOLDER SOURCE_TREE
// Checks the baked content and the sound paths of the code; prints each fault as
// "file:line: what" and exits 1 when there is any.
#include <iostream>

#include "content-check/check.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: content-check DATA_FOLDER SOURCE_TREE\n";
        return 2;
    }
    contentcheck::Options options;
    options.data = argv[1];
    options.root = argv[2];
    std::error_code ec;
    if (!std::filesystem::is_directory(options.data, ec) || !std::filesystem::is_directory(options.root, ec)) {
        std::cerr << "content-check: " << options.data.string() << " and " << options.root.string()
                  << " must be folders\n";
        return 2;
    }
    auto result = contentcheck::RunContentCheck(options);
    for (auto& note : result.notes) std::cout << "note: " << note << '\n';
    for (auto& fault : result.faults) std::cout << contentcheck::ToString(fault) << '\n';
    std::cout << "content check: " << result.faults.size() << (result.faults.size() == 1 ? " fault" : " faults")
              << '\n';
    return result.faults.empty() ? 0 : 1;
}
