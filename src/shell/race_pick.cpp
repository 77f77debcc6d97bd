#include "shell/race_pick.h"

#include "platform/pc_keys.h"
#include "shell/main_menu.h"

namespace hooves::shell {

std::vector<platform::key_stroke> keys_to_run_race() {
  // Home goes to the first item; the outcomes count the items from 1 in menu order.
  std::vector<platform::key_stroke> keys{
      platform::key_stroke::extended(platform::pc_keys::scan::home)};
  for (int item = 1; item < static_cast<int>(main_outcome::run_race); ++item)
    keys.push_back(platform::key_stroke::extended(platform::pc_keys::scan::down));
  keys.push_back(platform::key_stroke::ordinary(platform::pc_keys::enter));
  return keys;
}

}  // namespace hooves::shell
