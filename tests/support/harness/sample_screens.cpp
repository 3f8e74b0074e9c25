/*
 * Keeps each step's screen as a PNG when HEDRAN_SAMPLE_SCREENS is set, under a folder for each
 * test. Every failure is reported with ADD_FAILURE, which fails the test but lets the run go on,
 * and nothing is written then.
 */
#include "support/harness/sample_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/headless/headless.h"
#include "support/png_writer.h"

namespace test_support {

namespace hl = plat::headless;

namespace {

// Made when missing; false, with the running test failed, when it cannot be.
bool make_folder(const std::string& path) {
    // The error_code form of create_directories does not throw. A folder that already exists
    // passes; a path naming a file fails the is_directory check.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && std::filesystem::is_directory(path)) return true;
    ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS names " << path << ", which is not a folder and cannot be made one"
                  << (error ? ": " + error.message() : "");
    return false;
}

}  // namespace

std::string sample_screens_folder() {
    const char* to = std::getenv("HEDRAN_SAMPLE_SCREENS");
    // Unset or empty means screens are not kept, and save_screen does nothing.
    if (to == nullptr || *to == 0) return "";
    return make_folder(to) ? to : "";
}

std::string test_screens_folder_name() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return "";
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // A parameterised test's name holds slashes, which would otherwise make nested folders.
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

void save_screen(const std::string& name) {
    std::string folder = sample_screens_folder();
    if (folder.empty()) return;
    // Outside a test the screen goes straight into the named folder.
    if (const std::string own = test_screens_folder_name(); !own.empty()) {
        folder += "/" + own;
        if (!make_folder(folder)) return;
    }
    const auto& pixels = hl::screen_pixels();
    const std::string path = folder + "/" + name + ".png";
    // Only a buffer of exactly 1024 × 768 pixels is written; any other size fails the test with
    // nothing written.
    if (pixels.size() != std::size_t{1024} * 768 || !png_writer::write(path, pixels.data(), 1024, 768, 1024, true))
        ADD_FAILURE() << "HEDRAN_SAMPLE_SCREENS: the screen could not be written to " << path;
}

std::string step_screen_name(std::size_t step, const std::string& name) {
    char number[24];
    // %03zu pads to three digits: step 7 gives "007 " and step 1234 gives "1234 ". Twenty-four
    // bytes hold any size_t, the space and the terminator.
    std::snprintf(number, sizeof number, "%03zu ", step);
    return number + name;
}

}  // namespace test_support
