#pragma once
// Stand-ins for script operations: for the life of a `spied_operations`
// object the named entries of `script_op_table` record each call with its
// argument, answer a chosen result and may act (suspend the program, open a
// page); the table is put back afterwards.
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "script/interpreter.h"

namespace script_test {

struct operation_call {
    i32 operation;
    i32 argument;
    bool operator==(const operation_call&) const = default;
};

struct spy_state {
    std::vector<operation_call> calls;
    std::array<i32, script_operation_count> results{};
    std::array<std::function<void(i32)>, script_operation_count> effects{};
};

inline spy_state& spies() {
    static spy_state state;
    return state;
}

template <std::size_t N>
i32 spy_operation(i32 argument) {
    spy_state& s = spies();
    s.calls.push_back({static_cast<i32>(N), argument});
    if (s.effects[N]) s.effects[N](argument);
    return s.results[N];
}

template <std::size_t... N>
constexpr std::array<script_operation, sizeof...(N)> spy_table(std::index_sequence<N...>) {
    return {spy_operation<N>...};
}

class spied_operations {
public:
    explicit spied_operations(std::initializer_list<i32> operations) {
        static constexpr auto stand_ins = spy_table(std::make_index_sequence<script_operation_count>());
        for (i32 n = 0; n < script_operation_count; ++n) saved_[n] = script_op_table[n];
        spies() = spy_state{};
        for (const i32 n : operations) script_op_table[n] = stand_ins[n];
    }
    ~spied_operations() {
        for (i32 n = 0; n < script_operation_count; ++n) script_op_table[n] = saved_[n];
        spies() = spy_state{};
    }
    spied_operations(const spied_operations&) = delete;
    spied_operations& operator=(const spied_operations&) = delete;

    void answer(i32 operation, i32 result) { spies().results[operation] = result; }
    void on_call(i32 operation, std::function<void(i32)> effect) { spies().effects[operation] = std::move(effect); }
    const std::vector<operation_call>& calls() const { return spies().calls; }
    // The operation numbers called, in order.
    std::vector<i32> called() const {
        std::vector<i32> out;
        for (const operation_call& c : spies().calls) out.push_back(c.operation);
        return out;
    }
    void forget_calls() { spies().calls.clear(); }

private:
    std::array<script_operation, script_operation_count> saved_{};
};

}  // namespace script_test
