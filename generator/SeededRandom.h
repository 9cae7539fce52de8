#pragma once
// A small deterministic random source for the FS2000 folder generator. The standard distributions
// differ between library implementations, so the same seed would give different trees on
// different machines; this one gives the same tree everywhere.

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace korvane::generator {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    // splitmix64: good enough spread for picking names, and trivially portable.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    // True with the given chance in percent.
    bool Chance(int percent) { return Below(100) < percent; }

    // One element of a non-empty array.
    template <class Container> const auto& Pick(const Container& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(std::size(items))))];
    }

private:
    std::uint64_t state_;
};

} // namespace korvane::generator
