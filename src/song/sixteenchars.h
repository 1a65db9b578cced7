// Sixteen UTF-16 characters looked at as one vector of bytes, for the passes over a song text that step over ASCII.
#pragma once

#ifdef __SSE2__
#include <emmintrin.h>

namespace SixteenChars {

// Sixteen characters as bytes: ASCII as itself, any other character as a byte of 0x80 or more.
inline __m128i bytesAt(const char16_t *text)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + 8));
    // Packing unsigned gives a byte of 0x80 or more up to 0x7fff but 0 from 0x8000 on, taken as negative, where
    // packing signed gives 0x80; elsewhere that gives at most 0x7f, and both give ASCII as itself.
    return _mm_or_si128(_mm_packus_epi16(first, second), _mm_packs_epi16(first, second));
}

} // namespace SixteenChars
#endif
