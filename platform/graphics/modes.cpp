// Starting and ending graphics, detection of the emulated adapter, modes,
// error codes and their Spanish messages, and the registration of the
// linked-in drivers and fonts.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "dos/conio.hpp"
#include "gfx.hpp"

namespace dos {

// The linked-in resources: a tag the registration functions recognise, the
// kind ('D' driver, 'F' font) and the driver or font number.
#define MAGIRO_RESOURCE(name, kind, number) \
  const unsigned char name[16] = {'M', 'A', 'G', 'I', 'R', 'O', '-', 'B', 'G', 'I', 0, kind, number}
// Switches the emulated screen between text and graphics and answers questions about drivers,
// modes and errors. initgraph resolves a driver and mode to a ModeInfo, remembers the text mode
// and calls enter_mode, which rebuilds the framebuffer and settings; closegraph and restorecrtmode
// go back through show_text_mode. They share the State from state() and the Machine from
// machine(). A failure goes to fail(), and graphresult hands out the pending code and clears it.
// Registering one of the tagged arrays checks its tag and sets a bit in State.
MAGIRO_RESOURCE(CGA_driver_far, 'D', CGA);
MAGIRO_RESOURCE(EGAVGA_driver_far, 'D', VGA);
MAGIRO_RESOURCE(Herc_driver_far, 'D', HERCMONO);
MAGIRO_RESOURCE(ATT_driver_far, 'D', ATT400);
MAGIRO_RESOURCE(PC3270_driver_far, 'D', PC3270);
MAGIRO_RESOURCE(IBM8514_driver_far, 'D', IBM8514);
MAGIRO_RESOURCE(CGA_driver, 'D', CGA);
MAGIRO_RESOURCE(EGAVGA_driver, 'D', VGA);
MAGIRO_RESOURCE(Herc_driver, 'D', HERCMONO);
MAGIRO_RESOURCE(ATT_driver, 'D', ATT400);
MAGIRO_RESOURCE(PC3270_driver, 'D', PC3270);
MAGIRO_RESOURCE(IBM8514_driver, 'D', IBM8514);
MAGIRO_RESOURCE(triplex_font_far, 'F', TRIPLEX_FONT);
MAGIRO_RESOURCE(small_font_far, 'F', SMALL_FONT);
MAGIRO_RESOURCE(sansserif_font_far, 'F', SANS_SERIF_FONT);
MAGIRO_RESOURCE(gothic_font_far, 'F', GOTHIC_FONT);
MAGIRO_RESOURCE(triplex_font, 'F', TRIPLEX_FONT);
MAGIRO_RESOURCE(small_font, 'F', SMALL_FONT);
MAGIRO_RESOURCE(sansserif_font, 'F', SANS_SERIF_FONT);
MAGIRO_RESOURCE(gothic_font, 'F', GOTHIC_FONT);
#undef MAGIRO_RESOURCE

}  // namespace dos

