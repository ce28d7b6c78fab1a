// The titles of the lesson programs. Where a program opens with a heading
// line its title says the same; the others are named after what they show.
// A title is kept within 60 characters and a subject within 32: the
// catalogue shows each on one line, beside its number.
#include "magiro/titulos.hpp"

namespace magiro {

namespace {

using T = const char* const;

// ------------------------------------------------------------ C

T c1[] = {"Operaciones aritméticas sobre dos números enteros", "Fases en el desarrollo de un programa"};
// A missing comma between two titles would still compile: adjacent string literals are joined, so
// the two would become one long title and the lesson would have one fewer.
T c2[] = {"Longitud y área de un círculo", "Tamaño de algunos tipos en el sistema"};
// The limit of 60 is in characters, not bytes: "Búsqueda binaria en un vector ordenado" has 38
// characters but takes 39 bytes in UTF-8, so strlen overstates a title with accents.
T c3[] = {"Ordenación por el método de inserción directa",
          "Ordenación por el método de selección directa",
          "Ordenación por el método de la burbuja",
          "Ordenación por el método de la sacudida",
          "Ordenación por intercambio con test de comprobación",
          "Ordenación por el método Shell",
          "Búsqueda lineal en un vector desordenado",
          "Búsqueda lineal en un vector ordenado",
          "Búsqueda binaria en un vector ordenado",
          "Una pantalla de dígitos binarios al azar"};
T c4[] = {"Una calificación en palabras",
          "Cuenta de positivos, negativos y ceros",
          "Mayor y menor de una serie terminada en 0",
          "Diez números en orden inverso",
          "Media de unas notas terminadas en una negativa",
          "Visualizar memoria"};
// The "(gráficos)" ending is plain text inside the title, not a flag, and it counts towards the 60
// characters.
T c5[] = {"Torres de Hanoi",
          "Permutaciones",
          "Ordenación por el método de ordenación rápida",
          "Curvas de Hilbert (gráficos)",
          "Curvas de Sierpinski (gráficos)",
          "Programa espiral (gráficos)",
          "Polígono recursivo (gráficos)"};
// The order runs along each row and then down: "Cuadrado mágico" is the second title and "Desglose
// de moneda" the third. The JSON writer lists them in this order.
T c6[] = {"Juego de las tres en raya",   "Cuadrado mágico",
          "Desglose de moneda",          "Sistema de ecuaciones por eliminación de Gauss",
          "El ratón en la isla",         "Funciones de cadenas sobre vectores de caracteres",
          "Vuelta del caballo",          "Relleno de un tablero según unas reglas dadas",
          "Problema de las ocho reinas", "Todas las soluciones del problema de las ocho reinas"};
T c7[] = {"Funciones de cadenas con punteros", "Escritura alfabética de números enteros",
          "Escritura alfabética de números con decimales"};
T c8[] = {"Operaciones con una lista", "Operaciones con un árbol", "Operaciones con una tabla hash"};
// The first two are the longest titles of both courses, at 55 characters, five short of the limit.
T c9[] = {"Copiar fichero con el sistema de ficheros de alto nivel",
          "Copiar fichero con el sistema de ficheros de bajo nivel",
          "Copiar fichero línea a línea",
          "Copiar las líneas que contienen un texto",
          "Comparar dos ficheros",
          "Copiar cambiando un texto por otro",
          "Ordenación de ficheros"};
T c10[] = {"Macros del fichero de cabecera limits.h", "Macros y funciones de ctype.h",
           "Compresor y descompresor de ficheros",    "Ventanas de texto",
           "Funciones gráficas (gráficos)",           "Listador de ficheros en hexadecimal y en ASCII"};
T c11[] = {"Salto no local con setjmp y longjmp", "Listado de un directorio",
           "Versión del DOS y forma del cursor"};
T c12[] = {"Evaluador de expresiones", "El ratón que escapa de un laberinto",
           "Tiempo de ejecución de un programa"};

// The lesson number is written by hand and the JSON writer prints it as it stands, not the
// position, so a lesson inserted in the middle means renumbering those after it. A title added to
// one of the arrays needs no change here, but a new array is reached only once it has a row.
const LeccionTitulada lecciones_c[] = {
    {1, "Primeros programas", c1},
    {2, "Tipos y expresiones", c2},
    {3, "Ordenación y búsqueda", c3},
    {4, "Sentencias de control", c4},
    {5, "Recursividad", c5},
    {6, "Vectores, matrices y cadenas", c6},
    {7, "Punteros", c7},
    {8, "Estructuras de datos dinámicas", c8},
    {9, "Ficheros", c9},
    {10, "Biblioteca, consola y gráficos", c10},
    {11, "Servicios del sistema", c11},
    {12, "Programas completos", c12},
};

// ------------------------------------------------------------ C++

T cpp1[] = {"Todo programa C es también programa C++"};
// A single title still goes in an array, because the JSON writer loops over the titles of a lesson
// however few they are.
T cpp2[] = {"Ordenación rápida con punteros a float"};
T cpp3[] = {"Ejemplo de la clase ent", "Ejemplo de la clase cola_char"};
T cpp4[] = {"Ejemplo de la clase conj_int", "Ejemplo de la clase lista", "Ejemplo de la clase timer",
            "Ejemplo de la clase video"};
T cpp5[] = {"Ejemplo de la clase pot",    "Ejemplo de la clase vect",
            "Ejemplo de la clase intpeq", "Ejemplo de la clase arbol_binario",
            "Ejemplo de la clase asoc",   "Ejemplo de la clase iterador_asoc",
            "Ejemplo de la clase fecha"};
T cpp6[] = {"Ejemplo de la clase vector_ind"};
T cpp7[] = {"Ejemplo sobre las clases de contadores"};
T cpp8[] = {"Ejemplo de la clase fraccion", "Copiar un fichero fuente en otro de destino",
            "Ejemplo de la clase string", "Contador de palabras de un fichero"};

// Numbers start again at 1, so a lesson is identified by its course and number together.
// "Conjuntos, listas y temporizador" is exactly 32 characters long, the most a subject may have.
const LeccionTitulada lecciones_cpp[] = {
    {1, "Del C al C++", cpp1},
    {2, "Entrada y salida con flujos", cpp2},
    {3, "Clases", cpp3},
    {4, "Conjuntos, listas y temporizador", cpp4},
    {5, "Sobrecarga de operadores", cpp5},
    {6, "Vectores con rangos de índices", cpp6},
    {7, "Herencia", cpp7},
    {8, "Clases y ficheros", cpp8},
};

// The JSON writer outputs the courses in this order. Their lesson tables differ in length, 12 rows
// and 8, and each is walked to its own end.
const CursoTitulado cursos[] = {
    {"C", "DEMOC", lecciones_c},
    {"C++", "DEMOCPP", lecciones_cpp},
};

}  // namespace

// The view refers to an array with static storage, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const CursoTitulado> cursos_titulados() { return cursos; }

}  // namespace magiro
