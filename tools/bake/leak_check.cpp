// Under the sanitizers: the font library behind the SVG renderer keeps its caches to the end of
// the process, which the leak checker counts as leaks of ours. The baker's own code is checked
// by the tool tests, which keep leak checking.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
