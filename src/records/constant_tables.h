#pragma once

#include <array>
#include <string_view>

#include "records/values.h"

namespace hooves::records {

struct stable_entry {
  std::string_view name;
  speed_value base_speed;
};

// The twenty horses of the stable; stable number N is row N - 1.
inline constexpr std::array<stable_entry, 20> stable_table = {{
    {"Lover's Lane", 50}, {"Too Cool", 61},    {"Jitter Bug", 83},   {"For You Too", 72},
    {"Hippie Chick", 69}, {"Alpha Romeo", 90}, {"Anna Banana", 84},  {"Lazy River", 54},
    {"Java Jive", 86},    {"Silver Spur", 87}, {"Gold Coaster", 88}, {"Dust Devil", 89},
    {"Purple Haze", 77},  {"Summer Rain", 68}, {"Cool Breeze", 73},  {"Salt Peanuts", 85},
    {"Mango Tango", 67},  {"Meadow Lark", 56}, {"June Bride", 58},   {"Black Velvet", 71},
}};

// Every quinella pair, lower post first, in the order the menus and odds list them.
inline constexpr std::array<entry_number, 10> quinella_pair = {12, 13, 14, 15, 23,
                                                               24, 25, 34, 35, 45};

}  // namespace hooves::records
