// The DOS directory search over the host's file system. A search reads its
// directory once, at findfirst, and keeps the entries that match, in the
// order of their host names; findnext hands them out one by one. Names reach
// the program in code page 437 and the directory part of a mask reaches the
// host as UTF-8 (host_path).
#include "dos/directory.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "dos/stdio.hpp"
#include "dos_mask.hpp"

namespace platform {

namespace {

// Upper case of code page 437 for the comparison of names: ASCII letters and
// the accented letters that the code page has in both cases.
uint8_t fold(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x87:
      return 0x80;  // ç Ç
    case 0x81:
      return 0x9A;  // ü Ü
    case 0x82:
      return 0x90;  // é É
    case 0x84:
      return 0x8E;  // ä Ä
    case 0x86:
      return 0x8F;  // å Å
    case 0x91:
      return 0x92;  // æ Æ
    case 0x94:
      return 0x99;  // ö Ö
    case 0xA4:
      return 0xA5;  // ñ Ñ
    default:
      return c;
  }
}

// The characters of `mask` from `i` that are not '?', then: is it a dot or the end?
bool question_may_be_empty(std::string_view mask, size_t i) {
  while (i < mask.size() && mask[i] == '?') ++i;
  return i == mask.size() || mask[i] == '.';
}

bool plain_match(std::string_view mask, std::string_view name) {
  const size_t m = mask.size(), n = name.size();
  // at[i * (n + 1) + j]: mask[i..] matches name[j..]; filled from the ends.
  std::vector<char> at((m + 1) * (n + 1), 0);
  auto cell = [&](size_t i, size_t j) -> char& { return at[i * (n + 1) + j]; };
  cell(m, n) = 1;
  for (size_t i = m; i-- > 0;) {
    for (size_t j = n + 1; j-- > 0;) {
      const char c = mask[i];
      bool ok;
      if (c == '*') {
        ok = cell(i + 1, j) || (j < n && cell(i, j + 1));
      } else if (c == '?') {
        ok = (j < n && cell(i + 1, j + 1)) ||
             ((j == n || name[j] == '.') && question_may_be_empty(mask, i) && cell(i + 1, j));
      } else {
        ok = j < n && fold(static_cast<uint8_t>(c)) == fold(static_cast<uint8_t>(name[j])) &&
             cell(i + 1, j + 1);
      }
      cell(i, j) = ok;
    }
  }
  return cell(0, 0);
}

}  // namespace

bool mask_matches(std::string_view mask, std::string_view name) {
  if (mask.empty()) return false;
  const bool has_dot = name.find('.') != std::string_view::npos;
  if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && !has_dot &&
      plain_match(mask.substr(0, mask.size() - 2), name))
    return true;
  if (mask.back() == '.' && mask != "." && mask != "..") {
    return !has_dot && plain_match(mask.substr(0, mask.size() - 1), name);
  }
  return plain_match(mask, name);
}

}  // namespace platform

