// Lesson 9: files. Copying through buffered streams and through low-level
// handles, copying with line numbers, copying the lines that hold a text,
// comparing two files, replacing a text, and sorting the lines of a file in
// a search tree. Every program asks for two names (an empty one is the
// console), does its work and offers to start again.
//
// A destination that is the source itself (any spelling, a link) would be
// emptied before it is read, so the copying programs refuse it as a
// destination they cannot open; "con" for both stays the normal case.
#include "arboles.hpp"
#include "dos/lesson.hpp"

namespace magiro::prl9c {
namespace {

namespace texto {
constexpr char titulo_1[] = "\n\nCOPIAR FICHERO CON EL SISTEMA DE FICHEROS DE ALTO NIVEL:\n";
constexpr char titulo_2[] = "\n\nCOPIAR FICHERO CON EL SISTEMA DE FICHEROS DE BAJO NIVEL:\n";
constexpr char titulo_3[] = "\n\nCOPIAR FICHERO LINEA A LINEA:\n";
constexpr char titulo_4[] = "\n\nCOPIAR LINEAS SELECTIVAMENTE:\n";
constexpr char titulo_5[] = "\n\nCOMPARAR DOS FICHEROS:\n";
constexpr char titulo_7[] = "\n\nORDENACION DE FICHEROS.\n";
constexpr char pide_entrada[] = "Introduce nombre de fichero de entrada (ENTER o CON para teclado): ";
constexpr char pide_salida[] = "Introduce nombre de fichero de salida (ENTER o CON para pantalla): ";
constexpr char pide_primero[] = "Introduce nombre de primer fichero (ENTER o CON para teclado): ";
constexpr char pide_segundo[] = "Introduce nombre de segundo fichero (ENTER o CON para teclado): ";
constexpr char error_entrada[] = "\nERROR: No es posible abrir el fichero de entrada %s.\n";
constexpr char error_salida[] = "\nERROR: No es posible abrir el fichero de salida %s.\n";
constexpr char error_fichero[] = "\nERROR: No es posible abrir el fichero %s.\n";
constexpr char otro_fichero[] = "\n\n¿Desea copiar otro fichero (S o ENTER: Sí; N o ESC: No)? ";
constexpr char otros_dos[] = "\n\n¿Desea comparar otros dos ficheros (S o ENTER: Sí; N o ESC: No)? ";
constexpr char otro_a_ordenar[] = "\n\n¿Desea ordenar otro fichero (S o ENTER: Sí; N o ESC: No)? ";
constexpr char numerada[] = "%3d %s";
constexpr char introduce_texto[] = "Introduce texto: ";
constexpr char introduce_viejo[] = "Introduce texto viejo: ";
constexpr char introduce_nuevo[] = "Introduce texto nuevo: ";
constexpr char reemplazo[] = "%s%s";
constexpr char comparados[] = "\nLos dos ficheros comparados son %s.\n";
constexpr char memoria_insuficiente[] = "\nERROR: Memoria insuficiente.";
}  // namespace texto

constexpr int16_t kLongNombre = 256;
constexpr int16_t kLongLinea = 256;
// fgets reads at most kLimiteLinea - 1 characters: a longer line arrives in pieces.
constexpr int16_t kLimiteLinea = 255;
constexpr uint16_t kBloque = 512;

// A name, or "con" for an empty answer (end of file too).
void leer_nombre(const char* pregunta, char (&nombre)[kLongNombre]) {
  printf(pregunta);
  if (gets(nombre) == NULL || nombre[0] == '\0') strcpy(nombre, "con");
}

// A text typed at the keyboard; end of file gives the empty text.
void leer_texto(const char* pregunta, char (&texto)[kLongLinea]) {
  printf(pregunta);
  if (gets(texto) == NULL) texto[0] = '\0';
}

// ENTER, S or s repeats; N, n or ESC ends. Other keys are ignored.
bool otra_vez(const char* pregunta) {
  printf(pregunta);
  const int tecla = getch_one_of("\rSsNn\x1b");
  return tecla == '\r' || tecla == 'S' || tecla == 's';
}

// The frame of the stream programs: the title, both names, both files open
// (or the message of the one that failed, on `errores`), the work, and the
// repeat question.
void copiar_ficheros(const char* titulo, FILE* errores, const char* pregunta, void (*trabajo)(FILE*, FILE*)) {
  char nombre_entrada[kLongNombre], nombre_salida[kLongNombre];
  do {
    puts(titulo);
    leer_nombre(texto::pide_entrada, nombre_entrada);
    leer_nombre(texto::pide_salida, nombre_salida);
    FILE* entrada = fopen(nombre_entrada, "r");
    if (entrada == NULL) {
      fprintf(errores, texto::error_entrada, nombre_entrada);
      continue;
    }
    FILE* salida = same_file(nombre_entrada, nombre_salida) ? NULL : fopen(nombre_salida, "w");
    if (salida == NULL) {
      fprintf(errores, texto::error_salida, nombre_salida);
      fclose(entrada);
      continue;
    }
    trabajo(entrada, salida);
    fclose(entrada);
    fclose(salida);
  } while (otra_vez(pregunta));
}

void copiar_caracteres(FILE* entrada, FILE* salida) {
  int16_t c;
  while ((c = int16_t(fgetc(entrada))) != EOF) fputc(c, salida);
}

void copiar_numerando(FILE* entrada, FILE* salida) {
  char linea[kLongLinea];
  int16_t numero = 0;
  while (fgets(linea, kLimiteLinea, entrada) != NULL) {
    numero = int16_t(numero + 1);
    fprintf(salida, texto::numerada, numero, linea);
  }
}

void copiar_seleccion(FILE* entrada, FILE* salida) {
  char texto[kLongLinea], linea[kLongLinea];
  leer_texto(texto::introduce_texto, texto);
  while (fgets(linea, kLimiteLinea, entrada) != NULL)
    if (strstr(linea, texto) != NULL) fputs(linea, salida);
}

// The old text's length is its true one: held in eight signed bits it would
// turn negative from 128 characters on and send the scan backwards. An empty
// old text occurs everywhere without advancing: it replaces nothing.
void reemplazar_texto(FILE* entrada, FILE* salida) {
  char viejo[kLongLinea], nuevo[kLongLinea], linea[kLongLinea];
  leer_texto(texto::introduce_viejo, viejo);
  leer_texto(texto::introduce_nuevo, nuevo);
  const int16_t largo = int16_t(strlen(viejo));
  while (fgets(linea, kLimiteLinea, entrada) != NULL) {
    char* resto = linea;
    char* encontrado;
    while (largo > 0 && (encontrado = strstr(resto, viejo)) != NULL) {
      *encontrado = '\0';
      fprintf(salida, texto::reemplazo, resto, nuevo);
      resto = encontrado + largo;
    }
    fputs(resto, salida);
  }
}

// ----------------------------------------------------------------- the tree

struct nodo_arbol {
  char linea[kLongLinea];
  nodo_arbol* izq;
  nodo_arbol* der;
};

void inicializar_arbol(nodo_arbol** raiz) { *raiz = NULL; }

void hacer_nodo_arbol(nodo_arbol** nodo) {
  *nodo = static_cast<nodo_arbol*>(malloc(sizeof(nodo_arbol)));
  if (*nodo == NULL) {
    printf(texto::memoria_insuficiente);
    exit(1);
  }
}

// Equal lines go right, so they keep their input order.
void insertar_en_arbol(nodo_arbol** raiz, const char* linea) {
  nodo_arbol* nuevo;
  hacer_nodo_arbol(&nuevo);
  strcpy(nuevo->linea, linea);
  nuevo->izq = nuevo->der = NULL;
  nodo_arbol** lugar = raiz;
  while (*lugar != NULL) lugar = strcmp((*lugar)->linea, linea) > 0 ? &(*lugar)->izq : &(*lugar)->der;
  *lugar = nuevo;
}

// A sorted file makes a tree as deep as the file is long: the walk and the
// release use no recursion (arboles.hpp).
void imprimir_arbol(nodo_arbol* raiz, FILE* salida) {
  arboles::recorrer(raiz, &nodo_arbol::izq, &nodo_arbol::der, false,
                    [salida](nodo_arbol* n) { fputs(n->linea, salida); });
}

void liberar_arbol(nodo_arbol** raiz) {
  arboles::liberar(*raiz, &nodo_arbol::izq, &nodo_arbol::der, [](nodo_arbol* n) { free(n); });
}

void ordenar_lineas(FILE* entrada, FILE* salida) {
  nodo_arbol* raiz;
  char linea[kLongLinea];
  inicializar_arbol(&raiz);
  while (fgets(linea, kLimiteLinea, entrada) != NULL) insertar_en_arbol(&raiz, linea);
  imprimir_arbol(raiz, salida);
  liberar_arbol(&raiz);
}

}  // namespace

void prlec9_1() { copiar_ficheros(texto::titulo_1, stderr, texto::otro_fichero, copiar_caracteres); }

void prlec9_2() {
  char nombre_entrada[kLongNombre], nombre_salida[kLongNombre];
  char bloque[kBloque];
  do {
    puts(texto::titulo_2);
    leer_nombre(texto::pide_entrada, nombre_entrada);
    leer_nombre(texto::pide_salida, nombre_salida);
    const int16_t entrada = int16_t(open(nombre_entrada, O_RDONLY));
    if (entrada == -1) {
      printf(texto::error_entrada, nombre_entrada);
      continue;
    }
    const int16_t salida =
        same_file(nombre_entrada, nombre_salida)
            ? int16_t(-1)
            : int16_t(open(nombre_salida, O_WRONLY | O_CREAT | O_TRUNC, S_IREAD | S_IWRITE));
    if (salida == -1) {
      printf(texto::error_salida, nombre_salida);
      close(entrada);
      continue;
    }
    int16_t leidos;
    while ((leidos = int16_t(read(entrada, bloque, kBloque))) > 0) write(salida, bloque, uint16_t(leidos));
    close(entrada);
    close(salida);
  } while (otra_vez(texto::otro_fichero));
}

void prlec9_3() { copiar_ficheros(texto::titulo_3, stderr, texto::otro_fichero, copiar_numerando); }

void prlec9_4() { copiar_ficheros(texto::titulo_4, stderr, texto::otro_fichero, copiar_seleccion); }

void prlec9_5() {
  char nombre_1[kLongNombre], nombre_2[kLongNombre];
  do {
    puts(texto::titulo_5);
    leer_nombre(texto::pide_primero, nombre_1);
    leer_nombre(texto::pide_segundo, nombre_2);
    FILE* fichero_1 = fopen(nombre_1, "r");
    if (fichero_1 == NULL) {
      fprintf(stderr, texto::error_fichero, nombre_1);
      continue;
    }
    FILE* fichero_2 = fopen(nombre_2, "r");
    if (fichero_2 == NULL) {
      fprintf(stderr, texto::error_fichero, nombre_2);
      fclose(fichero_1);
      continue;
    }
    int16_t c1, c2;
    do {
      c1 = int16_t(fgetc(fichero_1));
      c2 = int16_t(fgetc(fichero_2));
    } while (c1 == c2 && c1 != EOF);
    printf(texto::comparados, feof(fichero_1) && feof(fichero_2) ? "iguales" : "distintos");
    fclose(fichero_1);
    fclose(fichero_2);
  } while (otra_vez(texto::otros_dos));
}

void prlec9_6() { copiar_ficheros(texto::titulo_4, stderr, texto::otro_fichero, reemplazar_texto); }

void prlec9_7() { copiar_ficheros(texto::titulo_7, stdout, texto::otro_a_ordenar, ordenar_lineas); }

const LessonPrograms programas{
    Runner::democ, 9, {prlec9_1, prlec9_2, prlec9_3, prlec9_4, prlec9_5, prlec9_6, prlec9_7}};

}  // namespace magiro::prl9c
