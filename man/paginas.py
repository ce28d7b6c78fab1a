"""The source of the manual pages: for each program its synopsis and, in
Spanish and in English, its summary and sections. genman.py turns them into
roff. In the texts, *word* is bold, _word_ italic; a blank line separates
paragraphs; lines of '- TERM: text' make a list; a block indented by four
blanks is an example. '@LESSONS' stands for the lessons and programs (from
the table of titles), '@ENVIRONMENT' for the settings of the display."""

DATE = "2027-01-03"

WORDS = {
    "es": {"manual": "Programas de MAGIRO", "NAME": "NOMBRE", "SYNOPSIS": "SINOPSIS",
           "ENVIRONMENT": "ENTORNO", "SEE_ALSO": "VÉASE TAMBIÉN", "lesson": "Lección",
           "lessons_of": "LECCIONES Y PROGRAMAS DE %s",
           "lessons_intro": "Cada programa se ejecuta con *%s ! lección programa*:"},
    "en": {"manual": "MAGIRO programs", "NAME": "NAME", "SYNOPSIS": "SYNOPSIS",
           "ENVIRONMENT": "ENVIRONMENT", "SEE_ALSO": "SEE ALSO", "lesson": "Lección",
           "lessons_of": "LESSONS AND PROGRAMS OF %s",
           "lessons_intro": "Each program runs with *%s ! lesson program*; the titles are "
                            "Spanish, as the programs are:"},
}

ENVIRONMENT = {
    "es": """\
- *MAGIRO_DISPLAY*: la pantalla: _window_ (una ventana del escritorio; la que se usa cuando hay una sesión gráfica), _terminal_ (el terminal en que se ejecuta; la que se usa en un tty) o _headless_ (ninguna: teclas de un guion, tiempo virtual y volcados de la pantalla; la que se usa en otro caso).
- *MAGIRO_GRAPHICS*: el adaptador gráfico que se emula: _vga_ (el normal), _cga_, _mcga_, _ega_, _herc_, _att_, _ibm8514_, _pc3270_, y un modo tras dos puntos (_cga:0_).
- *MAGIRO_MEMORY*: los bytes que el programa puede tener a la vez en memoria dinámica, para probar sus mensajes de memoria insuficiente.
- *MAGIRO_RECORD*: un fichero en que se graba lo que el programa muestra (_.cast_ de asciinema, _.gif_, o un prefijo para los dos).
- *MAGIRO_WINDOW_SCALE*, *MAGIRO_WINDOW_ASPECT*, *MAGIRO_WINDOW_FULLSCREEN*, *MAGIRO_WINDOW_KEEP*, *MAGIRO_WINDOW_BLINK*, *MAGIRO_SCREENSHOT_DIR*: el tamaño (1 a 16), la forma (_4:3_ o _1:1_), la pantalla completa, la última pantalla que queda a la vista, el parpadeo y la carpeta de las capturas con F12 de la ventana.
- *MAGIRO_TERMINAL_COLORS*, *MAGIRO_TERMINAL_BLOCKS*, *MAGIRO_TERMINAL_ESC_MS*: los colores (_16_, _256_, _truecolor_), los bloques de los gráficos (_half_, _quadrant_, _sextant_) y la espera de una tecla ESC sola en el terminal.
- *MAGIRO_KEYS*, *MAGIRO_KEYS_FILE*: con la pantalla _headless_, el guion de teclas (por ejemplo _5{Enter}{wait 500}x_) y un fichero cuyo texto se le añade.
- *MAGIRO_DUMP*, *MAGIRO_DUMP_ATTRS*, *MAGIRO_PNG*: con la pantalla _headless_, el fichero del texto de la última pantalla, con sus atributos, y su imagen PNG.
- *MAGIRO_CLOCK_START*, *MAGIRO_IDLE_LIMIT*: con la pantalla _headless_, el comienzo del reloj virtual (segundos desde 1970) y los milisegundos virtuales que un programa puede seguir esperando cuando el guion se ha acabado.""",
    "en": """\
- *MAGIRO_DISPLAY*: the display: _window_ (a desktop window; the default in a desktop session), _terminal_ (the terminal the program runs in; the default on a tty) or _headless_ (nothing shown: keys from a script, virtual time, screen dumps; the default otherwise).
- *MAGIRO_GRAPHICS*: the emulated graphics adapter: _vga_ (the default), _cga_, _mcga_, _ega_, _herc_, _att_, _ibm8514_, _pc3270_, with a mode after a colon (_cga:0_).
- *MAGIRO_MEMORY*: the bytes the program may hold on its heap at once, to try its out-of-memory messages.
- *MAGIRO_RECORD*: a file to record what the program shows (an asciinema _.cast_, a _.gif_, or a prefix for both).
- *MAGIRO_WINDOW_SCALE*, *MAGIRO_WINDOW_ASPECT*, *MAGIRO_WINDOW_FULLSCREEN*, *MAGIRO_WINDOW_KEEP*, *MAGIRO_WINDOW_BLINK*, *MAGIRO_SCREENSHOT_DIR*: the window's zoom (1 to 16), shape (_4:3_ or _1:1_), fullscreen, keeping the last screen on show, blinking, and the folder of its F12 pictures.
- *MAGIRO_TERMINAL_COLORS*, *MAGIRO_TERMINAL_BLOCKS*, *MAGIRO_TERMINAL_ESC_MS*: the terminal's colours (_16_, _256_, _truecolor_), the blocks of its graphics (_half_, _quadrant_, _sextant_) and how long a lone ESC waits.
- *MAGIRO_KEYS*, *MAGIRO_KEYS_FILE*: with the _headless_ display, the key script (for example _5{Enter}{wait 500}x_) and a file whose text is appended to it.
- *MAGIRO_DUMP*, *MAGIRO_DUMP_ATTRS*, *MAGIRO_PNG*: with the _headless_ display, the file for the text of the last screen, its attributes, and its PNG picture.
- *MAGIRO_CLOCK_START*, *MAGIRO_IDLE_LIMIT*: with the _headless_ display, the start of the virtual clock (seconds since 1970) and the virtual milliseconds a program may go on waiting once the script is used up.""",
}

