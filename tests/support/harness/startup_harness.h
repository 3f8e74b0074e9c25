#pragma once
// A test base for the data loaders: a fresh shell with a temporary folder as
// `data_dir`, a memory pool, and the display's pixel format chosen by the
// test. Start-up converts the built-in fonts in 5:6:5; `start_up` puts them
// back afterwards so every test starts from the same fonts.
#include <gtest/gtest.h>

#include <string>

#include "base/types.h"
#include "support/shell_harness.h"
#include "support/startup_set.h"

namespace fixture {

class data_files_test : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    void SetUp() override;
    void TearDown() override;
    // Runs load_game_data in the given pixel format (16 = 5:6:5, 15 = 5:5:5).
    i32 start_up(i32 format = 16);
    const std::string& dir() const { return folder.path(); }
};

}  // namespace fixture
