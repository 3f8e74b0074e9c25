#include "support/harness/fresh_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "support/sample_run.h"

namespace test_support {

fresh_process::fresh_process(std::function<std::string()> body) {
    sample_world_folder();  // made before the copy, so both use the same folder
    if (::pipe(go_) != 0 || ::pipe(back_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) run_child(body);
}

namespace {

// The whole of a pipe's next `size` bytes; false when it ends before.
bool read_all(int from, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(from, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool write_all(int to, const void* from, std::size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(to, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// A copy that was never let go waits for ever (another copy taken later
// holds its pipe open too): it is ended.
fresh_process::~fresh_process() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

std::optional<std::string> fresh_process::run() {
    ::close(go_[0]);
    ::close(back_[1]);
    const char go = 1;
    if (pid_ <= 0 || ::write(go_[1], &go, 1) != 1) return std::nullopt;
    ::close(go_[1]);
    // Its length first: copies taken later hold this pipe open as well, so
    // its end is never seen while they live.
    std::uint64_t size = 0;
    std::string text;
    bool read = read_all(back_[0], &size, sizeof size);
    if (read) {
        text.resize(size);
        read = read_all(back_[0], text.data(), size);
    }
    ::close(back_[0]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

void fresh_process::run_child(const std::function<std::string()>& body) {
    ::close(go_[1]);
    ::close(back_[0]);
    char go = 0;
    if (::read(go_[0], &go, 1) != 1) ::_exit(1);
    const std::string text = body();
    const std::uint64_t size = text.size();
    const bool sent = write_all(back_[1], &size, sizeof size) && write_all(back_[1], text.data(), text.size());
    ::_exit(sent ? 0 : 1);
}

}  // namespace test_support
