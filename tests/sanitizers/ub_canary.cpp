// Undefined behaviour on purpose: UBSan must report it and stop the program,
// so that no UBSan report in the suite can pass as a warning.
#include <climits>
#include <cstdio>

int main(int argc, char**) {
    int value = INT_MAX;
    value += argc;  // overflows
    std::printf("still running with %d\n", value);
    return 0;
}
