// The run script given a data folder it cannot use: it says so in the
// game's words for a start that failed, with the game's status, before it
// installs or builds anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/shell_harness.h"

namespace {

struct script_result {
    int status;
    std::string out, err;
};

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

script_result run_script(const std::string& argument) {
    const test_support::temp_folder logs;
    const std::string command = "bash '" HEDRAN_SOURCE_DIR "/run.sh' '" + argument + "' >'" + logs.file("out") +
                                "' 2>'" + logs.file("err") + "' </dev/null";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, contents(logs.file("out")), contents(logs.file("err"))};
}

TEST(RunScript, AFolderThatIsNotThereIsSaidInTheGamesWords) {
    const test_support::temp_folder base;
    const std::string missing = base.file("no such folder");
    base.write("a file", {1, 2, 3});
    const struct {
        const char* what;
        std::string argument;
    } cases[] = {{"no folder", missing}, {"a file", base.file("a file")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const script_result r = run_script(c.argument);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "The game could not start: there is no data folder " + c.argument + ".\n");
    }
}

// Only a user other than the superuser is kept out of a folder.
TEST(RunScript, AFolderThatCannotBeEnteredIsSaidInTheGamesWords) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser enters every folder";
    const test_support::temp_folder base;
    const std::string closed = base.file("closed");
    ASSERT_EQ(::mkdir(closed.c_str(), 0), 0);
    const script_result r = run_script(closed);
    ::chmod(closed.c_str(), 0700);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The game could not start: the data folder " + closed + " cannot be entered.\n");
}

}  // namespace