LAUNCH = {
    "es": "El primer argumento es la marca de lanzamiento: su primer carácter ha de ser *!*. "
          "Sin ella el programa escribe en la salida de errores \"Este programa es ejecutado por "
          "el programa MAGIRO.EXE\" y termina.",
    "en": "The first argument is the launch mark: its first character must be *!*. Without it the "
          "program writes \"Este programa es ejecutado por el programa MAGIRO.EXE\" (this program is "
          "run by MAGIRO.EXE) to the standard error stream and ends.",
}

FILES_DISPLAY = {
    "es": "- _/usr/lib/magiro/libmagiro_window.so_: el módulo de la ventana, que el programa carga solo "
          "cuando se elige la ventana (lo busca en _../lib/magiro/_ desde su propia carpeta).",
    "en": "- _/usr/lib/magiro/libmagiro_window.so_: the window module, which a program loads only when "
          "the window is chosen (it looks in _../lib/magiro/_ from its own folder).",
}

RUNNER_STATUS = {
    "es": "0 al terminar el programa de la lección o al rechazar los argumentos; el estado que el "
          "propio programa de la lección fije cuando termina él la ejecución (1 tras un error "
          "gráfico o de una clase, 255 cuando un programa de ficheros de C++ no puede abrir un "
          "fichero); 124 con la pantalla _headless_ cuando el guion de teclas se acaba.",
    "en": "0 when the lesson program returns or the arguments are refused; the status that the "
          "lesson program itself sets when it ends the run (1 after a graphics or class error, 255 "
          "when a C++ file program cannot open a file); 124 with the _headless_ display when the key "
          "script is used up.",
}


