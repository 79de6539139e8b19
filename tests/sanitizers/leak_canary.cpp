// Leaks on purpose: the test suite passes only when LeakSanitizer reports it,
// so a build or an environment that stopped detecting leaks cannot go unseen.
#include <cstdio>

int* volatile Kept = nullptr;

int main() {
    Kept = new int[25];
    Kept = nullptr;
    std::puts("leaked one block");
    return 0;
}
