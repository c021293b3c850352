#include <cstdio>

// The host's loader, terminal UI and headless mode are not written yet.
int main() {
    std::fprintf(stderr, "orx: not yet implemented\n");
    return 3;
}
