#pragma once

#include <cstdint>

// The PC key codes the tests type: ordinary keys as their character, and the scan codes that
// follow the 0 of an extended key.
namespace hooves::testing::pc_keys {

inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;

inline constexpr std::uint8_t scan_f1 = 59;
inline constexpr std::uint8_t scan_up = 72;
inline constexpr std::uint8_t scan_down = 80;
inline constexpr std::uint8_t scan_left = 75;
inline constexpr std::uint8_t scan_right = 77;

}  // namespace hooves::testing::pc_keys
