// Walks and releases of binary search trees without recursion: a tree built
// from sorted input is as deep as it is long, deeper than any stack holds.
// The node type names its two links (smaller and greater).
#pragma once

namespace magiro::arboles {

template <class Nodo>
using Enlace = Nodo* Nodo::*;

/// The rightmost node of n's smaller subtree, or the one whose greater link
/// is already a thread back to n.
template <class Nodo>
Nodo* predecesor(Nodo* n, Enlace<Nodo> menor, Enlace<Nodo> mayor) {
  Nodo* p = n->*menor;
  while (p->*mayor && p->*mayor != n) p = p->*mayor;
  return p;
}

/// Visits the nodes in order (or in preorder) by threading: while a node's
/// smaller subtree is walked, the greater link of its predecessor points
/// back to it, and is cleared after, so the tree is left as it was.
template <class Nodo, class Visita>
void recorrer(Nodo* actual, Enlace<Nodo> menor, Enlace<Nodo> mayor, bool preorden, Visita visitar) {
  while (actual) {
    if (!(actual->*menor)) {
      visitar(actual);
      actual = actual->*mayor;
      continue;
    }
    Nodo* p = predecesor(actual, menor, mayor);
    if (!(p->*mayor)) {
      if (preorden) visitar(actual);
      p->*mayor = actual;
      actual = actual->*menor;
    } else {
      p->*mayor = nullptr;
      if (!preorden) visitar(actual);
      actual = actual->*mayor;
    }
  }
}

/// Releases every node, leaving the root null: a node with a smaller
/// subtree is first rotated under its smaller child, so the node at the top
/// never has one when it is released.
template <class Nodo, class Liberar>
void liberar(Nodo*& raiz, Enlace<Nodo> menor, Enlace<Nodo> mayor, Liberar liberar_nodo) {
  while (raiz) {
    Nodo* n = raiz;
    if (n->*menor) {
      raiz = n->*menor;
      n->*menor = raiz->*mayor;
      raiz->*mayor = n;
    } else {
      raiz = n->*mayor;
      liberar_nodo(n);
    }
  }
}

}  // namespace magiro::arboles
