// Entry point of the game. The window and the scripted play arrive with the engine's media layer.
#include <cstdio>

int main() {
  std::puts("casita: engine core only; the window comes with the media layer");
  return 0;
}
