#pragma once
// A small, seedable generator with the same sequence on every machine.
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) {
        state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
        Next();
    }
    uint32_t Next() {
        // PCG-XSH-RR
        uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
    }
    // [0, 1)
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // [min, max) for floats
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // [min, max) for integers; max <= min gives min
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(Next() % static_cast<uint32_t>(max - min));
    }

private:
    uint64_t state_ = 0;
};

}  // namespace eng
