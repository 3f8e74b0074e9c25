/*
 * The same archive layout as SOUNDS.RES with 6000 records, written to the name
 * "HEDRAN2\\VOICES.RES" in the folder.
 */
#include "support/voices_res_writer.h"

namespace fixture {

bytes voices_res_bytes(const archive_entries& entries) { return archive_bytes(6000, entries); }

bool write_voices_res(const std::string& folder, const archive_entries& entries) {
    return write_file(folder, "HEDRAN2\\VOICES.RES", voices_res_bytes(entries));
}

}  // namespace fixture
