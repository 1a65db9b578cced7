/*
 * Hashes the UTF-16 units through std::hash of u16string_view, so equal views and strings agree.
 */
#include "stringhash.h"

#include <functional>
#include <string_view>

std::size_t StringHash::operator()(QStringView text) const noexcept
{
    return std::hash<std::u16string_view>()(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
}