def runner(name, lang_name, lessons, count, extra_es, extra_en):
    return {
        "name": name,
        "synopsis": ["*%s* *!* _lección_ _programa_" % name],
        "lessons": (name,),
        "es": {
            "summary": "ejecuta los programas de ejemplo de las lecciones de %s de MAGIRO" % lang_name,
            "sections": [
                ("DESCRIPCIÓN",
                 "*%s* ejecuta uno de los programas de ejemplo de las %d lecciones de %s del curso "
                 "MAGIRO, elegido por su número de lección y su número de programa, en una pantalla "
                 "de texto de 80x25 en la página de códigos 437, como lo hacía el programa principal "
                 "del curso, MAGIRO.EXE. Un arranque ejecuta un programa y termina con él; el "
                 "catálogo *magiro-programas* los muestra todos por su título.\n\n%s\n\n"
                 "La lección y el programa se leen como con _atol_ y se quedan en 16 bits; fuera de "
                 "la tabla (%d programas) el programa escribe \"Argumentos incorrectos.\" y termina.%s"
                 % (name, lessons, lang_name, LAUNCH["es"], count, extra_es)),
                ("@LESSONS", ""),
                ("@ENVIRONMENT", ""),
                ("ESTADO DE SALIDA", RUNNER_STATUS["es"]),
                ("FICHEROS", FILES_DISPLAY["es"] + "\n- _/usr/share/magiro/_: los ficheros de ejemplo de "
                 "los programas de ficheros, que el catálogo copia en la carpeta de trabajo."),
                ("EJEMPLOS", "    %s ! 3 1\n    MAGIRO_DISPLAY=terminal %s ! 1 1" % (name, name)),
            ],
        },
        "en": {
            "summary": "runs the example programs of MAGIRO's %s lessons" % lang_name,
            "sections": [
                ("DESCRIPTION",
                 "*%s* runs one of the example programs of the %d %s lessons of the MAGIRO course, "
                 "chosen by its lesson number and program number, on an 80x25 code page 437 text "
                 "screen, as the course's main program, MAGIRO.EXE, did. One start runs one program "
                 "and ends with it; the catalogue *magiro-programas* shows them all by title.\n\n%s\n\n"
                 "The lesson and the program are read as by _atol_ and kept to 16 bits; outside the "
                 "table (%d programs) the program writes \"Argumentos incorrectos.\" (wrong arguments) "
                 "and ends.%s" % (name, lessons, lang_name, LAUNCH["en"], count, extra_en)),
                ("@LESSONS", ""),
                ("@ENVIRONMENT", ""),
                ("EXIT STATUS", RUNNER_STATUS["en"]),
                ("FILES", FILES_DISPLAY["en"] + "\n- _/usr/share/magiro/_: the sample files of the file "
                 "programs, which the catalogue copies into the working folder."),
                ("EXAMPLES", "    %s ! 3 1\n    MAGIRO_DISPLAY=terminal %s ! 1 1" % (name, name)),
            ],
        },
    }