namespace platform::gfx {
namespace {

// The resource's number when `p` is one of ours of the given kind, else -1.
int resource_number(const void* p, char kind) {
  // The compare covers 11 bytes, the ten characters and the zero after them; byte 11 is the kind
  // and byte 12 the number. Checking the kind keeps a font from being registered as a driver.
  if (!p) return -1;
  const auto* b = static_cast<const unsigned char*>(p);
  if (std::memcmp(b, "MAGIRO-BGI", 11) != 0 || b[11] != kind) return -1;
  return b[12];
}

struct Message {
  int code;
  const char* text;
};
constexpr Message kMessages[] = {
    {dos::grOk, "Sin error"},
    {dos::grNoInitGraph, "Gráficos no iniciados (falta initgraph)"},
    {dos::grNotDetected, "No se detecta hardware gráfico"},
    {dos::grFileNotFound, "No se encuentra el fichero del controlador gráfico"},
    {dos::grInvalidDriver, "Controlador gráfico no válido"},
    {dos::grNoLoadMem, "Memoria insuficiente para cargar el controlador gráfico"},
    {dos::grNoScanMem, "Memoria insuficiente para rellenar por barrido"},
    {dos::grNoFloodMem, "Memoria insuficiente para rellenar por inundación"},
    {dos::grFontNotFound, "No se encuentra el fichero de la fuente"},
    {dos::grNoFontMem, "Memoria insuficiente para cargar la fuente"},
    {dos::grInvalidMode, "Modo gráfico no válido para el controlador elegido"},
    {dos::grError, "Error en los gráficos"},
    {dos::grIOerror, "Error de entrada o salida en los gráficos"},
    {dos::grInvalidFont, "Fichero de fuente no válido"},
    {dos::grInvalidFontNum, "Número de fuente no válido"},
    {dos::grInvalidDeviceNum, "Número de dispositivo no válido"},
    {dos::grInvalidVersion, "Número de versión no válido"},
};

// The result is later passed to textmode, so only BW40 to C80 and MONO are kept as they are;
// another current mode comes back as C80.
int current_text_mode() {
  dos::text_info ti{};
  dos::gettextinfo(&ti);
  int m = ti.currmode;
  return (m >= dos::BW40 && m <= dos::C80) || m == dos::MONO ? m : dos::C80;
}

void show_text_mode(State& s) {
  Machine& m = machine();
  // The picture was on the screen until now: a yield point, so a display
  // sees it last (the headless display takes its due marks there).
  m.poll_input();
  attach_text_sink(m, false);
  dos::textmode(s.saved_text_mode);  // text mode: the window reset, cleared, the cursor home
  m.present_bounded();
}

// Switches the screen to `mi`: cleared, every setting at its default.
void enter_mode(State& s, const ModeInfo& mi) {
  Machine& m = machine();
  Framebuffer& fb = m.change_fb();
  fb.width = mi.width;
  fb.height = mi.height;
  fb.colors = mi.colors;
  fb.char_width = mi.char_w;
  fb.char_height = mi.char_h;
  fb.pixels.assign(static_cast<size_t>(mi.width) * mi.height, 0);
  s.mode = &mi;
  s.initialised = true;
  reset_settings(s, m);
  // Setting a video mode homes the cursor of the text drawn over the picture.
  TextScreen& text = m.change_text();
  text.cursor_x = text.cursor_y = 0;
  m.set_mode(VideoMode::Graphics);
  attach_text_sink(m, true);
  changed();
}

// Success returns the number n and sets bit n, so number 3 adds the mask 8 and a repeat changes
// nothing. Failure returns the error code as well as passing it to fail(); the hardware's bad flag
// refuses even a valid resource.
int register_resource(const void* p, char kind) {
  State& s = state();
  Hardware hw = hardware();
  int n = resource_number(p, kind);
  bool bad = kind == 'D' ? hw.bad_drivers : hw.bad_fonts;
  if (n < 0 || bad) {
    int code = kind == 'D' ? dos::grInvalidDriver : dos::grInvalidFont;
    fail(code);
    return code;
  }
  (kind == 'D' ? s.registered_drivers : s.registered_fonts) |= 1u << n;
  return n;
}

}  // namespace
}  // namespace platform::gfx

