#pragma once
// The screens of whole runs kept as pictures to look at: with
// HEDRAN_SAMPLE_SCREENS=<folder> set, a run writes what it showed there.
#include <string>

namespace test_support {

// The folder HEDRAN_SAMPLE_SCREENS names, made when it does not exist yet;
// "" when the variable is not set, and "" with a failure of the running test
// when the name cannot be a folder.
std::string sample_screens_folder();
// With HEDRAN_SAMPLE_SCREENS=<folder> set, writes the visible screen there as
// <name>.png, to look at what a run showed; a screen that cannot be written
// fails the running test.
void save_screen(const std::string& name);

}  // namespace test_support
