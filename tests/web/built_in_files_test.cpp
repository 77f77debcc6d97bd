#include <gtest/gtest.h>

#include <filesystem>

#include "screen/disk_file_reader.h"
#include "web/built_in_files.h"
#include "web/help_text.h"

namespace hooves::web {
namespace {

TEST(BuiltInFiles, TheHelpIsTheTextOfTheFileInData) {
  built_in_files files("QUIRTEL.HLP", help_file_bytes());
  const auto on_disk =
      screen::read_text_file_at(std::filesystem::path(HOOVES_DATA_DIR) / "QUIRTEL.HLP");
  ASSERT_TRUE(on_disk.text.has_value());
  EXPECT_EQ(files.read_text_file("QUIRTEL.HLP"), on_disk.text);
}

TEST(BuiltInFiles, OtherNamesAreNotFound) {
  built_in_files files("QUIRTEL.HLP", "\xDA\xC4 help\r\n");
  EXPECT_EQ(files.read_text_file("QUIRTEL.HLP"), "\xDA\xC4 help\n");
  for (const char* name : {"quirtel.hlp", "QUIRTEL.HLP ", "", "../QUIRTEL.HLP"})
    EXPECT_EQ(files.read_text_file(name), std::nullopt) << name;
}

}  // namespace
}  // namespace hooves::web
