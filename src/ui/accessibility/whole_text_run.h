#pragma once

namespace quantaro {

// A plain text of count characters is one attribute run without attributes, from its first
// character to its last. An empty run at the asked offset, as the toolkit reports for its own
// fields, makes a reader that walks the runs stop one character short of the end.
inline void WholeTextRun(int offset, int count, int *startOffset, int *endOffset)
{
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return;
    }
    *startOffset = 0;
    *endOffset = count;
}

} // namespace quantaro
