// Files on the host: a folder is refused by every opener, the DOS permission
// mode of a new file, and the test for two names that are one file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dos/io.hpp"
#include "dos/iostream.hpp"
#include "dos/stdio.hpp"

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/magiro-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  void make(const char* name, const char* text) const { std::ofstream(path(name)) << text; }
  std::string dir_;
};

TEST_F(Files, AFolderIsRefusedByEveryOpener) {
  const std::string d = path("carpeta");
  ASSERT_EQ(mkdir(d.c_str(), 0755), 0);
  for (const char* mode : {"r", "rb", "r+"}) {
    errno = 0;
    EXPECT_EQ(dos::fopen(d.c_str(), mode), nullptr) << mode;
    EXPECT_EQ(errno, EISDIR) << mode;
  }
  EXPECT_EQ(dos::open(d.c_str(), O_RDONLY), -1);
  EXPECT_EQ(errno, EISDIR);
  dos::ifstream in(d.c_str());
  EXPECT_FALSE(in.is_open());
  // An ordinary file still opens.
  make("f.txt", "x");
  FILE* f = dos::fopen(path("f.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

// A FIFO would block its open for ever; neither it nor a socket is a file
// that DOS would open. Devices open as files do.
TEST_F(Files, AFifoOrASocketIsRefusedWithoutWaitingAndADeviceOpens) {
  const std::string fifo = path("fifo"), sock = path("socket");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  sock.copy(addr.sun_path, sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  for (const std::string& name : {fifo, sock}) {
    SCOPED_TRACE(name);
    for (const char* mode : {"r", "rb", "w", "a", "r+"}) {
      errno = 0;
      EXPECT_EQ(dos::fopen(name.c_str(), mode), nullptr) << mode;
      EXPECT_EQ(errno, ENXIO) << mode;
    }
    for (int flags : {O_RDONLY, O_WRONLY, O_RDWR}) EXPECT_EQ(dos::open(name.c_str(), flags), -1) << flags;
    EXPECT_EQ(dos::creat(name.c_str(), S_IWRITE), -1);
    EXPECT_FALSE(dos::ifstream(name.c_str()).is_open());
    EXPECT_FALSE(dos::ofstream(name.c_str()).is_open());
    EXPECT_FALSE(dos::fstream(name.c_str()).is_open());
  }
  close(listener);
  FILE* f = dos::fopen("/dev/null", "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  const int fd = dos::open("/dev/zero", O_RDONLY);
  ASSERT_GE(fd, 0);
  char zero = 1;
  EXPECT_EQ(dos::read(fd, &zero, 1), 1);  // in blocking mode, as opened
  EXPECT_EQ(zero, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  dos::close(fd);
  EXPECT_TRUE(dos::ifstream("/dev/null").is_open());
}

// The file streams open as std::filebuf does, mode by mode (ifstream adds
// in, ofstream out, fstream both), and read and write the one descriptor
// that was looked at.
TEST_F(Files, FileStreamsOpenByTheirModes) {
  using std::ios;
  enum Kind { in, out, both };
  struct Case {
    Kind kind;
    ios::openmode mode;
    bool exists;        // "abc" is there before
    const char* after;  // what the file holds after writing "XY"; null: refused
  };
  const Case cases[] = {
      {out, ios::out, true, "XY"},    {out, ios::trunc, true, "XY"},
      {out, ios::app, true, "abcXY"}, {out, ios::app, false, "XY"},
      {out, ios::ate, true, "XY"},  // out alone empties the file first
      {both, ios::in, true, "XYc"},   {both, ios::in, false, nullptr},
      {both, ios::trunc, true, "XY"}, {both, ios::ate, true, "abcXY"},
      {in, ios::in, false, nullptr},  {in, ios::trunc, true, nullptr},  // in and trunc: no such mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << static_cast<int>(c.mode)
                                    << (c.exists ? " on abc" : " new"));
    const std::string name = path("modo.txt");
    std::remove(name.c_str());
    if (c.exists) make("modo.txt", "abc");
    if (c.kind == in) {
      EXPECT_EQ(dos::ifstream(name.c_str(), c.mode).is_open(), c.after != nullptr);
      continue;
    }
    dos::ofstream o;
    dos::fstream f;
    std::ostream& s = c.kind == out ? static_cast<std::ostream&>(o) : f;
    if (c.kind == out)
      o.open(name.c_str(), c.mode);
    else
      f.open(name.c_str(), c.mode);
    ASSERT_EQ(c.kind == out ? o.is_open() : f.is_open(), c.after != nullptr);
    if (!c.after) continue;
    s << "XY";
    if (c.kind == out)
      o.close();
    else
      f.close();
    EXPECT_FALSE(s.fail());
    std::ifstream back(name);
    const std::string held((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    EXPECT_EQ(held, c.after);
  }
}

TEST_F(Files, AFileStreamReadsThenWritesWhereItStands) {
  make("mezcla.txt", "uno dos\n");
  dos::fstream f(path("mezcla.txt").c_str(), std::ios::in | std::ios::out);
  std::string word;
  f >> word;
  EXPECT_EQ(word, "uno");
  f.seekp(0, std::ios::cur);  // C++ asks for a seek between a read and a write
  f << "!";
  f.seekg(0);
  std::getline(f, word);
  EXPECT_EQ(word, "uno!dos");
  f.close();
  // A write that fails shows at the close, as the old streams' did.
  dos::ofstream full("/dev/full");
  ASSERT_TRUE(full.is_open());
  full << "x";
  full.close();
  EXPECT_TRUE(full.fail());
}

TEST_F(Files, ANewFileTakesItsDosPermissionMode) {
  const mode_t old = umask(022);
  struct {
    const char* name;
    int perm;
    mode_t mode;
  } cases[] = {
      {"escribible", S_IWRITE, 0644},  // a normal file, not write-only
      {"ambos", S_IREAD | S_IWRITE, 0644},
      {"solo_lectura", S_IREAD, 0444},
  };
  for (const auto& k : cases) {
    const int fd = dos::open(path(k.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, k.perm);
    ASSERT_GE(fd, 0) << k.name;
    EXPECT_EQ(dos::write(fd, "abc", 3), 3);
    dos::close(fd);
    struct stat st;
    ASSERT_EQ(stat(path(k.name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, k.mode) << k.name;
  }
  const int fd = dos::creat(path("creado").c_str(), S_IWRITE);
  ASSERT_GE(fd, 0);
  dos::close(fd);
  struct stat st;
  ASSERT_EQ(stat(path("creado").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  umask(old);
}

TEST_F(Files, SameFileThroughAnyName) {
  make("a.txt", "hola\n");
  make("b.txt", "hola\n");
  ASSERT_EQ(link(path("a.txt").c_str(), path("enlace.txt").c_str()), 0);
  ASSERT_EQ(symlink(path("a.txt").c_str(), path("simbolico.txt").c_str()), 0);
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  const std::string a = path("a.txt");
  struct {
    std::string other;
    bool same;
  } cases[] = {
      {a, true},
      {path("sub/../a.txt"), true},
      {path("enlace.txt"), true},
      {path("simbolico.txt"), true},
      {path("b.txt"), false},          // equal contents, another file
      {path("no_existe.txt"), false},  // would be created
      {"con", false},
      {"CON", false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(dos::same_file(a.c_str(), k.other.c_str()), k.same) << k.other;
    EXPECT_EQ(dos::same_file(k.other.c_str(), a.c_str()), k.same) << k.other;
  }
  EXPECT_FALSE(dos::same_file("con", "con"));
  // Folders and devices are not emptied by being opened for writing.
  EXPECT_FALSE(dos::same_file(path("sub").c_str(), path("sub").c_str()));
  EXPECT_FALSE(dos::same_file("/dev/null", "/dev/null"));
}

TEST_F(Files, ACutLastLineThenNull) {
  make("corta.txt", "uno\ndos");
  FILE* f = dos::fopen(path("corta.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[16];
  ASSERT_NE(dos::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "uno\n");
  ASSERT_NE(dos::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "dos");
  EXPECT_EQ(dos::fgets(line, sizeof line, f), nullptr);
  EXPECT_EQ(dos::fgets(line, sizeof line, f), nullptr);
  rewind(f);  // clears the end: reading starts again
  ASSERT_NE(dos::fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "uno\n");
  std::fclose(f);
}

// Into an array fgets stops at the array's size, whatever the count says;
// the rest of the line waits for the next read.
TEST_F(Files, FgetsIntoAnArrayNeverPassesItsEnd) {
  make("larga.txt", "abcdefghijklmnop\nfin\n");
  FILE* f = dos::fopen(path("larga.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char guard_before[4] = {'x', 'x', 'x', 0}, line[8], guard_after[4] = {'y', 'y', 'y', 0};
  ASSERT_NE(dos::fgets(line, 80, f), nullptr);
  EXPECT_STREQ(line, "abcdefg");
  ASSERT_NE(dos::fgets(line, 80, f), nullptr);
  EXPECT_STREQ(line, "hijklmn");
  ASSERT_NE(dos::fgets(line, 3, f), nullptr);  // a smaller count still holds
  EXPECT_STREQ(line, "op");
  ASSERT_NE(dos::fgets(line, 80, f), nullptr);
  EXPECT_STREQ(line, "\n");
  EXPECT_STREQ(guard_before, "xxx");
  EXPECT_STREQ(guard_after, "yyy");
  std::fclose(f);
}

TEST_F(Files, SameFileReadsCodePage437Names) {
  make("año.txt", "x");  // UTF-8 on the host
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  // The name as the console gives it: ñ is one byte.
  const std::string cp437 = dir_ + "/a\xA4o.txt", other = dir_ + "/sub/../a\xA4o.txt";
  EXPECT_TRUE(dos::same_file(cp437.c_str(), other.c_str()));
}

}  // namespace
