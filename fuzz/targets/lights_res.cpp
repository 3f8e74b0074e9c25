// LIGHTS.RES: three light maps of fixed size.
#include "data/startup_files.h"
#include "harness.h"
#include "support/lights_res_writer.h"

namespace {

std::vector<fuzz::input> lights_seeds() {
    fixture::lights_res_contents some;
    some.pile_light[5] = 200;
    return {fixture::lights_res_bytes({}), fixture::lights_res_bytes(some)};
}

}  // namespace

HEDRAN_FUZZ_TARGET(lights_res, lights_seeds) {
    fuzz::begin(0);
    fuzz::use_data_file("LIGHTS.RES", data, size);
    fuzz::end(read_lights_res());
}
