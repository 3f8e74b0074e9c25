#pragma once
// A player for whole runs of the program on the headless machine: steps
// taken in turn, each looking at the game between ticks and answering with
// mouse input on the fake clock, as a player watching the screen would. The
// run is watched through the backend's delivery observer; a step reads the
// game's state and answers with input, not with calls into the game (a
// test's own fixture steps aside).
//
// HEDRAN_SAMPLE_SCREENS=<folder> keeps the screen each step was taken on as
// a PNG file there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct screen_point {
    int x, y;
};

// Input posted from now on the fake clock, as the window system gives it.
// The pointer moves to the point.
void post_move(screen_point p, std::uint32_t after = 1);
// A left click: the pointer arrives, the button goes down 40 ms later and up
// 40 ms after that.
void post_left_click(screen_point p);
// The left button alone: the pointer moves to `p` and the button goes down,
// or comes up, there.
void post_left_press(screen_point p);
void post_left_release(screen_point p);
void post_right_click(screen_point p);
// Two left clicks 100 ms apart, the second press reported as a double click.
void post_double_click(screen_point p);
// The left button goes down at `from`, the pointer moves to `to` in `moves`
// steps a tick apart, and the button comes up there.
void post_drag(screen_point from, screen_point to, int moves);

class scripted_player {
public:
    // A step is asked after every game tick while all input posted so far has
    // been handled; it answers true when it is done and the next one starts.
    using step = std::function<bool()>;
    using condition = std::function<bool()>;
    using action = std::function<void()>;

    scripted_player() = default;
    scripted_player(const scripted_player&) = delete;
    scripted_player& operator=(const scripted_player&) = delete;
    ~scripted_player();

    scripted_player& add(std::string name, step s);
    // Waits until `ready` holds, then acts once.
    scripted_player& when(std::string name, condition ready, action act);
    scripted_player& wait_for(std::string name, condition ready);
    // Acts at the next chance.
    scripted_player& then(std::string name, action act);
    // Waits this many ticks (the game going on meanwhile).
    scripted_player& wait_ticks(std::string name, int ticks);
    // Moves the pointer over the points in turn, a tick apart, until the game
    // shows the thing as hovered; the pointer stays there. The points are
    // taken when the step starts and tried for a few rounds (someone walking
    // by may hide the thing for a while); when none answers, the run ends.
    scripted_player& point_at(std::string name, std::function<std::vector<screen_point>()> points,
                              condition hovered);
    // The steps `build` adds to a player of their own, taken in turn as one
    // step here when `needed` holds as its turn comes (a meeting on the
    // road, say), and passed over at once when it does not. Only their steps
    // are taken, not their watches.
    scripted_player& add_if(std::string name, condition needed, const std::function<void(scripted_player&)>& build);
    // Called after every tick before the step, for what a test records along
    // the run (the cells a unit passed, the worst of an invariant).
    scripted_player& watch(action w);
    // Called after the game has handled any message, with its id.
    scripted_player& watch_messages(std::function<void(std::uint32_t message)> w);
    // Called each time a step is done, with its name, on the screen it was
    // done on.
    scripted_player& after_each_step(std::function<void(const std::string& name)> w);
    // The screens kept of this player's steps are named after this prefix
    // (a run in two programs keeps both halves).
    scripted_player& name_screens(std::string prefix);

    // Watches the run that starts next (after start_sample_run); the run ends
    // once the last step is taken.
    void install();
    // Stops watching (the destructor does too).
    void uninstall();
    // The name of the step the run ended in; "" when every step was taken.
    std::string unfinished() const;
    bool finished() const { return next_ == steps_.size(); }

private:
    struct named_step {
        std::string name;
        step s;
        // The steps of a player taken as this one step, for the name of the
        // one the run ended in.
        std::shared_ptr<scripted_player> inner;
    };
    void after_tick();

    std::vector<named_step> steps_;
    std::vector<action> watchers_;
    std::vector<std::function<void(std::uint32_t)>> message_watchers_;
    std::vector<std::function<void(const std::string&)>> step_watchers_;
    std::string screen_prefix_;
    std::size_t next_ = 0;
};

// True when everything posted has been handled and no click is held back
// (a button may still be down).
bool input_settled();

}  // namespace test_support
