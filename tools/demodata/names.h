#pragma once
// Invented names: towns, cities, countries and people, built from syllables.
#include <set>
#include <string>

#include "demodata.h"

namespace demo {

enum class Style { English, Southern, Northern, Eastern, Overseas };
Style StyleOfCountry(uint8_t country);

class NameMaker {
public:
    explicit NameMaker(uint64_t seed) : rng_(seed) {}
    std::string Town(Style style);             // unique among all towns made
    std::string FirstName(Style style);
    std::string Surname(Style style);
    std::string Country(uint32_t id);
    Rng& rng() { return rng_; }

private:
    std::string Syllables(Style style, bool surname);
    Rng rng_;
    std::set<std::string> towns_;
    std::set<std::string> countries_;
};

}  // namespace demo
