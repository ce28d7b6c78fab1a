// The calls into display.js. Each body only hands its arguments to the
// page's side (Module.magiroDisplay), so that all the page's work is there.
#include "page.hpp"

#include <emscripten.h>

namespace platform::web {

namespace {

// The double test turns a missing magiroDisplay object into 0. The other calls here use the object
// untested, so they need a page that answered 1.
EM_JS(int, js_present, (), { return Module.magiroDisplay && Module.magiroDisplay.present() ? 1 : 0; });
EM_JS(void, js_show, (const uint32_t* rgba, int w, int h, int y0, int y1),
      { Module.magiroDisplay.show(rgba, w, h, y0, y1); });
EM_JS(int, js_take_keys, (int* out, int max), { return Module.magiroDisplay.takeKeys(out, max); });
// While the await is pending the C++ caller stays suspended with its stack intact, and the page
// may call the program's exports before this returns.
EM_ASYNC_JS(void, js_wait, (int ms), { await Module.magiroDisplay.wait(ms); });
EM_ASYNC_JS(void, js_turn, (), { await Module.magiroDisplay.turn(); });
// UTF8ToString copies the text into a JavaScript string, but rgba crosses as a bare heap address.
// PageOutput frees those pixels once the call returns, so the page must read them during it.
EM_JS(void, js_mark, (int n, const char* text, const uint32_t* rgba, int w, int h),
      { Module.magiroDisplay.mark(n, UTF8ToString(text), rgba, w, h); });
EM_JS(void, js_ended, (const char* text, const uint32_t* rgba, int w, int h),
      { Module.magiroDisplay.ended(UTF8ToString(text), rgba, w, h); });
EM_JS(void, js_bell, (), { Module.magiroDisplay.bell(); });

}  // namespace

bool page_present() { return js_present() != 0; }
void page_show(const uint32_t* rgba, int w, int h, int y0, int y1) { js_show(rgba, w, h, y0, y1); }
int page_take_keys(int* out, int max) { return js_take_keys(out, max); }
void page_wait(int ms) { js_wait(ms); }
void page_turn() { js_turn(); }
void page_mark(int n, const char* text, const uint32_t* rgba, int w, int h) { js_mark(n, text, rgba, w, h); }
void page_ended(const char* text, const uint32_t* rgba, int w, int h) { js_ended(text, rgba, w, h); }
void page_bell() { js_bell(); }
double page_now_ms() { return emscripten_get_now(); }

}  // namespace platform::web