namespace dos {
using namespace platform::gfx;
using platform::machine;

int registerbgidriver(const void* driver) { return register_resource(driver, 'D'); }
int registerfarbgidriver(const void* driver) { return register_resource(driver, 'D'); }
int registerbgifont(const void* font) { return register_resource(font, 'F'); }
int registerfarbgifont(const void* font) { return register_resource(font, 'F'); }

void initgraph(int* driver, int* mode, const char* /*path: the drivers are linked in*/) {
  State& s = state();
  Hardware hw = hardware();
  int d = driver ? w16(*driver) : int{DETECT};
  int md = mode ? w16(*mode) : 0;
  int error = grOk;
  if (d == DETECT) {
    if (hw.driver == 0) error = grNotDetected;
    d = hw.driver;
    md = hw.mode;
  } else if (d < CGA || d > PC3270) {
    error = grInvalidDriver;
  } else if (!hardware_runs(hw, d)) {
    error = grNotDetected;
  }
  const ModeInfo* mi = error == grOk ? find_mode(d, md) : nullptr;
  if (error == grOk && !mi) error = grInvalidMode;
  if (error != grOk) {
    fail(error);
    if (driver) *driver = error;
    return;
  }
  if (!s.initialised || machine().mode() == platform::VideoMode::Text)
    s.saved_text_mode = current_text_mode();
  enter_mode(s, *mi);
  s.error = grOk;
  if (driver) *driver = d;
  if (mode) *mode = md;
}

void initgraph(int16_t* driver, int16_t* mode, const char* path) {
  int d = driver ? *driver : int{DETECT}, m = mode ? *mode : 0;
  initgraph(&d, &m, path);
  if (driver) *driver = static_cast<int16_t>(d);
  if (mode) *mode = static_cast<int16_t>(m);
}

void closegraph() {
  State& s = state();
  if (!s.initialised) return;
  s.initialised = false;
  s.mode = nullptr;
  show_text_mode(s);
}

void detectgraph(int* driver, int* mode) {
  Hardware hw = hardware();
  if (hw.driver == 0) {
    fail(grNotDetected);
    if (driver) *driver = grNotDetected;
    return;
  }
  if (driver) *driver = hw.driver;
  if (mode) *mode = hw.mode;
}

void detectgraph(int16_t* driver, int16_t* mode) {
  int d = 0, m = 0;
  detectgraph(&d, &m);
  if (driver) *driver = static_cast<int16_t>(d);
  if (mode) *mode = static_cast<int16_t>(m);
}

int graphresult() {
  State& s = state();
  // Reading clears the code, so a second call returns grOk unless something failed in between.
  int e = s.error;
  s.error = grOk;
  return e;
}

char* grapherrormsg(int code) {
  code = w16(code);
  for (const Message& m : kMessages)
    if (m.code == code) return const_cast<char*>(m.text);
  // Each unknown code keeps its own text for the rest of the run, so a text
  // handed out stays valid as the library's fixed texts do.
  static auto* unknown = new std::map<int, std::string>();
  auto [it, added] = unknown->try_emplace(code);
  if (added) it->second = "Error gráfico desconocido (" + std::to_string(code) + ")";
  return it->second.data();
}

void restorecrtmode() {
  State& s = state();
  if (!ready()) return;
  show_text_mode(s);
}

void setgraphmode(int mode) {
  State& s = state();
  if (!ready()) return;
  const ModeInfo* mi = find_mode(s.mode->driver, w16(mode));
  if (!mi) return fail(grInvalidMode);
  enter_mode(s, *mi);
}

int getgraphmode() {
  if (!ready()) return grNoInitGraph;
  return state().mode->mode;
}

int getmaxmode() {
  if (!ready()) return 0;
  return max_mode(state().mode->driver);
}

void getmoderange(int driver, int* low, int* high) {
  driver = w16(driver);
  if (driver == CURRENT_DRIVER && state().mode) driver = state().mode->driver;
  int hi = max_mode(driver), lo = hi;
  // Walks down from the highest mode and keeps the last number found, which is the lowest. If only
  // mode 3 exists, both ends are 3; a negative max_mode skips the loop and low becomes -1.
  for (int m = hi; m >= 0; --m)
    if (find_mode(driver, m)) lo = m;
  if (low) *low = hi < 0 ? -1 : lo;
  if (high) *high = hi;
}

char* getmodename(int mode) {
  // One shared buffer: the next call overwrites the text, so callers must copy a name they want to
  // keep. Without a mode, or for an unknown number, the text is empty.
  static std::string name;
  const State& s = state();
  const ModeInfo* mi = s.mode ? find_mode(s.mode->driver, w16(mode)) : nullptr;
  name = mi ? mi->name : "";
  return name.data();
}

char* getdrivername() {
  static std::string name;
  name = state().mode ? driver_name(state().mode->driver) : "";
  return name.data();
}

void graphdefaults() {
  if (!ready()) return;
  reset_settings(state(), machine());
  changed();
}

}  // namespace dos
