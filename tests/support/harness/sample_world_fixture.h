#pragma once
// A test base for the sample world's data: its folder is the data folder,
// start-up has loaded the fixed files, and the world database of the first
// class with the script file is read, with no location's piles laid out.
#include "support/harness/startup_harness.h"

namespace test_support {

class sample_world_test : public fixture::data_files_test {
protected:
    void SetUp() override;
};

}  // namespace test_support
