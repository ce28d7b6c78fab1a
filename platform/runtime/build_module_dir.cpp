// For test and benchmark programs built in folders of their own: the window
// module is in the build folder's bin/. Never linked into a program of the set.
extern "C" const char* magiro_build_module_dir() { return MAGIRO_BUILD_MODULE_DIR; }
