// Writes the table of the programs' titles as JSON (UTF-8), for what the
// build makes from it: the manual pages, a web catalogue.
//   {"cursos": [{"lenguaje": "C", "programa": "DEMOC", "lecciones":
//     [{"numero": 1, "tema": "...", "titulos": ["...", ...]}, ...]}, ...]}
#include <cstdio>
#include <string>

#include "magiro/titulos.hpp"

namespace {

std::string quoted(const char* s) {
  std::string out = "\"";
  for (; *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

int main() {
  std::string out = "{\"cursos\": [";
  const char* sep_curso = "\n  ";
  for (const magiro::CursoTitulado& c : magiro::cursos_titulados()) {
    out += sep_curso;
    sep_curso = ",\n  ";
    out += "{\"lenguaje\": " + quoted(c.lenguaje) + ", \"programa\": " + quoted(c.programa) +
           ", \"lecciones\": [";
    const char* sep_leccion = "\n    ";
    for (const magiro::LeccionTitulada& l : c.lecciones) {
      out += sep_leccion;
      sep_leccion = ",\n    ";
      out +=
          "{\"numero\": " + std::to_string(l.numero) + ", \"tema\": " + quoted(l.tema) + ", \"titulos\": [";
      const char* sep = "";
      for (const char* t : l.titulos) {
        out += sep + quoted(t);
        sep = ", ";
      }
      out += "]}";
    }
    out += "]}";
  }
  out += "\n]}\n";
  return std::fputs(out.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
