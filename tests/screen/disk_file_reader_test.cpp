/*
 * Writes real files into a folder made for each test and checks what comes back when they are read
 * as text. The fixture makes the folder before a test and removes it with its content afterwards.
 * A refusal shows as an empty optional and an empty file as an empty string, so the two stay
 * apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "screen/disk_file_reader.h"

namespace hooves::screen {
namespace {

namespace fs = std::filesystem;

struct files : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("hooves-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
};

TEST_F(files, ReadsAWholeFileWithCrlfAsOneNewLine) {
  write("a.txt", "one\r\ntwo\r\nlone\rcr\n");
  EXPECT_EQ(read_text_file_at(dir / "a.txt"), "one\ntwo\nlone\rcr\n");
}

TEST_F(files, Utf8IsMappedAndOtherBytesTakenAsTheyAre) {
  // The box corner, the line and the face become their code page 437 bytes DA, C4 and 01. In the
  // second file DA C4 is not valid UTF-8, as C4 cannot continue a character, so the bytes are
  // kept.
  write("utf8.txt", "\xE2\x94\x8C\xE2\x94\x80 \xE2\x98\xBA");
  EXPECT_EQ(read_text_file_at(dir / "utf8.txt"), "\xDA\xC4 \x01");
  write("raw.txt", "\xDA\xC4 \x01\x9B");
  EXPECT_EQ(read_text_file_at(dir / "raw.txt"), "\xDA\xC4 \x01\x9B");
}

TEST_F(files, EmptyFileIsAnEmptyText) {
  write("empty.txt", "");
  EXPECT_EQ(read_text_file_at(dir / "empty.txt"), "");
}

TEST_F(files, WhatIsNotARegularReadableFileIsRefused) {
  // Opening a pipe that has no writer can block, and /dev/zero never ends, so reading either like
  // a plain file would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink("/dev/zero", dir / "zero");
  write("big.txt", std::string(largest_text_file + 1, 'x'));
  write("locked.txt", "secret");
  fs::permissions(dir / "locked.txt", fs::perms::none);
  for (const char* name : {"fifo", "folder", "zero", "big.txt", "missing.txt"}) {
    EXPECT_EQ(read_text_file_at(dir / name), std::nullopt) << name;
  }
  // Root may read the file whatever its permissions.
  if (::geteuid() != 0) {
    EXPECT_EQ(read_text_file_at(dir / "locked.txt"), std::nullopt);
  }
}

TEST_F(files, TheLargestAllowedFileIsRead) {
  write("edge.txt", std::string(largest_text_file, 'x'));
  EXPECT_EQ(read_text_file_at(dir / "edge.txt")->size(), largest_text_file);
}

TEST_F(files, ReaderLooksInEachFolderInTurn) {
  fs::create_directory(dir / "first");
  fs::create_directory(dir / "second");
  std::ofstream(dir / "second" / "QUIRTEL.HLP") << "help";
  disk_file_reader reader({dir / "first", dir / "second"});
  EXPECT_EQ(reader.read_text_file("QUIRTEL.HLP"), "help");
  EXPECT_EQ(reader.read_text_file("OTHER.HLP"), std::nullopt);
}

}  // namespace
}  // namespace hooves::screen
