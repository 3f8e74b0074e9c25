// Every fuzz target of the data loaders, replayed in the normal test build:
// its seeds, the inputs kept in fuzz/corpus/<target>/ and every input that
// once failed, kept in fuzz/regressions/<target>/. A fatal "Bad file" stop is
// a clean result; a crash, a sanitizer report or a broken promise of the
// loader fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> saved_inputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(HEDRAN_FUZZ_DIR) / kind / target;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

fuzz::input read_input(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return fuzz::input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Replay : public ::testing::TestWithParam<fuzz::target> {};

TEST_P(Replay, SeedsAndSavedInputsRunClean) {
    const fuzz::target& target = GetParam();
    const std::vector<fuzz::input> seeds = target.seeds();
    ASSERT_FALSE(seeds.empty());
    for (const fuzz::input& seed : seeds) target.run(seed.data(), seed.size());
    for (const fs::path& path : saved_inputs(target.name)) {
        SCOPED_TRACE(path.string());
        const fuzz::input in = read_input(path);
        target.run(in.data(), in.size());
    }
}

// The empty input and a seed cut short are the first damaged files a fuzzer
// tries; they must end in the fatal stop or a clean load, like any other.
TEST_P(Replay, EmptyAndCutInputsRunClean) {
    const fuzz::target& target = GetParam();
    target.run(nullptr, 0);
    for (const fuzz::input& seed : target.seeds())
        for (const std::size_t keep : {seed.size() / 2, seed.size() - 1})
            if (keep < seed.size()) target.run(seed.data(), keep);
}

std::string target_name(const ::testing::TestParamInfo<fuzz::target>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Loaders, Replay, ::testing::ValuesIn(fuzz::targets()), target_name);

}  // namespace
