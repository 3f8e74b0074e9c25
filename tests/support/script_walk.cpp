/*
 * Walks everything the loaded script holds, using a one-shot walker object. Dialogue ids, texts
 * and quest states are each visited from -1 to their count inclusive, so the game's accessors are
 * also called one past each end. Visited nodes and words are marked in seen vectors, so cycles in
 * a damaged file still end. sum adds up what each read returned, so none of the reads is unused.
 * flags_ carries speaker flags from one word run to the next, across all dialogues.
 */
#include "support/script_walk.h"

#include <cstring>
#include <vector>

#include "data/world_database.h"
#include "script/quest_states.h"
#include "script/script_data.h"
#include "shell/winmain.h"
#include "support/script_builder.h"
#include "world/locations.h"

namespace fixture {
namespace {

class walker {
public:
    u32 sum = 0;

    // Depth-first with an explicit stack; next links that are negative, outside the graph or
    // already seen are skipped at the pop.
    void dialogue(i32 id) {
        pending_.push_back(dialogue_start(id));
        while (!pending_.empty()) {
            const i32 n = pending_.back();
            pending_.pop_back();
            if (n < 0 || n >= dialogue_node_count || seen_nodes_[n]) continue;
            seen_nodes_[n] = true;
            if (is_branch_node(dialogue_node_at(n))) branch(n);
            else line(n);
        }
    }

    void texts() {
        // Runs from -1 to text_entry_count inclusive, one step past each end of the table.
        for (i32 n = -1; n <= text_entry_count; ++n) sum += static_cast<u32>(std::strlen(text_of(n))) + text_voice(n);
    }

    void quest_states_with_directives() {
        // Directives change the current location for each apply_quest_state, so the original
        // location is restored at the end.
        const i32 location = current_location;
        for (i32 n = -1; n <= quest_state_count; ++n) {
            sum += quest_state_in_journal(n);
            quest_state* state = quest_state_at(n);
            if (state == nullptr) continue;
            map_directive directive;
            if (parse_map_directive(text_of(state->text), &directive)) current_location = directive.location;
            apply_quest_state(state);
            apply_quest_state(state);
        }
        apply_known_quest_states();
        current_location = location;
    }

private:
    std::vector<i32> pending_;
    std::vector<bool> seen_nodes_ = std::vector<bool>(dialogue_node_count);
    std::vector<bool> seen_programs_ = std::vector<bool>(script_word_count);
    std::vector<bool> seen_conditions_ = std::vector<bool>(script_word_count);
    u8 flags_ = 0;

    void branch(i32 n) {
        // The branch conditions are not evaluated: every member's condition words are walked and
        // every member's next link is queued, so all targets are visited.
        const node_range group = branch_group(n);
        for (i32 k = group.first; k < group.end; ++k) {
            const dialogue_node& member = dialogue_node_at(k);
            words(member.condition, condition_word, seen_conditions_);
            pending_.push_back(member.next);
        }
    }

    void line(i32 n) {
        const dialogue_node& node = dialogue_node_at(n);
        words(node.program, program_word, seen_programs_);
        sum += static_cast<u32>(std::strlen(text_of(node.text))) + text_voice(node.text);
        // add_answer_slot grows answer_count, and dialogue_lines is then read from index 1 to
        // answer_count.
        answer_count = 0;
        const node_range answers = answer_nodes(n);
        for (i32 m = answers.first; m < answers.end; ++m) {
            const dialogue_node& answer = dialogue_node_at(m);
            words(answer.condition, condition_word, seen_conditions_);
            words(answer.program, program_word, seen_programs_);
            add_answer_slot(m);
            pending_.push_back(answer.next);
        }
        for (i32 k = 1; k <= answer_count; ++k) sum += static_cast<u32>(std::strlen(text_of(dialogue_lines[k].text)));
        pending_.push_back(node.next);
    }

    // A run of words from `first` to the end word; a word walked before ends
    // the walk, since the rest of its run was walked with it.
    void words(i32 first, u32 (*word_at)(i32), std::vector<bool>& seen) {
        for (i32 n = first;; ++n) {
            const u32 word = word_at(n);
            // The end-word test comes first, so a run ends on its end word even if that word was
            // marked seen by an earlier run.
            if (word == end_word || seen[n]) return;
            seen[n] = true;
            const i32 word_class_of = word_class(word);
            if (word_class_of == word_class_operation) sum += word_operation(word) + word_argument(word);
            else if (word_class_of == word_class_speaker_flag) {
                apply_flag_word(&flags_, word);
                sum += flag_word_term(flags_, word);
            } else if (word_class_of == word_class_quest_state) {
                quest_state* state = quest_state_at(word_state_number(word));
                // With bit 31 set the state is applied; without it, the state's set flag is
                // cleared. A null state is passed to apply_quest_state as it is.
                if (word_bit_31(word)) apply_quest_state(state);
                else if (state != nullptr) state->flags &= static_cast<u8>(~quest_state_set);
            }
        }
    }
};

}  // namespace

// Dialogue ids from -1 to dialogue_count inclusive, so the ids just outside the range are tried
// too.
u32 walk_script() {
    walker walk;
    for (i32 id = -1; id <= dialogue_count; ++id) walk.dialogue(id);
    walk.texts();
    walk.quest_states_with_directives();
    return walk.sum;
}

i32 load_and_walk_script(const std::string& folder, const bytes& image) {
    quit_requested = 0;
    const i32 loaded = load_script(folder, image);
    // The walk runs only when the loader returned 1; any other result is returned without a walk.
    if (loaded == 1) walk_script();
    return loaded;
}

}  // namespace fixture
