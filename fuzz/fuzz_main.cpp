// The libFuzzer entry of one fuzz target (each fuzz binary links exactly
// one). With HEDRAN_FUZZ_WRITE_SEEDS=<folder> in the environment the binary
// writes its seeds there and ends, so that a fuzz run starts from them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness.h"

// libFuzzer copies every input to a new heap block. With AddressSanitizer's
// usual quarantine of 256 MB each copy lands on fresh pages, which fault in
// one by one; a small quarantine lets the memory of the last inputs serve
// again, and still keeps what a run frees from being reused within it.
// ASAN_OPTIONS overrides this.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::targets().size() != 1) fuzz::fail("a fuzz binary runs exactly one target");
    if (const char* folder = std::getenv("HEDRAN_FUZZ_WRITE_SEEDS")) {
        int n = 0;
        for (const fuzz::input& seed : fuzz::targets()[0].seeds()) {
            const std::string path = std::string(folder) + "/seed-" + std::to_string(n++);
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file || std::fwrite(seed.data(), 1, seed.size(), file) != seed.size())
                fuzz::fail("cannot write a seed");
            std::fclose(file);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::targets()[0].run(data, size);
    return 0;
}
