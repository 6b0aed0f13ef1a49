// The program's entry. The window is not built yet: this prints the version and exits.
#include <cstdio>

int main() {
    std::printf("Cantovox %s\n", CANTOVOX_VERSION);
    return 0;
}
