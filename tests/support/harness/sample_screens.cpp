#include "support/harness/sample_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/headless/headless.h"
#include "support/png_writer.h"

namespace test_support {

namespace hl = plat::headless;

std::string sample_screens_folder() {
    const char* to = std::getenv("HEDRAN_SAMPLE_SCREENS");
    if (to == nullptr || *to == 0) return "";
    std::error_code error;
    std::filesystem::create_directories(to, error);
    if (error || !std::filesystem::is_directory(to)) {
        ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS names " << to << ", which is not a folder and cannot be made one"
                      << (error ? ": " + error.message() : "");
        return "";
    }
    return to;
}

void save_screen(const std::string& name) {
    const std::string folder = sample_screens_folder();
    if (folder.empty()) return;
    const auto& pixels = hl::screen_pixels();
    const std::string path = folder + "/" + name + ".png";
    if (pixels.size() != std::size_t{1024} * 768 || !png_writer::write(path, pixels.data(), 1024, 768, 1024, true))
        ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS: the screen could not be written to " << path;
}

}  // namespace test_support
