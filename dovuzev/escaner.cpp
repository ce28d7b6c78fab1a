#include "escaner.hpp"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dvz {

int es_keyword(const char* linea, const char* palabra) {
  const std::size_t n = std::strlen(palabra);
  if (std::strncmp(linea, palabra, n) != 0) return 0;
  switch (linea[n]) {
    case '\0': case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
      return 1;
    default:
      return 0;
  }
}

Ruta partir_ruta(std::string_view ruta) {
  Ruta r;
  if (ruta.size() >= 2 && ruta[1] == ':' &&
      ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'))) {
    r.unidad = ruta.substr(0, 2);
    ruta.remove_prefix(2);
  }
  const std::size_t barra = ruta.find_last_of("\\/");
  if (barra != std::string_view::npos) {
    r.directorio = ruta.substr(0, barra + 1);
    ruta.remove_prefix(barra + 1);
  }
  const std::size_t punto = ruta.rfind('.');
  if (punto != std::string_view::npos && punto != 0 && ruta != "..") {
    r.extension = ruta.substr(punto);
    ruta = ruta.substr(0, punto);
  }
  r.nombre = ruta;
  return r;
}

std::string nombre_registro(std::string_view ruta) {
  Ruta r = partir_ruta(ruta);
  return r.nombre + r.extension;
}

void a_mayusculas(char* s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
}

namespace {

// The scan state between lines; one line at a time, from the top.
struct Estado {
  const AlBloque& al_bloque;
  Resultado r;
  bool espera_begin = true;

  // Examines one line: `p`, `largo` bytes up to (not including) its LF.
  // Returns false on a failure (recorded in r).
  bool linea(const char* p, std::size_t largo, std::uint64_t desplazamiento) {
    ++r.linea;
    if (largo > 0 && p[largo - 1] == '\r') --largo;  // CR of the line end
    if (largo > kMaxLinea) {
      r.fallo = Fallo::linea_larga;
      return false;
    }
    if (largo == 0 || (p[0] != 'b' && p[0] != 'e')) return true;  // also skips ';'
    // es_keyword needs at most the word and one more character; it sees the
    // line as the C string the original read into, so a NUL ends it.
    char inicio[7];
    const std::size_t k = largo < 6 ? largo : 6;
    std::memcpy(inicio, p, k);
    inicio[k] = '\0';
    if (espera_begin) {
      if (es_keyword(inicio, "begin")) {
        espera_begin = false;
        ++r.bloques;
        al_bloque(desplazamiento);
      } else if (es_keyword(inicio, "end")) {
        r.fallo = Fallo::end_sin_begin;
        return false;
      }
    } else {
      if (es_keyword(inicio, "end")) {
        espera_begin = true;
      } else if (es_keyword(inicio, "begin")) {
        r.fallo = Fallo::begin_sin_end;
        return false;
      }
    }
    return true;
  }
};

}  // namespace

Resultado escanear(const Lector& leer, const AlBloque& al_bloque, std::size_t tam_bloque) {
  if (tam_bloque == 0) tam_bloque = 1;
  // An unfinished line is carried to the front of the buffer before the next
  // read. It can still end well while it holds at most 255 characters and a
  // CR, so no more than that is ever carried.
  constexpr std::size_t kArrastre = kMaxLinea + 1;
  std::vector<char> buf(kArrastre + tam_bloque);
  char* const b = buf.data();

  Estado e{al_bloque, {}};
  std::uint64_t base = 0;  // file offset of b[0]
  std::size_t lleno = 0;   // bytes held in b
  for (;;) {
    const std::ptrdiff_t n = leer(b + lleno, tam_bloque);
    if (n < 0) {
      e.r.fallo = Fallo::lectura;
      return e.r;
    }
    const char* p = b;
    const char* const fin = b + lleno + static_cast<std::size_t>(n);
    if (n == 0) {  // end of file: what is left is the last line, without line end
      if (p != fin && !e.linea(p, static_cast<std::size_t>(fin - p), base)) return e.r;
      break;
    }
    const char* s = p;  // where the search for the next LF goes on
#if defined(__SSE2__)
    // 64 bytes at a time: a bit per LF, then one line per bit. Lines are
    // short, so this beats one memchr call per line.
    const __m128i lf16 = _mm_set1_epi8('\n');
    auto mascara = [&](const char* x) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x)), lf16)));
    };
    while (fin - s >= 64) {
      std::uint64_t m = mascara(s) | std::uint64_t{mascara(s + 16)} << 16 |
                        std::uint64_t{mascara(s + 32)} << 32 | std::uint64_t{mascara(s + 48)} << 48;
      while (m) {
        const char* lf = s + __builtin_ctzll(m);
        if (!e.linea(p, static_cast<std::size_t>(lf - p), base + static_cast<std::uint64_t>(p - b)))
          return e.r;
        p = lf + 1;
        m &= m - 1;
      }
      s += 64;
    }
#endif
    while (const void* q = std::memchr(s, '\n', static_cast<std::size_t>(fin - s))) {
      const char* lf = static_cast<const char*>(q);
      if (!e.linea(p, static_cast<std::size_t>(lf - p), base + static_cast<std::uint64_t>(p - b)))
        return e.r;
      p = s = lf + 1;
    }
    const std::size_t resto = static_cast<std::size_t>(fin - p);
    if (resto > kArrastre) {  // 256 characters and one more that is no CR LF
      ++e.r.linea;
      e.r.fallo = Fallo::linea_larga;
      return e.r;
    }
    base += static_cast<std::uint64_t>(p - b);
    std::memmove(b, p, resto);
    lleno = resto;
  }
  e.r.bloque_abierto = !e.espera_begin;
  return e.r;
}

}  // namespace dvz
