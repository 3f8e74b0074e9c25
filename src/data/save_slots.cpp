#include "data/save_slots.h"

#include <cstdio>
#include <cstring>

#include "base/cp866.h"
#include "data/data_file.h"
#include "data/save_slot_image.h"

char save_slot_names[save_slot_count][save_name_size];
char load_refusal[96];
const char* const game_not_saved_text = "Игра не сохранена: не удалось записать файл"_cp866z;

namespace {

// One slot's file at a time passes through memory: written from the running
// game, or read and checked whole before any of it replaces the game.
save_slot_image slot_image;

enum class slot_read { whole, missing, unopened, damaged };

// A slot that is not there was never saved; one that is there but cannot be
// opened (a link in a loop, a file the user may not read) is no empty slot.
slot_read read_slot_file(const char* name) {
    const plat::file_handle opened = open_data_file(name);
    if (opened == plat::file_not_regular) return slot_read::damaged;
    if (opened < 0) return data_file_absent(name) ? slot_read::missing : slot_read::unopened;
    const scoped_file file(opened);
    if (data_file_length(file.handle) != save_slot_bytes) return slot_read::damaged;
    return read_exactly(file.handle, &slot_image, save_slot_bytes) ? slot_read::whole : slot_read::damaged;
}

// A slot made with other data may name a place this data has no map of;
// entering it would stop the game.
bool party_location_has_a_map(const save_slot_image& image) {
    char name[16];
    std::snprintf(name, sizeof name, "%d.HD2", static_cast<i32>(image.groups[player_group_index].location_id));
    const scoped_file map(open_data_file(name));
    return map.handle >= 0;
}

void refuse_load(const char* file_name, slot_read read) {
    const char* why = read == slot_read::unopened ? " не открывается, игра не загружена"_cp866z
                                                  : " повреждено, игра не загружена"_cp866z;
    std::snprintf(load_refusal, sizeof load_refusal, "%s%s%s", "Сохранение "_cp866z, file_name, why);
}

}  // namespace

void save_slot_file_name(i32 slot, char (&name)[save_file_name_size]) {
    std::snprintf(name, sizeof name, "HEDRAN2.SA%c", static_cast<char>('0' + slot));
}

i32 read_save_slot(i32 slot) {
    load_refusal[0] = '\0';
    if (slot < 0 || slot >= save_slot_count) return 0;
    char name[save_file_name_size];
    save_slot_file_name(slot, name);
    const slot_read read = read_slot_file(name);
    if (read == slot_read::missing) return 0;
    // The whole file is read and checked before anything of the running game
    // changes, so a slot refused harms nothing.
    const bool sound = read == slot_read::whole && save_slot_fault(slot_image) == nullptr;
    if (!sound || !party_location_has_a_map(slot_image)) {
        refuse_load(name, read);
        return 0;
    }
    return 1;
}

i32 restore_read_slot() { return restore_checked_slot(slot_image); }

const save_slot_header& read_slot_header() { return slot_image.header; }

const unit& read_slot_hero() { return slot_image.units[0]; }

i32 save_game(i32 slot, const char* name) {
    if (slot < 0 || slot >= save_slot_count) return 0;
    char file_name[save_file_name_size];
    save_slot_file_name(slot, file_name);
    char names[save_slot_count][save_name_size];
    std::memcpy(names, save_slot_names, sizeof names);
    // The rest of the field is cleared, so the same names always make the same file.
    std::memset(names[slot], 0, save_name_size);
    std::strncpy(names[slot], name, save_name_size - 1);
    capture_world(&slot_image);
    // Both files are written aside before either replaces its old self, so a
    // failure leaves the old slot and the old names as they were.
    if (!write_data_file_aside(file_name, &slot_image, save_slot_bytes)) return 0;
    if (!write_data_file_aside(save_names_file, names, sizeof names)) {
        drop_data_file_aside(file_name);
        return 0;
    }
    if (!put_data_file_in_place(file_name)) {
        drop_data_file_aside(save_names_file);
        return 0;
    }
    // The slot holds the new game from here on; a names file that cannot take
    // its place keeps the old names, and the slot its old name with them.
    if (!put_data_file_in_place(save_names_file)) return 0;
    std::memcpy(save_slot_names, names, sizeof names);
    return 1;
}
