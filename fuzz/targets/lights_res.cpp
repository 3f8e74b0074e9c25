// LIGHTS.RES (given as its changes to zeros, as it takes 142 KB): three light
// maps of fixed size.
#include "data/startup_files.h"
#include "harness.h"
#include "support/lights_res_writer.h"

namespace {

std::vector<fuzz::input> lights_seeds() {
    fixture::lights_res_contents some;
    some.pile_light[5] = 200;
    return {fuzz::changes_of(fixture::lights_res_bytes({})), fuzz::changes_of(fixture::lights_res_bytes(some))};
}

}  // namespace

HEDRAN_FUZZ_TARGET(lights_res, lights_seeds) {
    fuzz::begin(0);
    const fuzz::file_bytes file = fuzz::file_from_changes(data, size);
    fuzz::use_data_file("LIGHTS.RES", file.data, file.size);
    fuzz::end(read_lights_res());
}
