// Names that reach one file, and questions asked again on a stream.
#include "dos/io.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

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
      {".", "sub/..", false},  // a folder: only a regular file can be emptied by opening it
  };
  for (const auto& c : cases) EXPECT_EQ(dos::same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}

// Like the console's buffer: no get area, characters handed out one by one
// and put back by value.
class OneByOne : public std::streambuf {
 public:
  explicit OneByOne(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    return at_ < text_.size() ? traits_type::to_int_type(text_[at_]) : traits_type::eof();
  }
  int_type uflow() override {
    return at_ < text_.size() ? traits_type::to_int_type(text_[at_++]) : traits_type::eof();
  }
  int_type pbackfail(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof()) || at_ == 0) return traits_type::eof();
    text_[--at_] = traits_type::to_char_type(c);
    return c;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

TEST(CinIntegers, LeaveTheCharacterAfterTheNumberForTheNextRead) {
  OneByOne buffer("6/-4\n");
  dos::Istream in;
  in.rdbuf(&buffer);
  int32_t n = 0, d = 0;
  char barra = 0;
  in >> n >> barra >> d;
  EXPECT_EQ(n, 6);
  EXPECT_EQ(barra, '/');
  EXPECT_EQ(d, -4);
  EXPECT_EQ(in.get(), '\n');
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
