// Lesson 8: dynamic data structures driven from a menu of operations: a
// linked list of integers, a binary search tree of integers and a hash table
// of phrases with sorted chains. Every node comes from the heap and goes back
// to it when the program ends.
//
// The tree can be as deep as it is large (numbers typed in order), so its
// walks and its release use no recursion and no stack of their own.
#include "PRL8C.hpp"

#include "arboles.hpp"
#include "dos/lesson.hpp"

namespace magiro::prl8c {
namespace {

// Runs three interactive menus, one per data structure, each holding its structure in a local
// variable of its prlec8_N function. A menu reads an operation key, then a number or word if the
// operation needs one, and hands both to the list, tree or table functions. Those take the address
// of the link to the first node, so they can change the head themselves. Structures must be set
// empty before the first operation, and leaving a menu releases its nodes. The tree functions
// outside the anonymous namespace are also callable from other modules.
constexpr char kMemoriaInsuficiente[] = "\nERROR: Memoria insuficiente.";
constexpr char kNumeroIncorrecto[] = "\nNúmero incorrecto.\n";

// The number of an operation. Text that is no number is refused with a
// message; end of file abandons the operation.
bool leer_numero(const char* pregunta, int16_t* numero) {
  printf(pregunta);
  // Only Read::Ok returns true, so a caller must not use `numero` after false; the menus then
  // simply ask for the next operation.
  switch (read_number(*numero)) {
    case Read::Ok:
      return true;
    case Read::Unreadable:
      printf(kNumeroIncorrecto);
      return false;
    case Read::End:
      return false;
  }
  return false;
}

// The operation key, one of `teclas` (ESC among them), echoed and in
// capitals. Any other key, an extended one included, is passed over.
char leer_operacion(const char* pregunta, const char* teclas) {
  // `teclas` has to list letters in both cases, because toupper is applied only after the key has
  // been accepted. ESC passes through toupper unchanged and reaches the menus' final else, which
  // ends them just as S does.
  printf(pregunta);
  const char c = char(getch_one_of(teclas));
  putch(c);
  return char(toupper(c));
}

// The unused pointer is there to match the `visitar` signature that recorrer_arbol expects.
void imprimir_numero(int16_t numero, void*) { printf("%d ", numero); }

// ------------------------------------------------------------ list

struct nodo_lista {
  int16_t numero;
  nodo_lista* siguiente;
};

void empezar_lista(nodo_lista** lista) { *lista = nullptr; }

// Never returns with a null node: on failure the run ends here, so callers use the result
// unchecked. The fields are left uninitialised for the caller to fill.
void crear_nodo_lista(nodo_lista** nodo) {
  *nodo = static_cast<nodo_lista*>(malloc(sizeof(nodo_lista)));
  if (*nodo) return;
  printf(kMemoriaInsuficiente);
  exit(1);
}

void liberar_nodo_lista(nodo_lista** nodo) {
  free(*nodo);
  *nodo = nullptr;
}

// The successor is saved first because the node holding it is about to be freed.
// liberar_nodo_lista nulls the head, which is then set to the saved successor, so the list
// finishes empty and can be used again.
void terminar_lista(nodo_lista** lista) {
  while (*lista) {
    nodo_lista* siguiente = (*lista)->siguiente;
    liberar_nodo_lista(lista);
    *lista = siguiente;
  }
}

// Adds at the head, with no walk: typing 1, 2, 3 gives the list 3 2 1.
void aniadir_a_lista(nodo_lista** lista, int16_t numero) {
  nodo_lista* nodo;
  crear_nodo_lista(&nodo);
  nodo->numero = numero;
  nodo->siguiente = *lista;
  *lista = nodo;
}

// `enlace` is the address of the link that leads to the node under test, either the head or some
// node's `siguiente`, so removing the first node needs no special case. With 7 -> 4, removing 4
// rewrites the 7's link. Only the first match goes; later duplicates stay.
int16_t quitar_de_lista(nodo_lista** lista, int16_t numero) {
  nodo_lista** enlace = lista;
  while (*enlace && (*enlace)->numero != numero) enlace = &(*enlace)->siguiente;
  if (!*enlace) return 0;
  nodo_lista* nodo = *enlace;
  *enlace = nodo->siguiente;
  liberar_nodo_lista(&nodo);
  return 1;
}

nodo_lista* buscar_en_lista(nodo_lista* lista, int16_t numero) {
  while (lista && lista->numero != numero) lista = lista->siguiente;
  return lista;
}

void listar_lista(nodo_lista* lista) {
  printf("\n\nElementos en lista: ");
  if (!lista) printf("(ninguno)");
  for (; lista; lista = lista->siguiente) printf("%d ", lista->numero);
  printf("\n");
}

// Before `actual`, without a link to its predecessor: the new node goes
// after it and the two exchange their numbers.
void insertar_delante_en_lista(nodo_lista** lista, nodo_lista* actual, nodo_lista* nuevo) {
  // The head is the one node whose incoming link is at hand, so here the new node can really go in
  // front.
  if (actual == *lista) {
    nuevo->siguiente = actual;
    *lista = nuevo;
    return;
  }
  // After the exchange `actual` holds the new number and `nuevo` the old one, so a pointer kept to
  // either node now finds a different number. Inserting 3 before the 5 of 2 -> 5 first gives 2 ->
  // 5 -> 3, then 2 -> 3 -> 5.
  nuevo->siguiente = actual->siguiente;
  actual->siguiente = nuevo;
  const int16_t numero = actual->numero;
  actual->numero = nuevo->numero;
  nuevo->numero = numero;
}

void insertar_detras_en_lista(nodo_lista* actual, nodo_lista* nuevo) {
  nuevo->siguiente = actual->siguiente;
  actual->siguiente = nuevo;
}

// Expects a list already in ascending order. Whatever link `nuevo` had is dropped, so a caller
// taking it from another chain must save its successor beforehand.
void insertar_en_orden_en_lista(nodo_lista** lista, nodo_lista* nuevo) {
  nuevo->siguiente = nullptr;
  if (!*lista) {
    *lista = nuevo;
    return;
  }
  nodo_lista* actual = *lista;
  while (actual->numero < nuevo->numero && actual->siguiente) actual = actual->siguiente;
  // The walk stops at the first number not smaller than the new one, or at the last node. This
  // test tells the two apart: only when even the last number is smaller does the new node go
  // behind it. An equal number stops the walk, so the new one lands before it.
  if (actual->numero >= nuevo->numero)
    insertar_delante_en_lista(lista, actual, nuevo);
  else
    insertar_detras_en_lista(actual, nuevo);
}

// Insertion sort reusing the same nodes: the first becomes a sorted list of one and the others are
// inserted in turn. The time can grow with the square of the length.
void ordenar_lista(nodo_lista** lista) {
  if (!*lista) return;
  nodo_lista* resto = (*lista)->siguiente;
  (*lista)->siguiente = nullptr;
  while (resto) {
    nodo_lista* nodo = resto;
    // Must come before the insertion, which overwrites the node's `siguiente` and would lose the
    // rest of the list.
    resto = resto->siguiente;
    insertar_en_orden_en_lista(lista, nodo);
  }
}

// ------------------------------------------------------------ tree

// Reverses the greater links of the chain desde .. hasta.
void invertir_cadena_de_mayores(nodo_arbol* desde, nodo_arbol* hasta) {
  // `hasta` must be reachable from `desde` through `mayor`. The link of `desde` itself is not
  // changed: for 1 -> 2 -> 3, 2 then points to 1 and 3 to 2, while 1 still points to 2. Walks over
  // the reversed chain therefore stop by comparing with `desde`, not at null. With both ends equal
  // nothing changes.
  nodo_arbol* x = desde;
  nodo_arbol* y = desde->mayor;
  while (x != hasta) {
    nodo_arbol* z = y->mayor;
    y->mayor = x;
    x = y;
    y = z;
  }
}

// Visits the chain of greater links from hasta back to desde.
void visitar_al_reves(nodo_arbol* desde, nodo_arbol* hasta, void (*visitar)(int16_t, void*), void* datos) {
  // While `visitar` runs the links are reversed, so it must not walk or change the tree.
  invertir_cadena_de_mayores(desde, hasta);
  for (nodo_arbol* p = hasta;; p = p->mayor) {
    visitar(p->numero, datos);
    if (p == desde) break;
  }
  // Restores every link of the chain except that of `hasta`, which keeps whatever the first
  // reversal left in it; recorrer_en_postorden sets it to null straight afterwards.
  invertir_cadena_de_mayores(hasta, desde);
}

// Threaded walks leave the tree as it was (arboles.hpp).
void recorrer_en_orden(nodo_arbol* raiz, bool preorden, void (*visitar)(int16_t, void*), void* datos) {
  arboles::recorrer(raiz, &nodo_arbol::menor, &nodo_arbol::mayor, preorden,
                    [&](nodo_arbol* n) { visitar(n->numero, datos); });
}

void recorrer_en_postorden(nodo_arbol* raiz, void (*visitar)(int16_t, void*), void* datos) {
  // Hangs the whole tree on the left of a temporary head, so that the root's own chain of greater
  // links is visited like that of any left subtree. The head's number is never visited. An empty
  // tree leaves both links null and the loop ends at once.
  nodo_arbol cabeza{0, raiz, nullptr};
  nodo_arbol* actual = &cabeza;
  while (actual) {
    if (!actual->menor) {
      actual = actual->mayor;
      continue;
    }
    // The last node of the left subtree has a null `mayor` on the first arrival, which is made to
    // lead back to `actual`. Finding it set means the left subtree is done, and its chain of
    // greater links is visited from the bottom up. For 5 with children 3 and 8, returning to 5
    // prints 3, and returning to the head prints 8 and then 5.
    nodo_arbol* p = arboles::predecesor(actual, &nodo_arbol::menor, &nodo_arbol::mayor);
    if (!p->mayor) {
      p->mayor = actual;
      actual = actual->menor;
    } else {
      visitar_al_reves(actual->menor, p, visitar, datos);
      p->mayor = nullptr;
      actual = actual->mayor;
    }
  }
}

void imprimir_arbol_en_preorden(nodo_arbol* raiz) {
  recorrer_arbol(raiz, Recorrido::preorden, imprimir_numero, nullptr);
}
void imprimir_arbol_en_postorden(nodo_arbol* raiz) {
  recorrer_arbol(raiz, Recorrido::postorden, imprimir_numero, nullptr);
}
void imprimir_arbol_en_inorden(nodo_arbol* raiz) {
  recorrer_arbol(raiz, Recorrido::inorden, imprimir_numero, nullptr);
}

// ------------------------------------------------------------ hash table

constexpr int16_t kListasHash = 255;
// Leaves 255 characters and the terminating null; the width in leer_frase's scanf must stay one
// below this.
constexpr size_t kLongitudFrase = 256;

// Each node owns its `frase`, a heap copy made by strdup and freed together with the node.
struct struct_nodolista {
  char* frase;
  struct_nodolista* siguiente;
};
using tabla_hash = struct_nodolista* [kListasHash];

// Does not return, which the callers rely on: they go on to use the pointer without a further
// check. It waits for a key before ending the run.
void error_de_memoria() {
  printf("%s\n", kMemoriaInsuficiente);
  getkey();
  exit(1);
}

// Characters of 128 and above count as their unsigned codes, in an unsigned
// sum, so that every phrase has a chain.
int16_t clave_hash(const char* frase) {
  // The remainder is a valid index, 0 to 254. "hola" adds up to 420 and goes to chain 165. The
  // order of the letters does not count, so "ab" and "ba" share a chain and the phrases must still
  // be compared.
  uint16_t suma = 0;
  for (; *frase; ++frase) suma = uint16_t(suma + static_cast<unsigned char>(*frase));
  return int16_t(suma % kListasHash);
}

void empezar_tabla_hash(tabla_hash tabla) {
  for (int16_t i = 0; i < kListasHash; ++i) tabla[i] = nullptr;
}

void liberar_nodo_lista_tabla_hash(struct_nodolista** nodo) {
  if ((*nodo)->frase) free((*nodo)->frase);
  free(*nodo);
  *nodo = nullptr;
}

void liberar_lista_tabla_hash(struct_nodolista** lista) {
  while (*lista) {
    struct_nodolista* siguiente = (*lista)->siguiente;
    liberar_nodo_lista_tabla_hash(lista);
    *lista = siguiente;
  }
}

void terminar_tabla_hash(tabla_hash tabla) {
  for (int16_t i = 0; i < kListasHash; ++i) liberar_lista_tabla_hash(&tabla[i]);
}

void crear_nodo_lista(struct_nodolista** nodo) {
  *nodo = static_cast<struct_nodolista*>(malloc(sizeof(struct_nodolista)));
  if (!*nodo) error_de_memoria();
}

// Before `actual`, without a link to its predecessor: the new node goes
// after it and the two exchange their phrases.
void insertar_delante_en_lista_tabla_(struct_nodolista** lista, struct_nodolista* actual,
                                      struct_nodolista* nuevo) {
  if (actual == *lista) {
    nuevo->siguiente = actual;
    *lista = nuevo;
    return;
  }
  // Only the pointers are exchanged, not the text, so each phrase still has exactly one owner.
  nuevo->siguiente = actual->siguiente;
  actual->siguiente = nuevo;
  char* frase = actual->frase;
  actual->frase = nuevo->frase;
  nuevo->frase = frase;
}

void insertar_detras_en_lista_tabla_h(struct_nodolista* actual, struct_nodolista* nuevo) {
  nuevo->siguiente = actual->siguiente;
  actual->siguiente = nuevo;
}

// Keeps each chain ascending by strcmp, which the search and the removal depend on to stop early.
// Equal phrases are kept as separate nodes.
void insertar_en_orden_en_lista_tabla(struct_nodolista** lista, struct_nodolista* nuevo) {
  nuevo->siguiente = nullptr;
  if (!*lista) {
    *lista = nuevo;
    return;
  }
  struct_nodolista* actual = *lista;
  while (strcmp(actual->frase, nuevo->frase) < 0 && actual->siguiente) actual = actual->siguiente;
  if (strcmp(actual->frase, nuevo->frase) >= 0)
    insertar_delante_en_lista_tabla_(lista, actual, nuevo);
  else
    insertar_detras_en_lista_tabla_h(actual, nuevo);
}

void insertar_en_lista_tabla_hash(struct_nodolista** lista, const char* frase) {
  struct_nodolista* nodo;
  crear_nodo_lista(&nodo);
  nodo->frase = strdup(frase);
  if (!nodo->frase) error_de_memoria();
  insertar_en_orden_en_lista_tabla(lista, nodo);
}

void insertar_en_tabla_hash(tabla_hash tabla, const char* frase) {
  insertar_en_lista_tabla_hash(&tabla[clave_hash(frase)], frase);
}

struct_nodolista* buscar_en_lista_tabla_hash(struct_nodolista* lista, const char* frase) {
  while (lista && strcmp(lista->frase, frase) < 0) lista = lista->siguiente;
  // The walk stops at the first phrase not smaller than the one sought, which is either the match
  // or proof that there is none. Seeking "bc" in the chain "ad", "cb" stops at "cb" and gives
  // null.
  return lista && strcmp(lista->frase, frase) == 0 ? lista : nullptr;
}

struct_nodolista* buscar_en_tabla_hash(tabla_hash tabla, const char* frase) {
  return buscar_en_lista_tabla_hash(tabla[clave_hash(frase)], frase);
}

void listar_lista_tabla_hash(struct_nodolista* lista) {
  for (; lista; lista = lista->siguiente) puts(lista->frase);
}

void listar_tabla_hash(tabla_hash tabla) {
  printf("\n\nElementos en listas de tabla hash:\n\n");
  // The listing follows chain number first, so phrases are in alphabetical order only within a
  // chain.
  for (int16_t i = 0; i < kListasHash; ++i) listar_lista_tabla_hash(tabla[i]);
  printf("\n");
}

int16_t quitar_de_lista_tabla_hash(struct_nodolista** lista, const char* frase) {
  struct_nodolista** enlace = lista;
  while (*enlace && strcmp((*enlace)->frase, frase) < 0) enlace = &(*enlace)->siguiente;
  // Like the search, stops at the first phrase not smaller, then needs equality before unlinking.
  // One copy of a repeated phrase is removed per call.
  if (!*enlace || strcmp((*enlace)->frase, frase) != 0) return 0;
  struct_nodolista* nodo = *enlace;
  *enlace = nodo->siguiente;
  liberar_nodo_lista_tabla_hash(&nodo);
  return 1;
}

int16_t quitar_de_tabla_hash(tabla_hash tabla, const char* frase) {
  return quitar_de_lista_tabla_hash(&tabla[clave_hash(frase)], frase);
}

// One word, cut to the buffer (a line holds no more anyway). False at end
// of file.
bool leer_frase(const char* pregunta, char (&frase)[kLongitudFrase]) {
  printf(pregunta);
  return scanf("%255s", frase) == 1;
}

}  // namespace

// ------------------------------------------------------------ tree, public

void empezar_arbol(nodo_arbol** raiz) { *raiz = nullptr; }

void crear_nodo_arbol(nodo_arbol** nodo) {
  *nodo = static_cast<nodo_arbol*>(malloc(sizeof(nodo_arbol)));
  if (*nodo) return;
  printf(kMemoriaInsuficiente);
  exit(1);
}

void liberar_nodo_arbol(nodo_arbol** nodo) {
  free(*nodo);
  *nodo = nullptr;
}

void terminar_arbol(nodo_arbol** raiz) {
  // `n` is the lambda's own copy, so the null written by liberar_nodo_arbol goes there and not
  // into a link of the tree.
  arboles::liberar(*raiz, &nodo_arbol::menor, &nodo_arbol::mayor, [](nodo_arbol* n) { liberar_nodo_arbol(&n); });
}

void aniadir_a_arbol(nodo_arbol** raiz, int16_t numero) {
  nodo_arbol* nuevo;
  crear_nodo_arbol(&nuevo);
  nuevo->numero = numero;
  nuevo->menor = nuevo->mayor = nullptr;
  // Walks the links themselves, so an empty tree and a new leaf are handled alike: the loop ends
  // on the null link to fill. After 5 and 3, a second 5 goes to the `mayor` of the first.
  nodo_arbol** enlace = raiz;
  while (*enlace) enlace = (*enlace)->numero > numero ? &(*enlace)->menor : &(*enlace)->mayor;
  *enlace = nuevo;
}

// Must turn the same way as aniadir_a_arbol, or numbers present would be missed. Of several equal
// numbers it gives the one nearest the root.
nodo_arbol* buscar_en_arbol(nodo_arbol* raiz, int16_t numero) {
  while (raiz && raiz->numero != numero) raiz = raiz->numero > numero ? raiz->menor : raiz->mayor;
  return raiz;
}

int16_t quitar_de_arbol(nodo_arbol** raiz, int16_t numero) {
  nodo_arbol* padre = nullptr;
  nodo_arbol* actual = *raiz;
  while (actual && actual->numero != numero) {
    padre = actual;
    actual = actual->numero > numero ? actual->menor : actual->mayor;
  }
  if (!actual) return 0;
  // The removal needs the address of the link to the node, not the node: `raiz` itself when there
  // is no parent, otherwise whichever of the parent's links leads to it.
  if (!padre)
    suprimir_nodo_de_arbol(raiz);
  else
    suprimir_nodo_de_arbol(padre->menor == actual ? &padre->menor : &padre->mayor);
  return 1;
}

void suprimir_nodo_de_arbol(nodo_arbol** enlace) {
  nodo_arbol* n = *enlace;
  // With one side empty the other, possibly null too, takes over the link; a leaf leaves null
  // there.
  if (!n->mayor) {
    *enlace = n->menor;
    liberar_nodo_arbol(&n);
    return;
  }
  if (!n->menor) {
    *enlace = n->mayor;
    liberar_nodo_arbol(&n);
    return;
  }
  // The largest of the smaller numbers takes the node's place.
  nodo_arbol* padre = n;
  nodo_arbol* p = n->menor;
  while (p->mayor) {
    padre = p;
    p = p->mayor;
  }
  // Only the number moves up, and the node freed is `p`, so pointers to `p` become invalid while
  // `n` lives on with another number. `p` has no greater side, so its `menor` can replace it.
  // Removing 5 from 5(3(2,4),8) puts 4 at the root and empties the right of 3.
  n->numero = p->numero;
  // When the first smaller node has no greater side, `p` hangs from `n->menor` and not from a
  // `mayor` link. In 5(3(2),8), 3 moves up and 2 becomes the new left child.
  if (padre == n)
    padre->menor = p->menor;
  else
    padre->mayor = p->menor;
  liberar_nodo_arbol(&p);
}

void recorrer_arbol(nodo_arbol* raiz, Recorrido orden, void (*visitar)(int16_t, void*), void* datos) {
  if (orden == Recorrido::postorden)
    recorrer_en_postorden(raiz, visitar, datos);
  else
    recorrer_en_orden(raiz, orden == Recorrido::preorden, visitar, datos);
}

// ------------------------------------------------------------ programs

void prlec8_1() {
  nodo_lista* lista;
  puts("\nPROGRAMA PARA PROBAR OPERACIONES CON UNA LISTA.");
  empezar_lista(&lista);
  for (;;) {
    const char operacion = leer_operacion(
        "\nOperación a realizar (Añadir, Quitar, Buscar, Listar, Ordenar, Salir): ", "aAqQbBlLoOsS\x1b");
    int16_t numero = 0;
    if (operacion == 'A') {
      if (leer_numero("\n\nIntroduce número a añadir: ", &numero)) aniadir_a_lista(&lista, numero);
    } else if (operacion == 'Q') {
      // Without a number there is nothing to remove, so the menu is shown again.
      if (!leer_numero("\n\nIntroduce número a quitar: ", &numero)) continue;
      if (quitar_de_lista(&lista, numero))
        printf("\nNúmero %d quitado de la lista.\n", numero);
      else
        printf("\nEl número %d no se encuentra en la lista.\n", numero);
    } else if (operacion == 'B') {
      if (leer_numero("\n\nIntroduce número a buscar: ", &numero))
        printf("\nNúmero %d%sencontrado.\n", numero, buscar_en_lista(lista, numero) ? " " : " no ");
    } else if (operacion == 'L') {
      listar_lista(lista);
    } else if (operacion == 'O') {
      ordenar_lista(&lista);
      listar_lista(lista);
    } else {
      break;
    }
  }
  terminar_lista(&lista);
}

void prlec8_2() {
  nodo_arbol* arbol;
  puts("\nPROGRAMA PARA PROBAR OPERACIONES CON UN ARBOL.");
  empezar_arbol(&arbol);
  for (;;) {
    const char operacion =
        leer_operacion("\nOperación a realizar (Añadir, Quitar, Buscar, Listar, Salir): ", "aAqQbBlLsS\x1b");
    int16_t numero = 0;
    if (operacion == 'A') {
      if (leer_numero("\n\nIntroduce número a añadir: ", &numero)) aniadir_a_arbol(&arbol, numero);
    } else if (operacion == 'Q') {
      if (!leer_numero("\n\nIntroduce número a quitar: ", &numero)) continue;
      if (quitar_de_arbol(&arbol, numero))
        printf("\nNúmero %d quitado del árbol.\n", numero);
      else
        printf("\nEl número %d no se encuentra en el árbol.\n", numero);
    } else if (operacion == 'B') {
      if (leer_numero("\n\nIntroduce número a buscar: ", &numero))
        printf("\nNúmero %d%sencontrado.\n", numero, buscar_en_arbol(arbol, numero) ? " " : " no ");
    } else if (operacion == 'L') {
      printf("\nTipo de recorrido (Preorden, posTorden, Inorden): ");
      const int recorrido = getch_one_of("pPtTiI");
      putch(recorrido);
      printf("\n\nElementos en árbol: ");
      // The emptiness test comes after the key is read, so the kind of walk is asked for even with
      // an empty tree.
      if (!arbol)
        printf("(ninguno)");
      else if (recorrido == 'P' || recorrido == 'p')
        imprimir_arbol_en_preorden(arbol);
      else if (recorrido == 'T' || recorrido == 't')
        imprimir_arbol_en_postorden(arbol);
      else
        imprimir_arbol_en_inorden(arbol);
      printf("\n");
    } else {
      break;
    }
  }
  terminar_arbol(&arbol);
}

void prlec8_3() {
  tabla_hash tabla;
  char frase[kLongitudFrase];
  puts("\nPROGRAMA PARA PROBAR OPERACIONES CON UNA TABLA HASH.");
  // The local array starts with indeterminate pointers; without this every chain walk would follow
  // garbage.
  empezar_tabla_hash(tabla);
  for (;;) {
    const char operacion = leer_operacion(
        "\nOperación a realizar (Insertar, Quitar, Buscar, Listar, Salir): ", "iIqQbBlLsS\x1b");
    if (operacion == 'I') {
      if (leer_frase("\n\nIntroduce frase a añadir: ", frase)) insertar_en_tabla_hash(tabla, frase);
    } else if (operacion == 'Q') {
      if (!leer_frase("\n\nIntroduce frase a quitar: ", frase)) continue;
      if (quitar_de_tabla_hash(tabla, frase))
        printf("\nFrase \"%s\" quitada de la tabla hash.\n", frase);
      else
        printf("\nLa frase \"%s\" no se encuentra en la tabla hash.\n", frase);
    } else if (operacion == 'B') {
      if (leer_frase("\n\nIntroduce frase a buscar: ", frase))
        printf("\nFrase \"%s\"%sencontrado.\n", frase, buscar_en_tabla_hash(tabla, frase) ? " " : " no ");
    } else if (operacion == 'L') {
      listar_tabla_hash(tabla);
    } else {
      break;
    }
  }
  terminar_tabla_hash(tabla);
}

// The eighth count of tabla_de_programas in PRMC.cpp is also 3; a program added here needs that
// count raised to match.
const LessonPrograms programas{Runner::democ, 8, {prlec8_1, prlec8_2, prlec8_3}};

}  // namespace magiro::prl8c
