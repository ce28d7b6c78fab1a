// Whether a typed name is the file a program has open, and the length of an
// open file.
#include "dos/file_info.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("file_info_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sub");
    write(dir_ / "a.txt", "hello");
    write(dir_ / "b.txt", "hello");
    write(dir_ / "año.txt", "ñ");  // a UTF-8 name on the host
    fs::create_hard_link(dir_ / "a.txt", dir_ / "link.txt");
    fs::create_symlink(dir_ / "a.txt", dir_ / "sym.txt");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void write(const fs::path& p, const char* text) { std::ofstream(p) << text; }
  std::string at(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(FileInfo, SameFileByAnyPathOrLinkAndNothingElse) {
  FILE* f = std::fopen(at("a.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(dos::same_file(f, at("a.txt").c_str()));
  EXPECT_TRUE(dos::same_file(f, at("sub/../a.txt").c_str()));
  EXPECT_TRUE(dos::same_file(f, at("link.txt").c_str()));
  EXPECT_TRUE(dos::same_file(f, at("sym.txt").c_str()));
  EXPECT_FALSE(dos::same_file(f, at("b.txt").c_str()));  // same bytes, another file
  EXPECT_FALSE(dos::same_file(f, at("missing.txt").c_str()));
  EXPECT_FALSE(dos::same_file(f, "con"));
  EXPECT_FALSE(dos::same_file(f, "CON"));
  EXPECT_FALSE(dos::same_file(nullptr, at("a.txt").c_str()));
  std::fclose(f);
}

TEST_F(FileInfo, NamesAreCodePage437) {
  FILE* f = std::fopen(at("año.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(dos::same_file(f, at("a\xA4o.txt").c_str()));  // ñ in code page 437
  std::fclose(f);
}

TEST_F(FileInfo, LengthOfRegularFilesOnly) {
  FILE* f = std::fopen(at("a.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(dos::file_length(f), 5);
  std::fclose(f);
  FILE* folder = std::fopen(at("sub").c_str(), "rb");
  ASSERT_NE(folder, nullptr);  // a folder opens for reading on the host
  EXPECT_EQ(dos::file_length(folder), -1);
  std::fclose(folder);
  FILE* device = std::fopen("/dev/null", "rb");
  EXPECT_EQ(dos::file_length(device), -1);
  std::fclose(device);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  FILE* pipe = ::fdopen(ends[0], "rb");
  EXPECT_EQ(dos::file_length(pipe), -1);
  std::fclose(pipe);
  ::close(ends[1]);
  EXPECT_EQ(dos::file_length(nullptr), -1);
}

}  // namespace
