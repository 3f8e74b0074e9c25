#pragma once
// Writes a settings file from its thirteen values, or its first bytes only.
#include <array>
#include <cstdint>
#include <vector>

namespace test_support {

using settings_values = std::array<std::int32_t, 13>;

// The file's bytes: each value as 4 little-endian bytes, cut to `length` bytes.
std::vector<std::uint8_t> settings_file_bytes(const settings_values& values, std::size_t length = 52);
settings_values settings_from_bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace test_support
