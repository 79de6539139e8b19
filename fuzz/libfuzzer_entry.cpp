// The libFuzzer entry of one target; FUZZ_TARGET names its function.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FUZZ_TARGET(Data, Size);
    return 0;
}
