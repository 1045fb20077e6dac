#include "ui/conversion_page_names.h"

namespace quantaro {

const std::array<ConversionPageNames, kConversionPageCount> &ConversionPageTable()
{
    // clang-format off
    static const std::array<ConversionPageNames, kConversionPageCount> table = {{
        // tab, group, from, to, in, out, button, arrow, value labels, departures
        {3,  1,  1,  5,  1,  2,  1,  32, 33, {}, {65, 57, 41, 41}, {57, 57, 49, 41}, {}},
        {18, 32, 81, 86, 31, 32, 16, 111, 112, {}, {}, {}, {}},
        {19, 34, 91, 95, 33, 34, 17, 114, 115, {}, {}, {}, {}},
        {4,  3,  9,  12, 3,  4,  2,  35, 36, {}, {}, {}, {}},
        {5,  5,  15, 20, 5,  6,  3,  38, 39, {}, {}, {}, {}},
        {6,  7,  25, 30, 7,  8,  4,  41, 42, {}, {}, {}, {}},
        {7,  9,  35, 38, 9,  10, 5,  44, 45, {}, {}, {}, {}},
        {8,  11, 41, 43, 11, 12, 6,  47, 48, {}, {}, {}, {}},
        {9,  13, 45, 47, 13, 14, 7,  50, 51, {}, {}, {}, {}},
        {10, 15, 49, 51, 15, 16, 8,  53, 54, {}, {}, {}, {}},
        {11, 17, 53, 55, 17, 18, 9,  56, 57, {}, {}, {},
         NoteLabel{59, QRect(56, 128, 301, 12),
                   QStringLiteral("質量磁化\u300010^-3 Wb\uFF65m/kg = Wb\uFF65m/g = 4\u03C0\u00D710^-7 emg/g")}},
        {12, 19, 57, 59, 19, 20, 10, 60, 61, {}, {}, {},
         NoteLabel{63, QRect(40, 128, 330, 12),
                   QStringLiteral("質量磁化率\u300010^-3 Hm^2/kg = Hm^2/g = (4\u03C0)^2\u00D710^-7 emg/g")}},
        {13, 21, 61, 63, 21, 22, 11, 64, 65, {}, {}, {}, {}},
        {14, 23, 65, 67, 23, 24, 12, 67, 68, {}, {}, {}, {}},
        {15, 25, 69, 71, 25, 26, 13, 70, 71, {}, {}, {}, {}},
        {16, 27, 73, 75, 27, 28, 14, 73, 74, 28, {}, {}, {}},
        {17, 29, 77, 79, 29, 30, 15, 76, 77, {}, {}, {}, {}},
    }};
    // clang-format on
    return table;
}

} // namespace quantaro
