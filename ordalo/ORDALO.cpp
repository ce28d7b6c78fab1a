// ORDALO: the compiler-command recorder.
//
//   ORDALO nombre_fichero [nombre_compilador [argumentos]]
//
// Writes every argument after the file name, each followed by one blank and
// with no line end, into the named file. Messages go to the real standard
// error in UTF-8. Exit status (the original set none): 0 after the usage text
// and after success, as DOVUZEV after its help; 1 when the file cannot be
// opened or closed.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(
        "\n"
        "SINTAXIS: ordalo nombre_fichero [nombre_compilador [argumentos]]\n"
        "\n"
        "Se puede encontrar una descripción detallada de este programa en la opción 1\n"
        "(\"Información sobre el magiro\") del menú principal del programa MAGIRO.EXE o\n"
        "bien en los manuales de dicho magiro.\n",
        stderr);
    return 0;
  }
  const char* const ruta = argv[1];
  std::FILE* f = std::fopen(ruta, "wb");
  if (!f) {
    std::fprintf(stderr, "No es posible abrir el fichero %spara escritura.", ruta);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    std::fwrite(argv[i], 1, std::strlen(argv[i]), f);
    std::fputc(' ', f);
  }
  const bool fallo_escritura = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || fallo_escritura) {
    std::fprintf(stderr, "No es posible cerrar el fichero %s.", ruta);
    return 1;
  }
  return 0;
}
