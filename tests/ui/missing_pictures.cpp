#include "ui/missing_pictures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/interface_pictures.h"
#include "shell/game_modes.h"
#include "ui/panels.h"

namespace test_support {
namespace {

struct watch_state {
    bool on = false;
    std::function<std::string()> doing;
    std::vector<std::string> missing;  // "image n (game mode m, panel p)", each once, in order
    std::vector<std::string> first_doing;  // what the run was doing when each was first asked for
    long requests = 0;
};

watch_state& state() {
    static watch_state s;
    return s;
}

void note_missing(i32 index) {
    watch_state& s = state();
    std::string what = "image ";
    what += std::to_string(index);
    what += " (game mode ";
    what += std::to_string(game_mode);
    what += ", panel ";
    what += std::to_string(panel_mode);
    what += ")";
    if (std::find(s.missing.begin(), s.missing.end(), what) != s.missing.end()) return;
    s.missing.push_back(what);
    s.first_doing.push_back(s.doing ? s.doing() : "");
}

}  // namespace

missing_picture_watch::missing_picture_watch(std::function<std::string()> doing) {
    state() = watch_state{true, std::move(doing), {}, {}, 0};
}

missing_picture_watch::~missing_picture_watch() { state() = watch_state{}; }

std::string missing_picture_watch::report() const {
    std::string text;
    const watch_state& s = state();
    for (std::size_t k = 0; k < s.missing.size(); ++k) text += s.missing[k] + ", first while " + s.first_doing[k] + "\n";
    return text;
}

long missing_picture_watch::requests() const { return state().requests; }

}  // namespace test_support

// The link sends every call of `interface_picture(i32)` from the game's
// other files here, and `__real_` names the game's own function.
extern "C" const void* __real__Z17interface_picturei(i32 index);

extern "C" const void* __wrap__Z17interface_picturei(i32 index) {
    const void* picture = __real__Z17interface_picturei(index);
    test_support::watch_state& s = test_support::state();
    if (s.on) {
        ++s.requests;
        if (picture == nullptr) test_support::note_missing(index);
    }
    return picture;
}
