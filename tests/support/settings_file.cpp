/*
 * Converts the thirteen settings values to and from little-endian bytes, four per value.
 */
#include "support/settings_file.h"

namespace test_support {

std::vector<std::uint8_t> settings_file_bytes(const settings_values& values, std::size_t length) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v : values)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * b)));
    // Can only shorten the bytes; a length above 52 still gives 52 bytes.
    bytes.resize(length < bytes.size() ? length : bytes.size());
    return bytes;
}

settings_values settings_from_bytes(const std::vector<std::uint8_t>& bytes) {
    settings_values values{};
    // Only complete 4-byte groups are read; values past the end stay zero, so 6 bytes give one
    // value.
    for (std::size_t i = 0; i < values.size() && 4 * i + 3 < bytes.size(); ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(bytes[4 * i + b]) << (8 * b);
        values[i] = static_cast<std::int32_t>(v);
    }
    return values;
}

}  // namespace test_support
