#pragma once
// The base of the script tests: a temporary data folder that the loader reads
// QUESTS.RES from, and a script builder to write it with.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/winmain.h"
#include "support/script_builder.h"
#include "support/shell_harness.h"

namespace script_test {

class script_file : public ::testing::Test {
protected:
    test_support::temp_folder folder;
    fixture::script_builder script;
    void SetUp() override {
        test_support::reset_shell();
        std::strcpy(data_dir, folder.path().c_str());
    }
    void TearDown() override { data_dir[0] = '\0'; }
    void load() { ASSERT_EQ(fixture::load_script(folder.path(), script), 1); }
};

}  // namespace script_test
