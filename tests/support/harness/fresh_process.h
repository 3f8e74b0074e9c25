#pragma once
// A second program for whole runs that go on after a load: a copy of this
// process taken when the object is made, before the test plays anything.
// It waits until it is let go, runs its body and hands back the text the
// body returns; nothing the test did in between is in its memory, only what
// it wrote into the sample world's folder. Several may be taken at the start
// of a test, each a copy of the process as it was then.
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace test_support {

class fresh_process {
public:
    explicit fresh_process(std::function<std::string()> body);
    ~fresh_process();
    fresh_process(const fresh_process&) = delete;
    fresh_process& operator=(const fresh_process&) = delete;

    // Lets the copy run its body: the text it returned, or nothing when the
    // copy could not be made or did not end well.
    std::optional<std::string> run();

private:
    [[noreturn]] void run_child(const std::function<std::string()>& body);
    int go_[2] = {-1, -1}, back_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace test_support
