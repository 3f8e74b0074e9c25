#pragma once
// The screens of whole runs kept as pictures to look at: with
// HEDRAN_SAMPLE_SCREENS=<folder> set, a run writes what it showed there, in
// a folder of each test's own.
#include <cstddef>
#include <string>

namespace test_support {

// The folder HEDRAN_SAMPLE_SCREENS names, made when it does not exist yet;
// "" when the variable is not set, and "" with a failure of the running test
// when the name cannot be a folder.
std::string sample_screens_folder();
// The folder of the running test's screens within it: the suite and the
// test's name ("Suite.Name", the slashes of a parameterised one as dashes);
// "" outside a test.
std::string test_screens_folder_name();
// With HEDRAN_SAMPLE_SCREENS=<folder> set, writes the visible screen as
// <folder>/<the test's folder>/<name>.png, to look at what a run showed; a
// screen that cannot be written fails the running test.
void save_screen(const std::string& name);
// The name of the screen a scripted player's step was taken on: the step's
// number, three digits or more, and its name ("007 the journal"), so that
// the files list in the order of the steps.
std::string step_screen_name(std::size_t step, const std::string& name);

}  // namespace test_support
