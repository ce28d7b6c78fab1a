// Lesson 8's binary search tree of integers, visible to the unit tests.
#pragma once

#include <cstdint>

namespace magiro::prl8c {

struct nodo_arbol {
  int16_t numero;
  nodo_arbol* menor;  // the numbers smaller than this one
  nodo_arbol* mayor;  // the numbers greater than or equal to this one
};

void empezar_arbol(nodo_arbol** raiz);
/// Releases every node; the tree is left empty.
void terminar_arbol(nodo_arbol** raiz);
/// A new node; without memory the run ends with the memory message.
void crear_nodo_arbol(nodo_arbol** nodo);
void liberar_nodo_arbol(nodo_arbol** nodo);
/// Adds a leaf; an equal number goes to the greater side.
void aniadir_a_arbol(nodo_arbol** raiz, int16_t numero);
/// Removes the node nearest the root holding the number: 1, or 0 when absent.
int16_t quitar_de_arbol(nodo_arbol** raiz, int16_t numero);
/// Removes the node that `enlace` (the root or a parent's link) points to.
void suprimir_nodo_de_arbol(nodo_arbol** enlace);
nodo_arbol* buscar_en_arbol(nodo_arbol* raiz, int16_t numero);

enum class Recorrido { preorden, postorden, inorden };
/// Calls visitar(numero, datos) for every node in the given order. Needs no
/// stack however deep the tree is: the walk threads the tree and leaves it
/// as it found it.
void recorrer_arbol(nodo_arbol* raiz, Recorrido orden, void (*visitar)(int16_t, void*), void* datos);

}  // namespace magiro::prl8c
