// The directory search: DOS masks on their own, then findfirst and findnext
// over a temporary folder of files, directories and other entries.
#include "dos/directory.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos_mask.hpp"

namespace {

namespace fs = std::filesystem;

// Checks name matching on its own with a table of masks, then the whole search against real
// entries on disk. The fixture builds a temporary folder before each test and deletes it
// afterwards. Its list helper starts a search, follows it until a nonzero result and returns the
// names in the order found. The other tests call findfirst and findnext directly to look at one
// record, at the current directory, at very large files and at several searches open together. A
// search is carried on through the same ffblk that started it.
TEST(DosMask, Table) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "LEEME.TXT", true},
      {"*.*", "sin_punto", true},  // "*.*" is every name
      {"*.*", "a.b.c", true},
      {"*", "a.b.c", true},
      {"*.txt", "LEEME.TXT", true},  // letter case never matters
      {"*.TXT", "leeme.txt", true},
      {"*.txt", "leeme.txt.bak", false},
      {"*.c", "prog.cpp", false},
      {"leeme.*", "LEEME", true},  // ".*" also takes a name without a dot
      {"leeme.*", "leemes", false},
      {"*.", "sin_punto", true},  // a final dot: only names without one
      {"*.", "con.punto", false},
      {"?.c", "a.c", true},
      {"?.c", "ab.c", false},
      {"a?.c", "a.c", true},  // a '?' before the dot may stand for nothing
      {"a??", "a", true},     // and so may those at the end
      {"a?b", "ab", false},   // but not in the middle of a name
      {"????????.???", "LEEME.TXT", true},
      {"*b*", "abc", true},
      {"*x*", "abc", false},
      {"\xA4"
       "and\xA3.txt",
       "\xA5"
       "AND\xA3.TXT",
       true},  // ñ and Ñ are one letter
      {"\x87*",
       "\x80"
       "ASA",
       true},  // ç and Ç
      {"", "x", false},
      {"abc", "abc", true},
      {"abc", "abcd", false},
      {".", ".", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::mask_matches(c.mask, c.name), c.matches) << c.mask << " ~ " << c.name;
}

TEST(DosMask, LongInputsTakeNoTime) {
  const std::string stars(300, '*');
  const std::string name(255, 'a');
  EXPECT_TRUE(platform::mask_matches(stars, name));
  // The name holds no b, so the match must fail. A matcher that tried every way of sharing 255
  // letters among 300 stars would in practice never return here.
  EXPECT_FALSE(platform::mask_matches(stars + "b", name));
}

class Directory : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique suffix over the six X's, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/magiro-dir-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    write("leeme.txt", 10);
    write("Datos.DAT", 1234);
    write("sin_punto", 0);
    write("a.b.c", 1);
    write(".oculto", 5);
    // The literal is cut after \xB1 because a hex escape swallows every hex digit that follows,
    // and the "a" of "and" is one.
    write(
        "\xC3\xB1"
        "and\xC3\xBA.txt",
        3);                        // ñandú.txt in UTF-8
    write("\xE2\x82\xAC.txt", 4);  // € is not in the code page
    // The directory must exist before the next write, since an ofstream does not create missing
    // folders.
    fs::create_directory(dir_ / "subdir");
    write("subdir/dentro.txt", 7);
    // A FIFO is neither a file nor a directory; the search reports it only under FA_SYSTEM.
    ASSERT_EQ(mkfifo((dir_ / "tubo").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "no_existe", dir_ / "roto");
    fs::create_symlink(dir_ / "leeme.txt", dir_ / "enlace.txt");
    write("solo_lectura.txt", 2);
    // The mode is lowered after the content is written, as the file could not normally be opened
    // for writing afterwards. Deleting it still works, because that depends on the folder's
    // permissions.
    fs::permissions(dir_ / "solo_lectura.txt", fs::perms::owner_read);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The temporary stream closes at the end of the statement, so the full size is visible to the
  // search on return.
  void write(const std::string& name, size_t size) { std::ofstream(dir_ / name) << std::string(size, 'x'); }
  // Every name the search finds, in order.
  std::vector<std::string> list(const std::string& mask, int attrib = 0) {
    std::vector<std::string> names;
    dos::ffblk f;
    for (int r = dos::findfirst((dir_.string() + "/" + mask).c_str(), &f, attrib); r == 0;
         r = dos::findnext(&f))
      names.push_back(f.ff_name);
    // Running out of names, matching none and naming a missing folder all end with this errno, so
    // each call of list checks it too.
    EXPECT_EQ(errno, ENOENT);
    return names;
  }
  fs::path dir_;
};

using Names = std::vector<std::string>;

TEST_F(Directory, OrdinaryFilesOnlyWithAttributesZero) {
  // The converted name "?.txt" comes last although '?' (0x3F) is below 'D' (0x44). The expected
  // order fits the UTF-8 bytes on disk, where C3 comes before E2. A link to a real file counts as
  // an ordinary file.
  EXPECT_EQ(list("*.*"),
            (Names{"Datos.DAT", "a.b.c", "enlace.txt", "leeme.txt", "sin_punto", "solo_lectura.txt",
                   "\xA4"
                   "and\xA3.txt",
                   "?.txt"}));
  EXPECT_EQ(list("*.txt"), (Names{"enlace.txt", "leeme.txt", "solo_lectura.txt",
                                  "\xA4"
                                  "and\xA3.txt",
                                  "?.txt"}));
  EXPECT_EQ(list("*.dat"), (Names{"Datos.DAT"}));
  EXPECT_EQ(list("\xA5"
                 "AND\xA3.TXT"),
            (Names{"\xA4"
                   "and\xA3.txt"}));  // typed in code page 437
  EXPECT_EQ(list("nada*"), Names{});
  EXPECT_EQ(list(""), Names{});
}

