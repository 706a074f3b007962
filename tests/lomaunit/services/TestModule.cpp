// A tiny module that the services tests load by registered path and by bare name.
extern "C" __attribute__((visibility("default"))) int LomaTestModuleAnswer() {
  return 42;
}
