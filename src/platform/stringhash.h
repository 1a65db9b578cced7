// A hash of a string's UTF-16 units for the standard library's unordered containers.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

// Qt's own string hash runs AES instructions that cost far more than their count on the processors measured, amid
// the vector code around them; tables looked up for every word of a layout use this.
struct StringHash
{
    // Lets a table keyed by QString be searched with a view, without making a string.
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept;
    std::size_t operator()(const QString &text) const noexcept { return (*this)(QStringView(text)); }
};
