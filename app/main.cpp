#include <cstdio>
#include <cstring>

// Placeholder start until the application loop lands.
int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  }
  std::printf("waymarket %s\n", headless ? "(headless)" : "");
  return 0;
}
