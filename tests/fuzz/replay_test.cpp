// Every fuzz target of the data loaders, replayed in the normal test build:
// its seeds, the inputs kept in fuzz/corpus/<target>/ and every input that
// once failed, kept in fuzz/regressions/<target>/. A fatal "Bad file" stop is
// a clean result; a crash, a sanitizer report or a broken promise of the
// loader fails the test, and so does an input that comes out otherwise after
// other inputs than it did before.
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

// The seeds, each cut in half and by its last byte, the empty input and the
// saved inputs.
std::vector<fuzz::input> every_input(const fuzz::target& target) {
    std::vector<fuzz::input> inputs{{}};
    for (const fuzz::input& seed : target.seeds()) {
        inputs.push_back(seed);
        for (const std::size_t keep : {seed.size() / 2, seed.size() - 1})
            if (keep < seed.size()) inputs.emplace_back(seed.begin(), seed.begin() + static_cast<long>(keep));
    }
    for (const fs::path& path : saved_inputs(target.name)) inputs.push_back(read_input(path));
    return inputs;
}

// Each input starts from the same state, whatever the inputs before it
// left: run on its own and again after all the others, in order and in the
// reverse order, every input comes to the same result, stop message and
// notes, as a fuzzer's find must when it is replayed alone.
TEST_P(Replay, AnInputComesOutAlikeWhateverRanBeforeIt) {
    const fuzz::target& target = GetParam();
    const std::vector<fuzz::input> inputs = every_input(target);
    std::vector<fuzz::outcome> alone;
    for (const fuzz::input& in : inputs) {
        fuzz::start_afresh();
        target.run(in.data(), in.size());
        alone.push_back(fuzz::last_outcome());
    }
    auto expect_alike = [&](std::size_t i) {
        SCOPED_TRACE(i);
        target.run(inputs[i].data(), inputs[i].size());
        const fuzz::outcome& after_others = fuzz::last_outcome();
        EXPECT_EQ(after_others.result, alone[i].result);
        EXPECT_STREQ(after_others.message, alone[i].message);
        EXPECT_EQ(after_others.notes, alone[i].notes);
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) expect_alike(i);
    for (std::size_t i = inputs.size(); i-- > 0;) expect_alike(i);
}

std::string target_name(const ::testing::TestParamInfo<fuzz::target>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Loaders, Replay, ::testing::ValuesIn(fuzz::targets()), target_name);

fuzz::input built(const fuzz::input& changes, const fuzz::input& base = fuzz::no_base) {
    const fuzz::file_bytes file = fuzz::file_from_changes(changes.data(), changes.size(), base);
    return fuzz::input(file.data, file.data + file.size);
}

// The large files' seeds are their changes to zeros; built again, they are
// the same files, whatever was built before.
TEST(FileFromChanges, AFileComesBackFromItsChanges) {
    fuzz::input file(70000, 0);
    file[0] = 1;
    file[7] = 2;  // after a gap shorter than a change's header
    file[100] = 3;
    for (std::size_t i = 1000; i < 68000; ++i) file[i] = static_cast<u8>(i % 251 + 1);  // longer than one change
    file.back() = 4;
    const fuzz::input changes = fuzz::changes_of(file);
    EXPECT_LT(changes.size(), 68000u + 4 * 6 + 20);
    EXPECT_EQ(built(fuzz::changes_of(fuzz::input(200000, 9))).size(), 200000u);
    EXPECT_EQ(built(changes), file);
    EXPECT_EQ(built(fuzz::changes_of({})), fuzz::input{});

    // On a base, the changes are what differs from it; past its end the
    // file holds zeros.
    const fuzz::input base(50000, 7);
    const fuzz::input on_base = fuzz::changes_of(file, base);
    EXPECT_EQ(built(on_base, base), file);
    EXPECT_EQ(built(fuzz::changes_of(base, base), base), base);
    EXPECT_EQ(fuzz::changes_of(base, base).size(), 4u);
    EXPECT_EQ(built(changes), file);
}

TEST(FileFromChanges, ChangesAreCutAtTheFilesEndAndAtTheInputsEnd) {
    const fuzz::input changes = {10, 0, 0, 0,            // ten bytes
                                 8, 0, 0, 0, 4, 0, 1, 2, 3, 4,  // four at 8: two fit
                                 99, 0, 0, 0, 1, 0, 5,  // past the end
                                 1, 0, 0, 0, 3, 0, 6};   // the input ends after one of three
    EXPECT_EQ(built(changes), (fuzz::input{0, 6, 0, 0, 0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(built({5, 0}), fuzz::input{});
    EXPECT_EQ(built({0xFF, 0xFF, 0xFF, 0xFF}).size(), std::size_t{2} << 20);
}

}  // namespace
