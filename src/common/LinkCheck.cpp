// Linked with the whole core library and nothing but Qt Core: see CMakeLists.txt.
extern "C" int vantrel_core_linkcheck() { return 0; }
