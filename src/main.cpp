#include <cstdio>

int main(int, char**) {
    std::printf("VARDOLIN 98\n");
    return 0;
}
