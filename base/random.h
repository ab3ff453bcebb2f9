// The random source behind every draw: R(n) is uniform over 0 .. n-1, n taken as an
// unsigned 32-bit number, R(0) = 0, and every call advances the generator exactly once.
#pragma once

#include <cstdint>
#include <random>

namespace hakorune {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t R(uint32_t n) = 0;
};

// std::mt19937_64 gives one 64-bit draw per call; R(n) is the high half of draw × n,
// which is one generator step whatever n is (no rejection loop) and uniform to within
// 2^-32, since n < 2^32.
class Mt64Random final : public RandomSource {
public:
    explicit Mt64Random(uint64_t seed) : engine_(seed) {}
    uint32_t R(uint32_t n) override {
        const unsigned __int128 wide = static_cast<unsigned __int128>(engine_()) * n;
        return static_cast<uint32_t>(wide >> 64);
    }
    static Mt64Random FromClock();

private:
    std::mt19937_64 engine_;
};

// A seed for a generator of its own, drawn from `random` in four 16-bit draws: every 64-bit
// seed is as likely. A set drawn from Mt64Random(seed) is made again from the seed alone.
uint64_t DrawSeed(RandomSource& random);

}  // namespace hakorune
