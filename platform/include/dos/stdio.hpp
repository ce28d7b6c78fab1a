// Standard streams of the lesson programs with the DOS data model at the
// boundary: %d and %i are 16 bits, %ld 32 bits, %p a 16-bit address printed
// as four upper-case hexadecimal digits, %Lg the 80-bit long double.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace dos {

int printf(const char* format, ...);
int vprintf(const char* format, va_list ap);
int fprintf(FILE* f, const char* format, ...);
int vfprintf(FILE* f, const char* format, va_list ap);
int sprintf(char* dest, const char* format, ...);
int snprintf(char* dest, size_t size, const char* format, ...);
int vsnprintf(char* dest, size_t size, const char* format, va_list ap);

/// Reading conversions take pointers of the DOS widths: %d int16_t*, %u
/// uint16_t*, %ld int32_t*, %hd int16_t*, %p uint16_t* (hexadecimal), %f
/// float*, %lf double*, %Lf long double*, %c and %s char*, %[...] too.
int scanf(const char* format, ...);
int fscanf(FILE* f, const char* format, ...);
int sscanf(const char* src, const char* format, ...);
int vfscanf(FILE* f, const char* format, va_list ap);

/// getchar that resumes after an end of file (Ctrl-Z): the next call reads new keys.
int getchar();
/// Reads a line from standard input without its newline; stops at size-1 characters
/// (the rest of the line is dropped). Returns null at end of file.
char* gets(char* buffer, int size);
/// fgets that, on the console, resumes after an end of file like getchar.
char* fgets(char* buffer, int size, FILE* f);
/// On stdin discards what is left of earlier input lines, as DOS did.
int fflush(FILE* f);
/// fopen that knows the console device "con" (any case).
FILE* fopen(const char* name, const char* mode);

// Low-level files, "con" included.
int open(const char* name, int flags, int perm = 0644);
int creat(const char* name, int perm);
int read(int fd, void* buf, unsigned n);
int write(int fd, const void* buf, unsigned n);
int close(int fd);

/// Sizes of the fundamental types in the DOS data model.
struct type_sizes {
  static constexpr int char_ = 1, int_ = 2, short_ = 2, long_ = 4, float_ = 4, double_ = 8,
                       long_double = 10;
};

}  // namespace dos
