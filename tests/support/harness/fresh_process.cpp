#include "support/harness/fresh_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include "support/sample_run.h"

namespace test_support {

fresh_process::fresh_process(std::function<std::string()> body) {
    sample_world_folder();  // made before the copy, so both use the same folder
    if (::pipe(go_) != 0 || ::pipe(back_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) run_child(body);
}

fresh_process::~fresh_process() {
    if (pid_ <= 0) return;
    ::close(go_[1]);  // the copy waits for nothing more and ends
    ::waitpid(pid_, nullptr, 0);
}

std::optional<std::string> fresh_process::run() {
    ::close(go_[0]);
    ::close(back_[1]);
    const char go = 1;
    if (pid_ <= 0 || ::write(go_[1], &go, 1) != 1) return std::nullopt;
    ::close(go_[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(back_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(back_[0]);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

void fresh_process::run_child(const std::function<std::string()>& body) {
    ::close(go_[1]);
    ::close(back_[0]);
    char go = 0;
    if (::read(go_[0], &go, 1) != 1) ::_exit(1);
    const std::string text = body();
    const bool sent = ::write(back_[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 1);
}

}  // namespace test_support
