// Names that reach one file, and questions asked again on a stream.
#include "dos/files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/iostream.hpp"

namespace {

namespace fs = std::filesystem;

class SameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("same_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sub");
    old_ = fs::current_path();
    fs::current_path(dir_);
    std::ofstream("a.txt") << "a";
    std::ofstream("b.txt") << "a";
    std::ofstream("año.txt") << "ñ";
    fs::create_hard_link("a.txt", "enlace");
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  fs::path dir_, old_;
};

TEST_F(SameFile, ByTheFileNotByTheSpelling) {
  struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"a.txt", "a.txt", true},
      {"a.txt", "./a.txt", true},
      {"a.txt", "sub/../a.txt", true},
      {"a.txt", "enlace", true},
      {"a\xA4o.txt", "año.txt", false},  // the second is not code page 437
      {"a\xA4o.txt", "a\xA4o.txt", true},
      {"a.txt", "b.txt", false},
      {"a.txt", "falta.txt", false},
      {"falta.txt", "falta.txt", false},
      {"con", "con", false},
      {"CON", "a.txt", false},
      {".", "sub/..", true},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(Recover, DropsTheRestOfAnUnreadableLineButWaitsAfterAnEndOfFile) {
  struct {
    const char* input;
    const char* after;  // what a second read of a word gives
  } cases[] = {
      {"abc 12\n7\n", "7"},
      {"-\nsiguiente\n", "siguiente"},
      {"12x y\nz\n", "z"},  // 12 is read; the failure is at x
  };
  for (const auto& c : cases) {
    std::stringbuf buffer(c.input);
    dos::Istream in;
    in.rdbuf(&buffer);
    int16_t v = 0;
    while (in >> v) {
    }
    EXPECT_FALSE(in.eof()) << c.input;
    in.recover();
    EXPECT_TRUE(in.good());
    std::string word;
    static_cast<std::istream&>(in) >> word;
    EXPECT_EQ(word, c.after) << c.input;
  }
  std::stringbuf empty("");
  dos::Istream in;
  in.rdbuf(&empty);
  int16_t v = 0;
  EXPECT_FALSE(in >> v);
  EXPECT_TRUE(in.eof());
  in.recover();
  EXPECT_TRUE(in.good());
  empty.sputn("5\n", 2);  // the next read takes what comes after the end
  EXPECT_TRUE(in >> v);
  EXPECT_EQ(v, 5);
}

}  // namespace
