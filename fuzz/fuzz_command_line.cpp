// The command line: the input cut at NUL bytes into arguments.
#include "FuzzSupport.h"
#include "ui/app/CommandLine.h"

using namespace kalvora;
using namespace kalvora::fuzz;

// Cuts the input at NUL bytes into at most 63 arguments behind the program name and passes them on
// as a null-ended argv. The pointers are taken once args is complete, because its growth could
// move the strings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"kalvora"};
  std::string_view bytes = Bytes(data, size);
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size() && args.size() < 64; ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      args.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ParseCommandLine(static_cast<int>(args.size()), argv.data());
  return 0;
}
