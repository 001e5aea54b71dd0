#pragma once
// Korean particles after a filled-in word: the tables write both forms, "{[0]}을(를)", because the word is
// only known at run time. The right one follows from the word's last sound.
#include <string>

namespace KoreanParticles {

// Replaces each "을(를)", "이(가)", "은(는)", "과(와)" (either order) and "(으)로" with the form that fits
// the word before it. Rich-text tags between the word and the particle are looked through; after a
// word whose last sound is not known (a Latin letter, a symbol) both forms stay.
std::string resolve(std::string text);

}  // namespace KoreanParticles
