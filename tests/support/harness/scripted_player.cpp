/*
 * Runs a list of named steps against a headless run. install() registers a delivery observer. Each
 * delivered WM_USER message is taken as a tick and calls after_tick, which runs the watchers and
 * then asks the current step, but only while input_settled(). A done step has its screen saved and
 * the step watchers called before the index moves on. After the last step the run is told to quit
 * when idle. The free post_* functions place timestamped window messages on the fake clock ahead
 * of now.
 */
#include "support/harness/scripted_player.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/headless/headless.h"
#include "shell/input.h"
#include "support/harness/sample_screens.h"

namespace test_support {

namespace hl = plat::headless;

namespace {

// Milliseconds between one posted mouse message and the next at the same point.
constexpr std::uint32_t button_delay = 40;

std::uint32_t lparam_of(screen_point p) { return hl::mouse_lparam(p.x, p.y); }

std::uint32_t now() { return plat::time_ms(); }

struct button_message {
    std::uint32_t id, wparam;
};

// The pointer arrives at `p` (the buttons held as `held`), then each message
// follows there 40 ms after the one before.
void post_at_point(screen_point p, std::initializer_list<button_message> messages, std::uint32_t held = 0) {
    // The move comes at now+1, and each message follows 40 ms later. For a click that puts the
    // press at now+41 and the release at now+81.
    std::uint32_t at = now() + 1;
    hl::post_at(at, plat::WM_MOUSEMOVE, held, lparam_of(p));
    for (const button_message& m : messages) hl::post_at(at += button_delay, m.id, m.wparam, lparam_of(p));
}

constexpr button_message left_down{plat::WM_LBUTTONDOWN, 1}, left_up{plat::WM_LBUTTONUP, 0};

}  // namespace

void post_move(screen_point p, std::uint32_t after) { hl::post_at(now() + after, plat::WM_MOUSEMOVE, 0, lparam_of(p)); }

void post_left_click(screen_point p) { post_at_point(p, {left_down, left_up}); }
void post_left_press(screen_point p) { post_at_point(p, {left_down}); }
// The arriving move reports the left button held (wParam 1), since a release follows an earlier
// press.
void post_left_release(screen_point p) { post_at_point(p, {left_up}, 1); }
void post_right_click(screen_point p) {
    post_at_point(p, {{plat::WM_RBUTTONDOWN, 2}, {plat::WM_RBUTTONUP, 0}});
}
void post_double_click(screen_point p) {
    // Press at +41, release at +81, double click at +121, release at +161.
    post_at_point(p, {left_down, left_up, {plat::WM_LBUTTONDBLCLK, 1}, left_up});
}

// The press lands at now+41, which is `pressed`. Move k comes at pressed+80k with the button held,
// and the release 80 ms after the last move. From (0,0) to (100,50) in five moves gives (20,10),
// (40,20) and so on, with the release at pressed+480. moves must be positive, since it divides.
void post_drag(screen_point from, screen_point to, int moves) {
    constexpr std::uint32_t tick = 80;
    post_left_press(from);
    const std::uint32_t pressed = now() + 1 + button_delay;
    for (int k = 1; k <= moves; ++k) {
        const screen_point p{from.x + (to.x - from.x) * k / moves, from.y + (to.y - from.y) * k / moves};
        hl::post_at(pressed + tick * static_cast<std::uint32_t>(k), plat::WM_MOUSEMOVE, 1, lparam_of(p));
    }
    hl::post_at(pressed + tick * static_cast<std::uint32_t>(moves + 1), plat::WM_LBUTTONUP, 0, lparam_of(to));
}

bool input_settled() { return hl::queued_messages() == 0 && click_pending == 0; }

// The observer captures this, so it is removed before the player goes away.
scripted_player::~scripted_player() { uninstall(); }

void scripted_player::uninstall() { hl::watch_deliveries(nullptr); }

scripted_player& scripted_player::add(std::string name, step s) {
    steps_.push_back({std::move(name), std::move(s), nullptr});
    return *this;
}

scripted_player& scripted_player::when(std::string name, condition ready, action act) {
    // act runs on the same ask on which ready first holds, and the step ends then.
    return add(std::move(name), [ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return false;
        act();
        return true;
    });
}

scripted_player& scripted_player::wait_for(std::string name, condition ready) {
    return add(std::move(name), std::move(ready));
}

scripted_player& scripted_player::then(std::string name, action act) {
    return when(std::move(name), [] { return true; }, std::move(act));
}

scripted_player& scripted_player::wait_ticks(std::string name, int ticks) {
    // The counter is shared so copies of the std::function count together. With ticks 2 the step
    // answers false, false, true: it is done on the third settled tick.
    auto left = std::make_shared<int>(ticks);
    return add(std::move(name), [left] { return --*left < 0; });
}

namespace {
// Each point is tried at most this many times before the search gives up.
constexpr std::size_t point_rounds = 8;
}  // namespace

scripted_player& scripted_player::point_at(std::string name, std::function<std::vector<screen_point>()> points,
                                           condition hovered) {
    struct search {
        std::vector<screen_point> points;
        std::size_t tried = 0;
        bool started = false;
    };
    auto state = std::make_shared<search>();
    // The first ask takes the points and moves at once without checking hover. Later asks check
    // hover first. Three points allow 24 moves; an empty list quits on the first ask, and the step
    // stays unfinished.
    return add(std::move(name), [state, points = std::move(points), hovered = std::move(hovered)] {
        search& s = *state;
        if (!s.started) {
            s.points = points();
            s.started = true;
        } else if (hovered()) {
            return true;
        }
        // People walk: a point a figure stood in front of is tried again on
        // the next rounds.
        if (s.tried < s.points.size() * point_rounds) post_move(s.points[s.tried++ % s.points.size()]);
        else hl::quit_when_idle_at(plat::time_ms());  // nowhere left to look: the run ends here
        return false;
    });
}

scripted_player& scripted_player::watch(action w) {
    watchers_.push_back(std::move(w));
    return *this;
}

scripted_player& scripted_player::watch_messages(std::function<void(std::uint32_t message)> w) {
    message_watchers_.push_back(std::move(w));
    return *this;
}

scripted_player& scripted_player::add_if(std::string name, condition needed,
                                          const std::function<void(scripted_player&)>& build) {
    // The inner player is built now, but none of its steps runs until its turn. needed is asked
    // only until the inner player starts, so a condition that later turns false does not cut it
    // short. Each outer ask advances at most one inner step, without the inner player's screens or
    // watchers.
    auto inner = std::make_shared<scripted_player>();
    build(*inner);
    auto started = std::make_shared<bool>(false);
    add(std::move(name), [inner, started, needed = std::move(needed)] {
        if (!*started && !needed()) return true;
        *started = true;
        if (!inner->finished() && inner->steps_[inner->next_].s()) ++inner->next_;
        return inner->finished();
    });
    // back() is the step just added; keeping the inner player there lets unfinished() name the
    // inner step.
    steps_.back().inner = inner;
    return *this;
}

scripted_player& scripted_player::after_each_step(std::function<void(const std::string& name)> w) {
    step_watchers_.push_back(std::move(w));
    return *this;
}

scripted_player& scripted_player::name_screens(std::string prefix) {
    screen_prefix_ = std::move(prefix);
    return *this;
}

void scripted_player::install() {
    // next_ goes back to 0, so installing again replays from the first step.
    next_ = 0;
    hl::watch_deliveries([this](const hl::delivered_message& m) {
        for (const auto& w : message_watchers_) w(m.id);
        if (m.id == plat::WM_USER) after_tick();
    });
}

void scripted_player::after_tick() {
    for (const action& w : watchers_) w();
    // A step is never asked while its own posted input is still queued or a click is held back, so
    // it judges the game only after that input has taken effect.
    if (next_ < steps_.size() && input_settled() && steps_[next_].s()) {
        // HEDRAN_SAMPLE_SCREENS=<folder> keeps the screen each step was taken
        // on, numbered in order, after the player's own prefix (a whole story
        // played by two programs keeps both).
        save_screen(screen_prefix_ + step_screen_name(next_, steps_[next_].name));
        for (const auto& w : step_watchers_) w(steps_[next_].name);
        ++next_;
        // Done: the run ends as soon as nothing is left to handle.
        if (finished()) hl::quit_when_idle_at(plat::time_ms());
    }
}

std::string scripted_player::unfinished() const {
    if (finished()) return "";
    const named_step& at = steps_[next_];
    // Nested players give names like "outer: inner", recursively, down to the step that did not
    // finish.
    return at.inner && !at.inner->unfinished().empty() ? at.name + ": " + at.inner->unfinished() : at.name;
}

}  // namespace test_support
