#pragma once
// The interface pictures a draw asks for that the screen set in memory does
// not hold. Every call of the game's `interface_picture` in this test program
// passes through a wrapper (the link wraps it, see CMakeLists.txt) that, while
// a `missing_picture_watch` lives, notes each request that finds no picture
// together with what the run was doing then.
#include <functional>
#include <string>

#include "base/types.h"

namespace test_support {

class missing_picture_watch {
public:
    // `doing` names what the run is doing at a request, for the report.
    explicit missing_picture_watch(std::function<std::string()> doing);
    ~missing_picture_watch();
    missing_picture_watch(const missing_picture_watch&) = delete;
    missing_picture_watch& operator=(const missing_picture_watch&) = delete;

    // One line for each picture missing on each screen, in the order first
    // asked for: "image 6 (game mode 0, panel 7), first while <doing>"; ""
    // when every request was met.
    std::string report() const;
    // How many requests the watch saw, met or not.
    long requests() const;
};

}  // namespace test_support
