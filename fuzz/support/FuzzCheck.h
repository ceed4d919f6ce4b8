#pragma once
// A fuzz target's check: a property that does not hold names itself on stderr and stops the run
// (libFuzzer then keeps the input as a crash).
#include <cstdio>
#include <cstdlib>

#define OTO_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)