namespace dos {

namespace {

struct Found {
  std::string host_name;
  std::string name;  // code page 437
  uint8_t attrib;
  uint16_t time, date;
  uint32_t size;
};

struct Search {
  uint32_t id;
  std::vector<Found> found;
  size_t next = 0;
};

// Searches not yet run to their end. A program that abandons searches
// cannot make this grow without bound: the oldest are dropped.
constexpr size_t kLiveSearches = 16;
std::deque<Search>& searches() {
  static auto* s = new std::deque<Search>();
  return *s;
}
uint32_t g_last_id = 0;

// A host name (UTF-8) as the program sees it: characters that code page 437
// lacks, bytes that are not UTF-8 and control characters become '?'.
std::string name_in_cp437(std::string_view host) {
  std::string out;
  for (size_t i = 0; i < host.size();) {
    const long cp = platform::decode_utf8(host, i);
    if (cp == platform::kUtf8Truncated) {
      out += '?';
      break;
    }
    const int b = cp < 0 ? -1 : platform::unicode_to_cp437(static_cast<char32_t>(cp));
    out += (b < 0x20 || b == 0x7F) ? '?' : static_cast<char>(b);
  }
  return out;
}

void dos_time_and_date(time_t t, uint16_t& time, uint16_t& date) {
  struct tm tm {};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  if (year < 1980) {
    tm = {};
    tm.tm_mday = 1;
    year = 1980;
  } else if (year > 2107) {
    tm = {};
    tm.tm_mon = 11, tm.tm_mday = 31, tm.tm_hour = 23, tm.tm_min = 59, tm.tm_sec = 59;
    year = 2107;
  }
  time = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  date = static_cast<uint16_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

uint8_t attributes(const std::string& name, const struct stat& st) {
  uint8_t a = 0;
  if (S_ISDIR(st.st_mode))
    a |= FA_DIREC;
  else if (S_ISREG(st.st_mode))
    a |= FA_ARCH;
  else
    a |= FA_SYSTEM;
  if (name[0] == '.' && name != "." && name != "..") a |= FA_HIDDEN;
  if (!(st.st_mode & S_IWUSR)) a |= FA_RDONLY;
  return a;
}

std::vector<Found> read_matches(const std::string& host_dir, std::string_view mask, int wanted) {
  std::vector<Found> found;
  DIR* dir = ::opendir(host_dir.c_str());
  if (!dir) return found;
  const int fd = ::dirfd(dir);
  // Hidden, system and directory entries only when asked for.
  const int restricting = FA_HIDDEN | FA_SYSTEM | FA_DIREC;
  while (const dirent* e = ::readdir(dir)) {
    std::string host_name = e->d_name;
    std::string name = name_in_cp437(host_name);
    if (!platform::mask_matches(mask, name)) continue;
    struct stat st;
    if (::fstatat(fd, e->d_name, &st, 0) != 0) continue;  // a link to nothing
    const uint8_t a = attributes(host_name, st);
    if ((a & restricting) & ~wanted) continue;
    Found f{std::move(host_name), std::move(name), a, 0, 0, 0};
    dos_time_and_date(st.st_mtime, f.time, f.date);
    f.size = st.st_size >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    found.push_back(std::move(f));
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.host_name < b.host_name; });
  return found;
}

int not_found(ffblk* block) {
  block->ff_reserved = 0;
  errno = ENOENT;
  return -1;
}

// Fills the block with the search's next entry, or ends the search.
int hand_out(std::deque<Search>::iterator s, ffblk* block) {
  if (s->next == s->found.size()) {
    searches().erase(s);
    return not_found(block);
  }
  const Found& f = s->found[s->next++];
  block->ff_reserved = s->id;
  block->ff_attrib = f.attrib;
  block->ff_ftime = f.time;
  block->ff_fdate = f.date;
  block->ff_fsize = f.size;
  // A host name is at most 255 bytes, so it always fits whole.
  const size_t n = std::min(f.name.size(), sizeof block->ff_name - 1);
  std::memcpy(block->ff_name, f.name.data(), n);
  block->ff_name[n] = 0;
  return 0;
}

}  // namespace

int findfirst(const char* pathname, ffblk* block, int attrib) {
  const std::string_view path(pathname);
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
  const std::string_view mask = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::string host_dir = directory.empty() ? std::string(".") : host_path(directory.c_str());
  auto& live = searches();
  if (live.size() == kLiveSearches) live.pop_front();
  live.push_back(Search{++g_last_id, read_matches(host_dir, mask, attrib)});
  if (g_last_id == 0) live.back().id = ++g_last_id;  // 0 marks a block without a search
  return hand_out(std::prev(live.end()), block);
}

int findnext(ffblk* block) {
  auto& live = searches();
  auto s =
      std::find_if(live.begin(), live.end(), [&](const Search& x) { return x.id == block->ff_reserved; });
  if (block->ff_reserved == 0 || s == live.end()) return not_found(block);
  return hand_out(s, block);
}

}  // namespace dos