TEST_F(Directory, HiddenSystemAndDirectoriesWhenAskedFor) {
  EXPECT_EQ(list(".*", dos::FA_HIDDEN), (Names{".oculto"}));
  // The attribute widens the search: ordinary files stay in the list and directories join them,
  // while .oculto and tubo are still left out.
  EXPECT_EQ(list("*", dos::FA_DIREC), (Names{".", "..", "Datos.DAT", "a.b.c", "enlace.txt", "leeme.txt",
                                             "sin_punto", "solo_lectura.txt", "subdir",
                                             "\xA4"
                                             "and\xA3.txt",
                                             "?.txt"}));
  EXPECT_EQ(list("t*", dos::FA_SYSTEM), (Names{"tubo"}));
  EXPECT_EQ(list(".", dos::FA_DIREC), (Names{"."}));  // the directory's own entries are not hidden
  // With all eight attribute bits asked for, the attribute filter cannot be what keeps the link
  // out.
  EXPECT_EQ(list("roto", 0xFF), Names{});             // a link to nothing is nothing
}

TEST_F(Directory, TheRecordOfAFile) {
  dos::ffblk f;
  ASSERT_EQ(dos::findfirst((dir_.string() + "/datos.dat").c_str(), &f, 0), 0);
  EXPECT_STREQ(f.ff_name, "Datos.DAT");
  EXPECT_EQ(f.ff_fsize, 1234u);
  EXPECT_EQ(f.ff_attrib, dos::FA_ARCH);
  EXPECT_NE(f.ff_fdate, 0);
  // A DOS date keeps the years since 1980 from bit 9 up, so 2024 is stored as 44.
  EXPECT_GE(f.ff_fdate >> 9, 2024 - 1980);
  EXPECT_EQ(dos::findnext(&f), -1);
  EXPECT_EQ(dos::findnext(&f), -1);  // and it stays ended

  ASSERT_EQ(dos::findfirst((dir_.string() + "/solo_lectura.txt").c_str(), &f, 0), 0);
  EXPECT_EQ(f.ff_attrib, dos::FA_ARCH | dos::FA_RDONLY);
  ASSERT_EQ(dos::findfirst((dir_.string() + "/subdir").c_str(), &f, dos::FA_DIREC), 0);
  EXPECT_EQ(f.ff_attrib, dos::FA_DIREC);
}

TEST_F(Directory, APathBeforeTheMaskAndTheCurrentDirectory) {
  EXPECT_EQ(list("subdir/*.*"), (Names{"dentro.txt"}));
  EXPECT_EQ(list("no_hay/*.*"), Names{});
  const fs::path here = fs::current_path();
  fs::current_path(dir_ / "subdir");
  dos::ffblk f;
  // EXPECT lets the test go on after a failure and reach the line that restores the current
  // directory, which the whole process shares.
  EXPECT_EQ(dos::findfirst("*.TXT", &f, 0), 0);
  EXPECT_STREQ(f.ff_name, "dentro.txt");
  fs::current_path(here);
}

TEST_F(Directory, LongNamesWholeAndBigSizesUnsigned) {
  const std::string long_name = std::string(200, 'n') + ".txt";
  write(long_name, 1);
  // Sparse: no disk is used.
  for (auto [name, size] : {std::pair{"grande.bin", 3LL << 30}, std::pair{"enorme.bin", 5LL << 30}}) {
    const int fd = ::open((dir_ / name).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
  }
  dos::ffblk f;
  ASSERT_EQ(dos::findfirst((dir_.string() + "/nnn*").c_str(), &f, 0), 0);
  EXPECT_EQ(f.ff_name, long_name);
  ASSERT_EQ(dos::findfirst((dir_.string() + "/grande.bin").c_str(), &f, 0), 0);
  // 3 GiB is 3221225472, above the signed 32-bit limit of 2147483647 but within the unsigned one.
  EXPECT_EQ(f.ff_fsize, 3u << 30);
  ASSERT_EQ(dos::findfirst((dir_.string() + "/enorme.bin").c_str(), &f, 0), 0);
  // 5 GiB is 5368709120; cut to 32 bits it would read as 1 GiB, so the size has to be capped and
  // not wrapped.
  EXPECT_EQ(f.ff_fsize, 0xFFFFFFFFu);  // the largest count the record holds
}

TEST_F(Directory, SearchesAreIndependentAndABlockWithoutOneFindsNothing) {
  dos::ffblk a, b;
  ASSERT_EQ(dos::findfirst((dir_.string() + "/*.txt").c_str(), &a, 0), 0);
  ASSERT_EQ(dos::findfirst((dir_.string() + "/*.dat").c_str(), &b, 0), 0);
  EXPECT_STREQ(a.ff_name, "enlace.txt");
  ASSERT_EQ(dos::findnext(&a), 0);
  EXPECT_STREQ(a.ff_name, "leeme.txt");
  EXPECT_EQ(dos::findnext(&b), -1);
  dos::ffblk garbage;
  garbage.ff_reserved = 0xDEADBEEF;
  EXPECT_EQ(dos::findnext(&garbage), -1);
  // Many abandoned searches are dropped, oldest first, never piled up.
  for (int i = 0; i < 100; ++i) dos::findfirst((dir_.string() + "/*").c_str(), &b, 0);
  // Only two of the five .txt names had been read from this search, so -1 here means that the
  // search was dropped, not that it was finished.
  EXPECT_EQ(dos::findnext(&a), -1);
  EXPECT_EQ(dos::findnext(&b), 0);
}

}  // namespace
