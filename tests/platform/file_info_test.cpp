// The length of an open file: regular files only.
#include "dos/file_info.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An empty file gives 0, whereas a folder, a device, a pipe and a null pointer all give -1, so
// callers can tell "empty" from "no length".
TEST(FileInfo, LengthOfRegularFilesOnly) {
  const fs::path dir = fs::temp_directory_path() / ("file_info_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of the statement, which flushes the five bytes
  // before the file is reopened.
  std::ofstream(dir / "a.txt") << "hello";
  { std::ofstream(dir / "empty.txt"); }
  FILE* f = std::fopen((dir / "a.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dos::file_length(f), 5);
  std::fclose(f);
  FILE* empty = std::fopen((dir / "empty.txt").c_str(), "rb");
  EXPECT_EQ(dos::file_length(empty), 0);
  std::fclose(empty);
  // The host opens a folder for reading; it has no length to give.
  FILE* folder = std::fopen(dir.c_str(), "rb");
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(dos::file_length(folder), -1);
  std::fclose(folder);
  FILE* device = std::fopen("/dev/null", "rb");
  EXPECT_EQ(dos::file_length(device), -1);
  std::fclose(device);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The FILE takes over the read end, so fclose closes it, and only the write end is closed by
  // hand.
  FILE* pipe = ::fdopen(ends[0], "rb");
  EXPECT_EQ(dos::file_length(pipe), -1);
  std::fclose(pipe);
  ::close(ends[1]);
  EXPECT_EQ(dos::file_length(nullptr), -1);
  fs::remove_all(dir);
}

}  // namespace
