/*
 * Checks reading text files from real disk files, first by full path and then through a reader
 * that searches a list of folders. Each test builds its files in its own temporary folder. The
 * results cover the converted text as well as the kind and wording of each refusal.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/disk_file_reader.h"

namespace hooves::platform {
namespace {

namespace fs = std::filesystem;

struct Files : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("hooves-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  // Removing the tree deletes the symlink to /dev/zero itself, not its target, and the locked file
  // goes too, since deletion depends on the folder's permissions.
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
};

TEST_F(Files, ReadsAWholeFileWithCrlfAsOneNewLine) {
  write("a.txt", "one\r\ntwo\r\nlone\rcr\n");
  EXPECT_EQ(*read_text_file_at(dir / "a.txt"), "one\ntwo\nlone\rcr\n");
}

TEST_F(Files, Utf8IsMappedAndOtherBytesTakenAsTheyAre) {
  write("utf8.txt", "\xE2\x94\x8C\xE2\x94\x80 \xE2\x98\xBA");
  EXPECT_EQ(*read_text_file_at(dir / "utf8.txt"), "\xDA\xC4 \x01");
  // These bytes are not valid UTF-8, so they must come through unchanged, whereas the file above
  // is converted glyph by glyph.
  write("raw.txt", "\xDA\xC4 \x01\x9B");
  EXPECT_EQ(*read_text_file_at(dir / "raw.txt"), "\xDA\xC4 \x01\x9B");
}

TEST_F(Files, EmptyFileIsAnEmptyText) {
  write("empty.txt", "");
  const text_file empty = read_text_file_at(dir / "empty.txt");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(*empty, "");
}

TEST_F(Files, WhatIsNotARegularReadableFileIsRefused) {
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that does not
  // guard against this would hang here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  // The link leads to a device that never ends, so the refusal has to come from what the link
  // points to.
  fs::create_symlink("/dev/zero", dir / "zero");
  // One byte over the limit; the test below reads a file of exactly the limit.
  write("big.txt", std::string(largest_text_file + 1, 'x'));
  write("locked.txt", "secret");
  fs::permissions(dir / "locked.txt", fs::perms::none);
  struct refused_case {
    const char* name;
    file_refusal why;
    const char* words;
  };
  const refused_case cases[] = {
      {"fifo", file_refusal::not_regular, "not a regular file"},
      {"folder", file_refusal::not_regular, "not a regular file"},
      {"zero", file_refusal::not_regular, "not a regular file"},
      {"big.txt", file_refusal::too_large, "larger than 1048576 bytes"},
      {"missing.txt", file_refusal::missing, "not found"},
      {"folder/missing.txt", file_refusal::missing, "not found"},
  };
  for (const refused_case& c : cases) {
    const text_file file = read_text_file_at(dir / c.name);
    EXPECT_FALSE(file) << c.name;
    EXPECT_EQ(file.why().refusal, c.why) << c.name;
    EXPECT_EQ(file.error(), c.words) << c.name;
  }
  // Root can read the file despite its permissions, so this check only holds for other users.
  if (::geteuid() != 0) {
    const text_file locked = read_text_file_at(dir / "locked.txt");
    EXPECT_FALSE(locked);
    EXPECT_EQ(locked.why().refusal, file_refusal::unreadable);
    EXPECT_EQ(locked.error(), "Permission denied");
  }
}

TEST_F(Files, TheLargestAllowedFileIsRead) {
  write("edge.txt", std::string(largest_text_file, 'x'));
  EXPECT_EQ(read_text_file_at(dir / "edge.txt")->size(), largest_text_file);
}

TEST_F(Files, ReaderLooksInEachFolderInTurn) {
  fs::create_directory(dir / "first");
  fs::create_directory(dir / "second");
  std::ofstream(dir / "second" / "QUIRTEL.HLP") << "help";
  disk_file_reader reader({dir / "first", dir / "second"});
  const text_file found = reader.read_text_file("QUIRTEL.HLP");
  ASSERT_TRUE(found) << found.error();
  EXPECT_EQ(*found, "help");
  EXPECT_EQ(reader.read_text_file("OTHER.HLP").why().refusal, file_refusal::missing);
}

TEST_F(Files, TheFirstFileFoundIsTheOneEvenWhenItIsRefused) {
  fs::create_directory(dir / "first");
  fs::create_directory(dir / "second");
  fs::create_directory(dir / "third");
  fs::create_directory(dir / "second" / "QUIRTEL.HLP");
  // This file would be refused as too large, so a refusal as not regular proves that the search
  // stopped at the second folder.
  std::ofstream(dir / "third" / "QUIRTEL.HLP") << std::string(largest_text_file + 1, 'x');
  disk_file_reader reader({dir / "first", dir / "second", dir / "third"});
  const text_file file = reader.read_text_file("QUIRTEL.HLP");
  EXPECT_FALSE(file);
  EXPECT_EQ(file.why().refusal, file_refusal::not_regular);
  EXPECT_EQ(reader.read_text_file("OTHER.HLP").why().refusal, file_refusal::missing);
  // A readable file further on stays unread: the refusal is what the player must see.
  std::ofstream(dir / "third" / "QUIRTEL.HLP") << "help";
  const text_file again = reader.read_text_file("QUIRTEL.HLP");
  EXPECT_FALSE(again);
  EXPECT_EQ(again.why().refusal, file_refusal::not_regular);
}

}  // namespace
}  // namespace hooves::platform