PAGES = [
    runner("DEMOC", "C", 12, 62,
           " Los programas 4 a 7 de la lección 5 y el 5 de la lección 10 dibujan en modo gráfico.",
           " Programs 4 to 7 of lesson 5 and program 5 of lesson 10 draw in graphics mode."),
    runner("DEMOCPP", "C++", 8, 22, "", ""),
    {
        "name": "PORTADA",
        "synopsis": ["*PORTADA* *!*"],
        "es": {
            "summary": "la portada del curso MAGIRO",
            "sections": [
                ("DESCRIPCIÓN",
                 "*PORTADA* es la portada del curso: dibuja en modo gráfico una espiral de colores al "
                 "azar tras otra, cada una con el título del curso, hasta que se pulsa una tecla. "
                 "Esa tecla no se lee: se queda para el programa que viene después (en un terminal, "
                 "en su entrada).\n\n" + LAUNCH["es"] + " *PORTADA* lleva solo ese argumento."),
                ("@ENVIRONMENT", ""),
                ("ESTADO DE SALIDA", "0; 1 cuando los gráficos no pueden empezar (\"Error gráfico: \" y el "
                 "mensaje de la biblioteca, tras una tecla)."),
                ("FICHEROS", FILES_DISPLAY["es"]),
            ],
        },
        "en": {
            "summary": "the title screen of the MAGIRO course",
            "sections": [
                ("DESCRIPTION",
                 "*PORTADA* is the course's title screen: in graphics mode it draws one random coloured "
                 "spiral after another, each with the course title, until a key is pressed. That key is "
                 "not read: it is left for the program that comes next (on a terminal, in its input).\n\n"
                 + LAUNCH["en"] + " *PORTADA* takes that argument only."),
                ("@ENVIRONMENT", ""),
                ("EXIT STATUS", "0; 1 when graphics cannot start (\"Error gráfico: \" and the library's "
                 "message, after a key)."),
                ("FILES", FILES_DISPLAY["en"]),
            ],
        },
    },
    {
        "name": "DOVUZEV",
        "synopsis": ["*DOVUZEV* */a*|*/c* _fichero_indice_ _fichero_fuente_ ..."],
        "es": {
            "summary": "construye el fichero índice de los textos de las lecciones de MAGIRO",
            "sections": [
                ("DESCRIPCIÓN",
                 "*DOVUZEV* lee los ficheros de texto de las lecciones del curso y escribe el fichero "
                 "índice que registra dónde empieza cada bloque \"begin\"/\"end\", el que lee el "
                 "programa principal del curso. Con */a* añade los ficheros fuente al índice; con "
                 "*/c* lo crea de nuevo (vaciándolo si ya existe). Sin argumentos escribe su ayuda."),
                ("ESTADO DE SALIDA", "0 tras escribir el índice y tras el texto de ayuda; 1 ante un error, con su mensaje y \"NO UTILIZAR FICHERO INDICE.\""),
                ("FICHEROS", "- _/usr/share/doc/magiro/dovuzev.md_: el formato del fichero índice."),
            ],
        },
        "en": {
            "summary": "builds the index file of MAGIRO's lesson texts",
            "sections": [
                ("DESCRIPTION",
                 "*DOVUZEV* reads the course's lesson text files and writes the index file that records "
                 "where each \"begin\"/\"end\" block starts, which the course's main program reads. With "
                 "*/a* it adds the source files to the index; with */c* it creates it anew (emptying it if it exists). Without arguments it writes its help."),
                ("EXIT STATUS", "0 after writing the index and after the help text; 1 on an error, with its message and \"NO UTILIZAR FICHERO INDICE.\""),
                ("FILES", "- _/usr/share/doc/magiro/dovuzev.md_: the format of the index file."),
            ],
        },
    },
    {
        "name": "ORDALO",
        "synopsis": ["*ORDALO* _nombre_fichero_ [_nombre_compilador_ [_argumentos_ ...]]"],
        "es": {
            "summary": "registra la orden del compilador que ejecuta MAGIRO",
            "sections": [
                ("DESCRIPCIÓN",
                 "*ORDALO* escribe en el fichero _nombre_fichero_ el nombre y los argumentos del "
                 "compilador que el usuario quiere que el programa principal del curso ejecute. Sin "
                 "compilador, el fichero queda vacío. Cada argumento va seguido de un blanco, sin fin de línea."),
                ("ESTADO DE SALIDA", "0 tras escribir el fichero y tras el texto de uso; 1 cuando el fichero no puede abrirse o cerrarse."),
                ("FICHEROS", "- _/usr/share/doc/magiro/dovuzev.md_: el formato del fichero de la orden."),
            ],
        },
        "en": {
            "summary": "records the compiler command that MAGIRO runs",
            "sections": [
                ("DESCRIPTION",
                 "*ORDALO* writes into the file _nombre_fichero_ the name and arguments of the compiler "
                 "that the user wants the course's main program to run. Without a compiler the file is "
                 "left empty. Each argument is followed by one blank, with no line end."),
                ("EXIT STATUS", "0 after writing the file and after the usage text; 1 when the file cannot be opened or closed."),
                ("FILES", "- _/usr/share/doc/magiro/dovuzev.md_: the format of the command file."),
            ],
        },
    },
    {
        "name": "magiro-programas",
        "synopsis": ["*magiro-programas*"],
        "lessons": ("DEMOC", "DEMOCPP"),
        "es": {
            "summary": "catálogo de los programas de ejemplo de C y C++ de MAGIRO",
            "sections": [
                ("DESCRIPCIÓN",
                 "*magiro-programas* hace lo que hacía el programa principal del curso con sus "
                 "programas de ejemplo: muestra primero la portada (*PORTADA*), y la tecla que la "
                 "termina llega al catálogo; después, las lecciones de C (1 a 12) y de C++ (1 a 8). "
                 "La página de una lección da el título de cada uno de sus programas, y ENTER lo "
                 "ejecuta (*DEMOC ! lección programa* o *DEMOCPP ! lección programa*) en la misma "
                 "pantalla, esperando a que termine; luego el catálogo vuelve sobre el programa "
                 "elegido. Los programas se ejecutan en la carpeta en que se arrancó el catálogo.\n\n"
                 "La entrada \"Copiar los ficheros de ejemplo en esta carpeta\" copia en ella los "
                 "ficheros de _/usr/share/magiro/_ para los programas de ficheros, sin escribir nunca "
                 "sobre un fichero que ya esté."),
                ("TECLAS",
                 "- Flechas: elegir una lección o un programa; a la izquierda y a la derecha, en la "
                 "página de una lección, la lección anterior o la siguiente.\n"
                 "- 1 a 9: la lección o el programa de ese número; otra vez la misma cifra, el "
                 "siguiente que empieza por ella (1, 10, 11, 12).\n"
                 "- ENTER: abrir la lección, ejecutar el programa o copiar los ficheros.\n"
                 "- ESC: volver a las lecciones; en las lecciones, salir."),
                ("@LESSONS", ""),
                ("@ENVIRONMENT", ""),
                ("ESTADO DE SALIDA", "0 al salir con ESC; 2 con argumentos; 124 con la pantalla "
                 "_headless_ cuando el guion de teclas se acaba."),
                ("FICHEROS", FILES_DISPLAY["es"] + "\n- _/usr/share/magiro/_: los ficheros de ejemplo.\n"
                 "- _/usr/share/applications/magiro-programas.desktop_: la entrada del escritorio."),
            ],
        },
        "en": {
            "summary": "catalogue of MAGIRO's C and C++ example programs",
            "sections": [
                ("DESCRIPTION",
                 "*magiro-programas* does for the example programs what the course's main program "
                 "did: it shows the title screen first (*PORTADA*), and the key that ends it reaches "
                 "the catalogue; then the lessons of C (1 to 12) and of C++ (1 to 8). A lesson's page "
                 "gives the title of each of its programs, and ENTER runs it (*DEMOC ! lesson program* "
                 "or *DEMOCPP ! lesson program*) in the same display, waiting for it to end; the "
                 "catalogue then comes back on the program chosen. The programs run in the folder the "
                 "catalogue was started in.\n\n"
                 "The entry \"Copiar los ficheros de ejemplo en esta carpeta\" copies the files of "
                 "_/usr/share/magiro/_ for the file programs into that folder, never over a file that "
                 "is there."),
                ("KEYS",
                 "- Arrows: choose a lesson or a program; left and right, on a lesson's page, the "
                 "previous or the next lesson.\n"
                 "- 1 to 9: the lesson or program of that number; the same digit again, the next one "
                 "that begins with it (1, 10, 11, 12).\n"
                 "- ENTER: open the lesson, run the program, or copy the files.\n"
                 "- ESC: back to the lessons; on the lessons, leave."),
                ("@LESSONS", ""),
                ("@ENVIRONMENT", ""),
                ("EXIT STATUS", "0 when left with ESC; 2 when given arguments; 124 with the _headless_ "
                 "display when the key script is used up."),
                ("FILES", FILES_DISPLAY["en"] + "\n- _/usr/share/magiro/_: the sample files.\n"
                 "- _/usr/share/applications/magiro-programas.desktop_: the desktop entry."),
            ],
        },
    },
]
