// Writes the sample world: a complete, tiny data set drawn by code, so the
// game can be started without any other data.
#include <cstdio>
#include <string>

#include "sample/sample_world.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "sample-world";
    if (!fixture::write_sample_world(folder)) {
        std::fprintf(stderr, "Could not write the sample world to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
