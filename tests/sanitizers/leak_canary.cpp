// Leaks on purpose: the test suite passes only when LeakSanitizer reports it,
// so a build or an environment that stopped detecting leaks cannot go unseen.
#include <cstdio>

int* volatile gKept = nullptr;

int main() {
    gKept = new int[25];
    gKept = nullptr;
    std::puts("leaked one block");
    return 0;
}
