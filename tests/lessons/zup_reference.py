"""A plain reader and writer of the ZUP format, written from its description
alone, bit by bit and slow: the end-to-end tests check the program's files
against it in both directions."""


def _insert(lista, elemento):
    """The list rule: before the first greater frequency, but at the end when
    the scan stops at the last element, whatever that one holds."""
    if not lista:
        lista.append(elemento)
        return
    i = 0
    while lista[i][0] <= elemento[0] and i < len(lista) - 1:
        i += 1
    if i == len(lista) - 1:
        lista.append(elemento)
    else:
        lista.insert(i, elemento)


def arbol(frecuencias):
    """The root of the code tree: a byte value (a leaf), a pair (child 0,
    child 1), or None."""
    lista = []
    for valor in range(256):
        if frecuencias.get(valor, 0):
            _insert(lista, (frecuencias[valor], valor))
    while len(lista) >= 2:
        f0, n0 = lista.pop(0)
        f1, n1 = lista.pop(0)
        _insert(lista, ((f0 + f1) % 2**32, (n0, n1)))
    return lista[0][1] if lista else None


def codigos(raiz):
    out = {}

    def bajar(nodo, camino):
        if isinstance(nodo, int):
            out[nodo] = camino
        else:
            bajar(nodo[0], camino + "0")
            bajar(nodo[1], camino + "1")

    if raiz is not None:
        bajar(raiz, "")
    return out


def comprimir(datos):
    frecuencias = {}
    for b in datos:
        frecuencias[b] = frecuencias.get(b, 0) + 1
    cabecera = bytearray(b"ZUP")
    cabecera.append((len(frecuencias) - 1) % 256)
    for valor in sorted(frecuencias):
        cabecera += bytes([valor, 0]) + frecuencias[valor].to_bytes(4, "little")
    tabla = codigos(arbol(frecuencias))
    bits = "".join(tabla[b] for b in datos) if len(frecuencias) >= 2 else ""
    resto = len(bits) % 8
    bits += "0" * ((8 - resto) % 8)
    datos_bytes = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    return bytes(cabecera) + datos_bytes + bytes([resto or 8])


def descomprimir(fichero):
    """The bytes of a file with two or more distinct values; ValueError for
    what the format's reader rejects."""
    if fichero[:3] != b"ZUP":
        raise ValueError("firma")
    registros = fichero[3] + 1
    fin_tabla = 4 + 6 * registros
    if len(fichero) < fin_tabla + 2:
        raise ValueError("corto")
    frecuencias = {}
    for r in range(registros):
        p = 4 + 6 * r
        frecuencias[fichero[p]] = int.from_bytes(fichero[p + 2:p + 6], "little")
    raiz = arbol(frecuencias)
    datos = fichero[fin_tabla:-1]
    cola = fichero[-1]
    out = bytearray()
    nodo = raiz
    for i, byte in enumerate(datos):
        limite = cola if i == len(datos) - 1 else 8
        for k in range(min(limite, 8)):
            nodo = nodo[(byte >> (7 - k)) & 1]
            if isinstance(nodo, int):
                out.append(nodo)
                nodo = raiz
    return bytes(out)
