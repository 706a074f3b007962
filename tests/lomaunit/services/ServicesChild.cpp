// A program the services tests start. Its first argument says what to do:
//   exit N              exit with code N
//   words FILE ARGS...  write the remaining arguments to FILE, each followed by a zero byte
//   where FILE NAME     write the current directory, a zero byte and $NAME to FILE
//   load NAME           LoadLOMALibrary(NAME), exit with the module's answer (42), or 1 when it fails
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lomaunit/system/NibUtil.h"

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  const std::string What = argv[1];
  if (What == "exit" && argc == 3) return std::atoi(argv[2]);
  if (What == "words" && argc >= 3) {
    std::ofstream Out(argv[2], std::ios::binary);
    for (int I = 3; I < argc; ++I) Out << argv[I] << '\0';
    return Out ? 0 : 101;
  }
  if (What == "where" && argc == 4) {
    char Cwd[4096];
    const char* Value = std::getenv(argv[3]);
    std::ofstream Out(argv[2], std::ios::binary);
    Out << (getcwd(Cwd, sizeof Cwd) ? Cwd : "?") << '\0' << (Value ? Value : "(unset)");
    return Out ? 0 : 101;
  }
  if (What == "load" && argc == 3) {
    vcl::HMODULE Module = loma::LoadLOMALibrary(argv[2]);
    if (!Module) return 1;
    auto Answer = reinterpret_cast<int (*)()>(vcl::GetProcAddress(Module, "LomaTestModuleAnswer"));
    const int Result = Answer ? Answer() : 2;
    vcl::FreeLibrary(Module);
    return Result;
  }
  return 100;
}
